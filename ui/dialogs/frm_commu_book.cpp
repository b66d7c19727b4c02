#include "ui/dialogs/frm_commu_book.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "convert/text_helpers.h"

#include "lang/builtin_texts.h"
#include "lang/text_keys.h"
#include "storage/comm_book_file.h"
#include "storage/save_dialog.h"

namespace pq {

namespace {

constexpr int kIdColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kColumnTwips[3] = {500, 1000, 1500};

// The stored form of an edited cell: an empty text is one NUL; a text shorter than the
// field gets a NUL after it; the rest of the field is spaces.
template <std::size_t N>
void StoreCell(FixedText<N>& field, std::string text) {
    if (text.empty()) text.push_back('\0');
    if (text.size() < N) text.push_back('\0');
    field.Assign(text);
}

}  // namespace

FrmCommuBook::FrmCommuBook(const DialogEnv& env, QWidget* parent)
    : ConfigDialog(env, parent, "FrmCommuBook", txt::kCommBookCaption) {
    MSFlexGrid1 = new QTableWidget(CommBook::kEntryCount, 3, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 8);
    const QStringList headings = {T(txt::kNumberColumn), QStringLiteral("Call ID"), T(txt::kCommBookNameColumn)};
    int width = 2 * MSFlexGrid1->frameWidth() + MSFlexGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 3; ++c) {
        auto* heading = new QTableWidgetItem(headings[c]);
        heading->setForeground(QColor(0, 0, 155));
        MSFlexGrid1->setHorizontalHeaderItem(c, heading);
        MSFlexGrid1->setColumnWidth(c, Pixels(kColumnTwips[c]));
        width += Pixels(kColumnTwips[c]);
    }
    MSFlexGrid1->setFixedWidth(width);
    MSFlexGrid1->setMinimumHeight(16 * MSFlexGrid1->verticalHeader()->defaultSectionSize());
    for (int r = 0; r < CommBook::kEntryCount; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 0) {
                item->setText(QString::number(r));
                item->setForeground(QColor(0, 0, 255));
            }
            MSFlexGrid1->setItem(r, c, item);
        }

    Text1 = new KitLineEdit(MSFlexGrid1->viewport());
    Text1->SetUpperCase(true);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->hide();

    CommandInput = MakeControl<QPushButton>(this, QStringLiteral("CommandInput"), txt::kCommBookImport);
    CommandOutput = MakeControl<QPushButton>(this, QStringLiteral("CommandOutput"), txt::kCommBookExport);
    auto* buttons = OkCancelRow();
    buttons->insertWidget(0, CommandInput);
    buttons->insertWidget(1, CommandOutput);
    auto* top = new QVBoxLayout(this);
    top->addWidget(MSFlexGrid1, 1, Qt::AlignHCenter);
    top->addLayout(buttons);

    // Filling the grid changes no current cell, so no loading flag is needed to keep the
    // cell handler quiet while the dialog opens.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { EnterCell(row + 1, column); });
    // A click into the current cell after Esc closed its editor opens it again.
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (!Text1->isVisibleTo(MSFlexGrid1)) EnterCell(row + 1, column);
    });
    OnEscape(Text1, [this] { CancelCell(); });
    connect(CommandInput, &QPushButton::clicked, this, [this] { CommandInput_Click(); });
    connect(CommandOutput, &QPushButton::clicked, this, [this] { CommandOutput_Click(); });

    ApplyTexts();
    ShowBookData();
}

void FrmCommuBook::ShowBookData() {
    const CommBook& book = Copy().Record.Book;
    for (int r = 0; r < CommBook::kEntryCount; ++r) {
        MSFlexGrid1->item(r, kIdColumn)->setText(env_.FromAnsi(TrimFixed(book.Entries[r].CallId)));
        MSFlexGrid1->item(r, kNameColumn)->setText(env_.FromAnsi(TrimFixed(book.Entries[r].Name)));
    }
}

void FrmCommuBook::EnterCell(int row, int column) {
    if (row == CurBookEditRow && column == CurBookEditCol) return;
    CommitCell();
    CurBookEditRow = row;
    CurBookEditCol = column;
    // Hiding the focused editor would pass the focus on, and the grid takes that as a move
    // to its next cell.
    if (Text1->hasFocus()) MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    Text1->hide();
    OpenEditor();
}

