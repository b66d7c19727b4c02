/*
 * Builds the CSV import preview and the export prompt, and the two entry points that run them.
 * ImportChannels asks for a file, reads it whole and hands its text to FrmCsvImport. The preview
 * parses that text with ReadChannelCsv against the working configuration whenever a numbering
 * choice changes. It keeps the result in import_ and shows a summary, a heading and one tree line
 * per file row. OK applies the result's stores as one edit of all channels. ExportChannels runs
 * FrmCsvExport for the VFO choice, asks for a save name, and writes ChannelsToCsv's text
 * atomically, reporting a failed write in a message.
 */
#include "ui/dialogs/frm_csv_import.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/atomic_file.h"
#include "convert/number_text.h"
#include "convert/text_helpers.h"
#include "lang/text_keys.h"
#include "storage/save_dialog.h"
#include "ui/text/channel_rows.h"

namespace pq {

namespace {

// The description comes from the texts and the pattern follows the "|". Both the open and the save
// prompt use this filter.
std::string CsvFilter(const DialogEnv& env) { return env.texts.other(txt::kCsvFileType) + " (*.csv)|*.csv"; }

// The channel rules' surroundings, as the channel dialog and the grid have them.
ChannelEditEnv EditEnv(const DialogEnv& env) { return {env.settings, env.flags, env.prompt, env.texts.other}; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Tree column indices in display order; kColumnCount ends the list, so it is the number of columns
// (6).
enum Column { kRow, kChannel, kName, kFrequency, kResult, kDetails, kColumnCount };

// The details wrapped at the column's width, each row as high as they need: a reason names
// what the column accepts, and is only of use whole.
class WrappingDetails : public QStyledItemDelegate {
public:
    explicit WrappingDetails(QTreeWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    // Only the details column is measured again. Its text is wrapped at the section width less 8
    // pixels, but never narrower than 50. The 1 << 20 height leaves the bounding rectangle room
    // for every wrapped line. For example, a 208-pixel section wraps at 200, and a text three
    // lines high sets the row to those lines plus 4 if that beats the default height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() != kDetails) return size;
        const int width = std::max(50, tree_->header()->sectionSize(kDetails) - 8);
        const QRect text = option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap,
                                                           index.data().toString());
        size.setHeight(std::max(size.height(), text.height() + 4));
        return size;
    }

private:
    QTreeWidget* tree_;
};

}  // namespace

FrmCsvImport::FrmCsvImport(const DialogEnv& env, QWidget* parent, std::string fileName, std::string file,
                           CsvImportOptions options)
    : KitDialog(env, parent, "FrmCsvImport", txt::kCsvImportCaption), fileName_(std::move(fileName)),
      file_(std::move(file)) {
    LabelSummary = MakeControl<QLabel>(this, QStringLiteral("LabelSummary"));
    LabelSummary->setWordWrap(true);

    CheckRenumber = MakeControl<KitCheckBox>(this, QStringLiteral("CheckRenumber"), txt::kCsvRenumberFrom);
    TextFirst = MakeControl<KitLineEdit>(this, QStringLiteral("TextFirst"));
    TextFirst->AcceptOnly(QStringLiteral("0123456789"));
    TextFirst->setMaxLength(3);
    TextFirst->setFixedWidth(TextFirst->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
    // A renumberFrom of 0 or less means no renumbering: the box then shows 1, unchecked and
    // disabled. A positive value is shown, checked and enabled.
    TextFirst->setText(QString::number(options.renumberFrom > 0 ? options.renumberFrom : 1));
    CheckRenumber->setChecked(options.renumberFrom > 0);
    TextFirst->setEnabled(CheckRenumber->isChecked());
    CheckVfo = MakeControl<KitCheckBox>(this, QStringLiteral("CheckVfo"), txt::kCsvLocationZeroIsVfo);
    CheckVfo->setChecked(options.withVfo);

    LabelList = MakeControl<QLabel>(this, QStringLiteral("LabelList"));
    LabelList->setWordWrap(true);
    TreeRows = MakeControl<QTreeWidget>(this, QStringLiteral("TreeRows"));
    TreeRows->setColumnCount(kColumnCount);
    TreeRows->setRootIsDecorated(false);
    TreeRows->setUniformRowHeights(false);
    TreeRows->setAlternatingRowColors(true);
    TreeRows->setWordWrap(true);
    TreeRows->setItemDelegateForColumn(kDetails, new WrappingDetails(TreeRows));
    TreeRows->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeRows->header()->setStretchLastSection(true);
    // Wrapped rows take their height from the column's width: laid out again as it changes.
    connect(TreeRows->header(), &QHeaderView::sectionResized, TreeRows, [this] { TreeRows->doItemsLayout(); });

    auto* choices = new QHBoxLayout;
    choices->addWidget(CheckRenumber);
    choices->addWidget(TextFirst);
    choices->addSpacing(24);
    choices->addWidget(CheckVfo);
    choices->addStretch();

    auto* top = new QVBoxLayout(this);
    top->addWidget(LabelSummary);
    top->addLayout(choices);
    top->addWidget(LabelList);
    top->addWidget(TreeRows, 1);
    top->addLayout(OkCancelRow());
    ApplyTexts();
    // The header labels are set after ApplyTexts, from the same text lookup.
    TreeRows->setHeaderLabels({T(txt::kCsvColumnRow), T(txt::kCsvColumnChannel), T(txt::kChannelName),
                               T(txt::kRxFrequency), T(txt::kCsvColumnResult), T(txt::kCsvColumnDetails)});

    // Each choice change parses file_ again from the start. textEdited fires only on user edits,
    // so the setText in this constructor does not trigger a parse.
    connect(CheckRenumber, &QCheckBox::toggled, this, [this](bool on) {
        TextFirst->setEnabled(on);
        ReadFile();
    });
    connect(CheckVfo, &QCheckBox::toggled, this, [this] { ReadFile(); });
    connect(TextFirst, &QLineEdit::textEdited, this, [this] { ReadFile(); });

    // The first parse; until it runs, import_ holds a default CsvImport.
    ReadFile();
    resize(Pixels(13500), Pixels(8400));
}

// withVfo always follows the checkbox. renumberFrom keeps the CsvImportOptions default unless
// renumbering is checked. Unreadable text parses as 0, so "" or "abc" gives 0 just as "0" does.
CsvImportOptions FrmCsvImport::Options() const {
    CsvImportOptions o;
    o.withVfo = CheckVfo->isChecked();
    if (CheckRenumber->isChecked()) {
        // A first channel outside 1..199 numbers nothing: the rows stay at their Locations.
        const long first = static_cast<long>(ParseNumber(TextFirst->text().toStdString()).value_or(0));
        o.renumberFrom = first >= 1 && first < VfoChannelNo ? static_cast<int>(first) : 0;
    }
    return o;
}

void FrmCsvImport::ReadFile() {
    // Each call replaces import_ wholesale, judged against the working configuration as it stands
    // at that moment.
    import_ = ReadChannelCsv(file_, env_.doc.Working(), EditEnv(env_), Options());
    ShowImport();
}

void FrmCsvImport::ShowImport() {
    const TextLookup& text = env_.texts.other;
    const CsvImport& in = import_;
    // The placeholders are filled in this order: file name without directory, rows, importable,
    // added, replaced, deleted, adjusted, refused.
    LabelSummary->setText(Q(FillIn(text(txt::kCsvImportSummary),
                                   {FileNameOfPath(fileName_), std::to_string(in.rows), std::to_string(in.Importable()),
                                    std::to_string(in.added), std::to_string(in.replaced), std::to_string(in.deleted),
                                    std::to_string(in.adjusted), std::to_string(in.refused)})));

    QString heading;
    // A refusal of the whole file is checked first, and its problem lines follow the heading, one
    // per line. Next comes the case of no importable rows, then a count of refused rows, and only
    // then the ready text.
    if (in.FileRefused()) {
        heading = T(txt::kCsvImportNothing);
        for (const std::string& line : CsvProblemLines(in.problems, text)) heading += "\n" + Q(line);
    } else if (in.Importable() == 0) {
        heading = T(txt::kCsvImportNothing);
    } else if (in.refused > 0) {
        heading = Q(FillIn(text(txt::kCsvImportSomeRefused), {std::to_string(in.refused)}));
    } else {
        heading = T(txt::kCsvImportReady);
    }
    LabelList->setText(heading);

    TreeRows->clear();
    const QColor refusedColour(0xA0, 0x10, 0x10), adjustedColour(0x80, 0x58, 0x00);
    for (const CsvRowResult& r : in.rowResults) {
        QStringList details;
        // A row's details are its problems followed by its notes, matched by row number. The same
        // text is shown in the cell and in its tooltip.
        for (const CsvProblem& p : in.problems)
            if (p.row == r.row) details << Q(CsvProblemText(p, text, CsvAudience::Window));
        for (const CsvNote& n : in.notes)
            if (n.row == r.row) details << Q(n.text);
        const int outcomeKey = r.outcome == CsvRowResult::Refused    ? txt::kCsvOutcomeRefused
                               : r.outcome == CsvRowResult::Adjusted ? txt::kCsvOutcomeAdjusted
                                                                      : txt::kCsvOutcomeImported;
        // A row with no channel number (0 or less) leaves the channel cell blank.
        const QString channel = r.no > 0 ? QString::fromStdString(ChannelNoText(r.no)) : QString();
        auto* item = new QTreeWidgetItem(TreeRows, {QString::number(r.row), channel, Q(r.name), Q(r.frequency),
                                                    T(outcomeKey), details.join('\n')});
        item->setToolTip(kDetails, details.join('\n'));
        for (int c = 0; c < kColumnCount; ++c)
            item->setTextAlignment(c, (c == kRow || c == kChannel ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        // Imported rows keep the default colour; refused rows are red and adjusted rows brown.
        if (r.outcome != CsvRowResult::Imported) {
            const QColor colour = r.outcome == CsvRowResult::Refused ? refusedColour : adjustedColour;
            for (int c = 0; c < kColumnCount; ++c) item->setForeground(c, colour);
        }
    }
    TreeRows->setVisible(!in.rowResults.empty());
    // Only the columns before details are fitted to their contents; details takes the stretched
    // last section.
    for (int c = 0; c < kDetails; ++c) TreeRows->resizeColumnToContents(c);

    CommandOK->setText(Q(FillIn(text(txt::kCsvImportRows), {std::to_string(in.Importable())})));
    // This is the same condition that CommandOK_Click checks, so the button's state and its action
    // agree.
    CommandOK->setEnabled(!in.FileRefused() && in.Importable() > 0);
}

void FrmCsvImport::CommandOK_Click() {
    if (import_.FileRefused() || import_.Importable() == 0) return;
    // The whole import is one undo step named after the file. The lambda captures by reference and
    // applies import_.stores to the configuration being edited.
    env_.doc.Edit({txt::kStepImportChannels, FileNameOfPath(fileName_)}, ChangeScope::AllChannels(),
                  [&](Configuration& c) { ApplyChannelStores(c, import_.stores); });
    accept();
}

FrmCsvExport::FrmCsvExport(const DialogEnv& env, QWidget* parent)
    : KitDialog(env, parent, "FrmCsvExport", txt::kCsvExportCaption) {
    LabelExplain = MakeControl<QLabel>(this, QStringLiteral("LabelExplain"), txt::kCsvExportExplain);
    LabelExplain->setWordWrap(true);
    CheckVfo = MakeControl<KitCheckBox>(this, QStringLiteral("CheckVfo"), txt::kCsvExportWithVfo);
    auto* top = new QVBoxLayout(this);
    top->addWidget(LabelExplain);
    top->addSpacing(8);
    top->addWidget(CheckVfo);
    top->addSpacing(8);
    top->addLayout(OkCancelRow());
    AddRow(CheckVfo, CheckVfo);
    ApplyTexts();
    setFixedWidth(Pixels(7200));
}

void ImportChannels(const DialogEnv& env, QWidget* parent) {
    const std::optional<std::string> chosen = env.prompt.OpenFileName(CsvFilter(env), {});
    // Cancelling the file prompt ends the import silently.
    if (!chosen) return;
    std::string why;
    // The read is capped at kLargestInputFile + 1 bytes; if it fails, the path and reason are
    // shown and no preview opens.
    const std::optional<Bytes> bytes = ReadWholeFile(*chosen, kLargestInputFile + 1, &why);
    if (!bytes) {
        env.prompt.Message(FillIn(env.texts.other(txt::kCsvCannotRead), {*chosen, why}), Icon::Warning);
        return;
    }
    // The bytes become the preview's text unchanged, and the options are left at their defaults.
    FrmCsvImport preview(env, parent, *chosen, std::string(bytes->begin(), bytes->end()));
    preview.exec();
}

void ExportChannels(const DialogEnv& env, QWidget* parent) {
    FrmCsvExport ask(env, parent);
    // Cancelling either this prompt or the save prompt that follows returns without writing
    // anything.
    if (ask.exec() != QDialog::Accepted) return;
    const std::optional<std::string> chosen = AskSaveFileName(env.prompt, env.settings.LanguageId, CsvFilter(env), {}, ".csv");
    if (!chosen) return;
    const std::string& path = *chosen;
    // The CSV is made from the working copy's channels, with the VFO included only if the box was
    // checked.
    const std::string csv = ChannelsToCsv(env.doc.Working().Channels, env.settings, {.withVfo = ask.CheckVfo->isChecked()});
    const OutputFile out{path, Bytes(csv.begin(), csv.end())};
    std::string failure;
    // The write is a one-element span; if it fails, the path and the failure text are shown as a
    // warning.
    if (!WriteFilesAtomically({&out, 1}, &failure))
        env.prompt.Message(FillIn(env.texts.other(txt::kCsvCannotWrite), {path, failure}), Icon::Warning);
}

}  // namespace pq