void FrmCommuBook::OpenEditor() {
    if (CurBookEditRow < 1 || (CurBookEditCol != kIdColumn && CurBookEditCol != kNameColumn)) return;
    QTableWidgetItem* cell = MSFlexGrid1->item(CurBookEditRow - 1, CurBookEditCol);
    if (CurBookEditCol == kIdColumn) {
        Text1->AcceptOnly(QStringLiteral("0123456789"));
        Text1->setMaxLength(5);
    } else {
        // Typed lower-case letters arrive here in upper case.
        Text1->SetAccept([](char16_t c) { return c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); });
        Text1->setMaxLength(7);
    }
    Text1->setText(cell->text());
    editorStart_ = Text1->text();
    Text1->setGeometry(MSFlexGrid1->visualItemRect(cell));
    Text1->show();
    Text1->setFocus();
}

void FrmCommuBook::CommitCell() {
    if (CurBookEditRow < 1 || (CurBookEditCol != kIdColumn && CurBookEditCol != kNameColumn)) return;
    // A cell the user did not change keeps its stored bytes.
    if (Text1->text() == editorStart_) return;
    const int index = CurBookEditRow - 1;
    CommBookEntry& entry = Copy().Record.Book.Entries[index];
    const QString text = Text1->text().trimmed();
    // Without a code page (tests) the typed text is ASCII anyway.
    std::optional<std::string> bytes = env_.ToAnsi(text);
    // A text the code page cannot hold keeps the stored one.
    if (bytes) {
        if (CurBookEditCol == kIdColumn) StoreCell(entry.CallId, *bytes);
        else StoreCell(entry.Name, *bytes);
        entry.Number = static_cast<std::int16_t>(index);
    }
    const std::string field = CurBookEditCol == kIdColumn ? TrimFixed(entry.CallId) : TrimFixed(entry.Name);
    const QString shown = env_.FromAnsi(field);
    MSFlexGrid1->item(index, CurBookEditCol)->setText(shown);
    Text1->setText(shown);
    editorStart_ = shown;
}

void FrmCommuBook::CancelCell() {
    Text1->setText(editorStart_);
    // The grid takes the focus first (see EnterCell); the next Esc, from there, closes.
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    Text1->hide();
    CurBookEditRow = CurBookEditCol = 0;
}

bool FrmCommuBook::StoreControls() {
    CommitCell();
    return true;
}

std::string FrmCommuBook::FileFilter() const {
    return T(txt::kCommBookCaption).toStdString() + " (*.cb)|*.cb";
}

void FrmCommuBook::FileError(const std::string& why) {
    env_.prompt.Message(std::string(BuiltIn(BuiltInText::FileError, env_.settings.LanguageId)) +
                            (why.empty() ? "" : "\n" + why),
                        Icon::Critical);
}

bool FrmCommuBook::FreLoadBookFile(const std::string& fileName) {
    LoadProblem problem;
    if (!LoadCommBookFile(fileName, Copy().Record.Book, &problem)) {
        FileError(LoadProblemText(problem, env_.texts.other));
        return false;
    }
    ShowBookData();
    return true;
}

bool FrmCommuBook::FreSaveBookFile(const std::string& fileName) {
    CommitCell();
    std::string failure;
    if (!SaveCommBookFile(fileName, Copy().Record.Book, &failure)) {
        FileError(failure);
        return false;
    }
    return true;
}

void FrmCommuBook::CommandInput_Click() {
    const std::optional<std::string> chosen = env_.prompt.OpenFileName(FileFilter(), env_.doc.Data().BookFileName);
    if (!chosen) return;
    const std::string& fileName = *chosen;
    if (!FreLoadBookFile(fileName)) return;
    env_.doc.UpdateFile([&](ConfigDocument& d) {
        d.BookFileName = fileName;
        return true;
    });
    // The open editor shows the imported entry, so leaving the cell does not write the
    // text it had before over it.
    OpenEditor();
}

void FrmCommuBook::CommandOutput_Click() {
    const std::optional<std::string> chosen =
        AskSaveFileName(env_.prompt, env_.settings.LanguageId, FileFilter(), env_.doc.Data().BookFileName, ".cb");
    if (!chosen) return;
    const std::string& fileName = *chosen;
    if (!FreSaveBookFile(fileName)) return;
    env_.doc.UpdateFile([&](ConfigDocument& d) {
        d.BookFileName = fileName;
        return true;
    });
}

ReportRows FrmCommuBook::Rows() const {
    ReportRows rows;
    for (int r = 0; r < CommBook::kEntryCount; ++r)
        for (int c = kIdColumn; c <= kNameColumn; ++c) {
            ReportRow row;
            row.control = QStringLiteral("MSFlexGrid1(%1,%2)").arg(r + 1).arg(c);
            row.label = MSFlexGrid1->horizontalHeaderItem(c)->text();
            row.value = MSFlexGrid1->item(r, c)->text();
            rows.push_back(std::move(row));
        }
    return rows;
}

}  // namespace pq
