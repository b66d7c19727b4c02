/*
 * Lets the user edit channels directly in the main window's channel grid, cut, copy, paste and
 * delete them, and set one field on several channels at once. ChannelCellDelegate opens a list or
 * a text editor for each cell, and sends the confirmed text through a queued `edited` signal to
 * ChannelGridEdit::CellEdited. Every command turns its input into ChannelRowEdit entries and
 * stores them through Apply, or calls ctx_.doc.Edit directly, so each command is one document
 * edit. Copy fills copiedText_, copied_ and the channel clipboard in ctx_; Paste later compares
 * the system clipboard with copiedText_ to decide whether to paste those records or to parse the
 * clipboard text. Commands that read the document should call TakeOpenEdit first, so that edits
 * still in a cell editor or in the queue are stored before them.
 */
#include "ui/channel_grid_edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "lang/text_keys.h"
#include "ui/context.h"
#include "ui/frm_main.h"
#include "ui/grid_model.h"
#include "ui/kit/dialog_kit.h"
#include "ui/text/channel_columns.h"

namespace pq {

namespace {

// Grid rows are 0-based, so grid row r is channel r+1. Only channels 1..kLastShownRow are taken
// from the selection, from edits and from pastes.
constexpr int kLastShownRow = VfoChannelNo - 1;  // the VFO row has no height

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The list of a list cell. Arrows, a typed letter or the wheel only move through it; the
// answer is Enter or Tab (taken by the delegate) or a pick from the open list.
class CellList : public KitComboBox {
public:
    using KitComboBox::KitComboBox;
    // True while the open list is up, and while it closes with the user's pick.
    bool FromOpenList() const { return open_ || closing_; }

    // open_ is set before the list opens, so an `activated` signal sent while the list is up
    // counts as a pick.
    void showPopup() override {
        open_ = true;
        KitComboBox::showPopup();
    }
    void hidePopup() override {
        // closing_ keeps the pick valid while the list closes, in case `activated` comes after
        // hidePopup.
        closing_ = open_;
        open_ = false;
        KitComboBox::hidePopup();
        // The zero-delay timer clears closing_ only once control returns to the event loop. After
        // that, arrow keys or the wheel on the closed box no longer commit anything.
        QTimer::singleShot(0, this, [this] { closing_ = false; });
    }

private:
    bool open_ = false, closing_ = false;
};

}  // namespace

// ---- In-place editors ----

ChannelCellDelegate::ChannelCellDelegate(UiContext& ctx, QObject* parent) : QStyledItemDelegate(parent), ctx_(ctx) {}

// Returns nullptr for a column that has no channel field, so no editor opens there.
QWidget* ChannelCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    ChannelField field;
    if (!FieldOfChannelColumn(index.column(), field)) return nullptr;
    if (FieldInfo(field).list) {
        auto* box = MakeControl<CellList>(parent, QStringLiteral("CellList"));
        // Enter stays here: the delegate has taken it as the answer, and the grid beneath
        // would take it as an order to open the channel dialog.
        box->SetOnEnter([] {});
        // The entries are built from the working configuration each time an editor opens, so they
        // follow the current flags.
        const ChannelChoices choices = MakeChannelChoices(ctx_.doc.Working(), ctx_.flags);
        for (const std::string& t : FieldChoiceTexts(field, choices, ctx_.texts.other)) box->addItem(Q(t));
        // A pick from the open list is the user's answer.
        auto* self = const_cast<ChannelCellDelegate*>(this);
        connect(box, qOverload<int>(&QComboBox::activated), self, [self, box] {
            // Keyboard or wheel changes on the closed box also emit `activated`. They are ignored
            // here, and only Enter or Tab confirms them.
            if (!box->FromOpenList()) return;
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
    auto* e = MakeControl<KitLineEdit>(parent, QStringLiteral("CellText"));
    e->SetSelectAllOnEntry(false);
    e->SetOnEnter([] {});  // the delegate takes Enter as the answer
    // Each typed character is checked with FieldAccepts for this cell's field.
    e->SetAccept([field](char16_t c) { return FieldAccepts(field, c); });
    // A FieldMaxLength of zero or less sets no length limit here.
    if (FieldMaxLength(field) > 0) e->setMaxLength(FieldMaxLength(field));
    e->setAlignment(Qt::AlignCenter);
    e->setFrame(false);
    e->setStyleSheet(QLatin1String(kOpenCellEditorStyle));
    return e;
}

void ChannelCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    // Qt::MatchFixedString compares without case. If the shown text matches no entry, the index is
    // -1 and nothing is chosen.
    if (auto* box = qobject_cast<QComboBox*>(editor)) box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
    else if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(text);
}

// Any editor that is neither a combo box nor a line edit gives an empty string.
std::optional<QString> ChannelCellDelegate::EditorText(QWidget* editor) {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() < 0) return std::nullopt;
        return box->currentText();
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor)) return e->text();
    return QString();
}

void ChannelCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    // The grid shows the document; the window stores the text and redraws from there.
    if (const auto text = EditorText(editor)) emit edited(index.row() + 1, index.column(), *text);
}

// ---- The grid ----

ChannelGridEdit::ChannelGridEdit(FrmMain& window)
    : QObject(&window), w_(window), ctx_(window.Context()), delegate_(new ChannelCellDelegate(ctx_, this)) {
    QTableView* grid = w_.MSFlexGrid0;
    QList<int> editable;
    // A field column counts as editable only if it is shown when the grid edit is built.
    for (const ChannelFieldInfo& i : ChannelFields())
        if (i.gridColumn >= 1 && !grid->isColumnHidden(i.gridColumn)) editable << i.gridColumn;
    for (const OptionalColumnInfo& c : OptionalColumns())
        if (c.field) editable << GridColumnOf(c.column);
    w_.Grid0Model()->SetEditableColumns(editable);
    grid->setItemDelegate(delegate_);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double-click is not an edit trigger, so an editor opens only on a key press or the edit key.
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &ChannelGridEdit::ShowMenu);
    // After the editor has closed, so that a message box cannot close it a second time.
    connect(delegate_, &ChannelCellDelegate::edited, this, &ChannelGridEdit::CellEdited, Qt::QueuedConnection);
}

ChannelEditEnv ChannelGridEdit::Env(IUserPrompt& prompt) const {
    // The caller chooses the prompt, so Apply can pass a collecting prompt in place of the
    // window's.
    return {ctx_.settings, ctx_.flags, prompt, ctx_.texts.other};
}

int ChannelGridEdit::CurrentRow() const {
    const QModelIndex cur = w_.MSFlexGrid0->currentIndex();
    // A 1-based channel number, or 0 when the grid has no current cell.
    return cur.isValid() ? cur.row() + 1 : 0;
}

// A row with several selected cells appears once per cell, so the list is sorted and made unique.
// For example, cells on grid rows 4, 4 and 2 give {5, 5, 3}, which becomes {3, 5}.
std::vector<int> ChannelGridEdit::SelectedChannels() const {
    std::vector<int> nos;
    for (const QModelIndex& i : w_.MSFlexGrid0->selectionModel()->selectedIndexes())
        if (i.row() + 1 <= kLastShownRow) nos.push_back(i.row() + 1);
    std::sort(nos.begin(), nos.end());
    nos.erase(std::unique(nos.begin(), nos.end()), nos.end());
    if (nos.empty() && CurrentRow() >= 1) nos.push_back(CurrentRow());
    return nos;
}

bool ChannelGridEdit::Apply(const std::vector<ChannelRowEdit>& rows, const StepName& single, int manyKey,
                            bool* refused) {
    // An empty edit list stores nothing and shows no message.
    if (rows.empty()) return false;
    const Configuration& working = ctx_.doc.Working();
    const ChannelChoices choices = MakeChannelChoices(working, ctx_.flags);
    // One channel tells the user at once, as its dialog would; several tell once, afterwards.
    CollectingPrompt collected;
    IUserPrompt& prompt = rows.size() == 1 ? ctx_.prompt : collected;
    std::vector<RowsProblem> problems;
    const std::vector<ChannelStore> stores = ResolveRowEdits(working, rows, choices, Env(prompt), problems);
    // A single refused cell cancels the whole batch, and no row is stored.
    if (!problems.empty()) {
        ShowProblems(problems);
        if (refused) *refused = true;
        return false;
    }
    const bool one = rows.size() == 1;
    // The step for one row uses `single`. For several rows it uses manyKey with the row count, so
    // 3 rows give {manyKey, "3"} and the change scope covers all channels.
    const bool changed =
        ctx_.doc.Edit(one ? single : StepName{manyKey, std::to_string(rows.size())},
                      one ? ChangeScope::Channel(rows.front().no) : ChangeScope::AllChannels(),
                      [&](Configuration& c) { ApplyChannelStores(c, stores); });
    // `collected` receives notes only when several rows were edited. Each note becomes a line of
    // the form "<channel text> 12: <note>" under the heading.
    if (!collected.notes.empty()) {
        std::string text = ctx_.texts.other(txt::kPasteChangedValues);
        const std::string channel = ctx_.texts.other(txt::kChannel);
        for (const auto& n : collected.notes) text += "\n" + channel + " " + std::to_string(n.no) + ": " + n.text;
        ctx_.prompt.Message(text, Icon::Warning);
    }
    // A refused or unchanged edit leaves the cell showing what the document holds.
    if (!changed)
        for (const ChannelRowEdit& r : rows) w_.ReShowGrid(0, r.no);
    return changed;
}

void ChannelGridEdit::ShowProblems(const std::vector<RowsProblem>& problems) {
    std::string text = ctx_.texts.other(txt::kPasteRefused);
    for (const std::string& line : ProblemLines(problems, ctx_.texts.other)) text += "\n" + line;
    ctx_.prompt.Message(text, Icon::Warning);
}

// Returns true (nothing refused) for a column with no field or a row outside 1..kLastShownRow, and
// stores nothing.
bool ChannelGridEdit::CellEdited(int row, int column, const QString& text) {
    ChannelField field;
    if (!FieldOfChannelColumn(column, field) || row < 1 || row > kLastShownRow) return true;
    // Only a receive frequency makes a channel of an empty row; anything else would be lost.
    if (field != ChannelField::RxFreq && !text.trimmed().isEmpty() && !ChannelExists(ctx_.Channels(), row)) {
        ctx_.prompt.Message(FillIn(ctx_.texts.other(txt::kCellNeedsRxFrequency), {std::to_string(row)}),
                            Icon::Information);
        w_.ReShowGrid(0, row);
        return false;
    }
    std::vector<int> targets = SelectedChannels();
    // The text goes to the whole selection only when at least two rows are selected and the edited
    // row is one of them. With {3,5,7} selected, an edit on row 5 changes all three rows, while an
    // edit on row 9 changes only row 9.
    if (targets.size() < 2 || std::find(targets.begin(), targets.end(), row) == targets.end()) targets = {row};
    std::vector<ChannelRowEdit> rows;
    for (int no : targets) {
        // A cell that already shows the text is left alone; other empty rows of the selection
        // are left as they are, as "set for selected" leaves them.
        if (w_.Grid0Model()->Text(no, column) == text) continue;
        if (no != row && field != ChannelField::RxFreq && !ChannelExists(ctx_.Channels(), no)) continue;
        rows.push_back({no, 1, {{field, text.toStdString()}}, {column}});
    }
    bool refused = false;
    // If every target was skipped, `rows` is empty: Apply stores nothing and `refused` stays
    // false, so the edit counts as accepted.
    Apply(rows, {txt::kStepEditChannel, std::to_string(row)}, txt::kStepEditChannels, &refused);
    return !refused;
}

bool ChannelGridEdit::TakeOpenEdit() {
    // Edits confirmed a moment ago wait in the event queue (see the constructor); a dialog's
    // copy or a save question must not be made before them.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    QTableView* grid = w_.MSFlexGrid0;
    const QModelIndex index = grid->currentIndex();
    // The open editor of the current cell, if any. Without one, only the flushed queued edits
    // needed storing.
    QWidget* editor = index.isValid() ? grid->indexWidget(index) : nullptr;
    if (!editor) return true;
    // The text is read before closeEditor, which destroys the editor.
    const std::optional<QString> text = ChannelCellDelegate::EditorText(editor);
    // Closed without the delegate's commit: the text is stored here, before the command.
    emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
    // A list with nothing chosen stores nothing and counts as accepted.
    return !text || CellEdited(index.row() + 1, index.column(), *text);
}

void ChannelGridEdit::SetForSelected(ChannelField field, const QString& text) {
    std::vector<ChannelRowEdit> rows;
    for (int no : SelectedChannels())
        if (ChannelExists(ctx_.Channels(), no)) rows.push_back({no, 1, {{field, text.toStdString()}}, {1}});
    if (rows.empty()) return;
    Apply(rows, {txt::kStepEditChannel, std::to_string(rows.front().no)}, txt::kStepEditChannels);
}

void ChannelGridEdit::DeleteSelected() {
    std::vector<ChannelRowEdit> rows;
    for (int no : SelectedChannels())
        if (ChannelExists(ctx_.Channels(), no)) rows.push_back({no, 1, {{ChannelField::RxFreq, ""}}, {1}});
    Apply(rows, {txt::kStepDeleteChannels, "1"}, txt::kStepDeleteChannels);
}

void ChannelGridEdit::Copy(bool cut) {
    const int row = CurrentRow();
    const std::vector<int> nos = SelectedChannels();
    // Does nothing without a current row or a selection, so neither clipboard is touched.
    if (row < 1 || nos.empty()) return;
    // The channel clipboard of the current channel, as the clipboard keys have always done.
    ctx_.clipboard.FilledFromGrid[kChannelGrid] = true;
    CopyChannel(ctx_.clipboard, ctx_.Channels(), kChannelGrid, row);

    copied_.clear();
    // Each selected channel is copied through its own ChannelClipboard. The shared channel
    // clipboard keeps only the current row.
    for (int no : nos) {
        ChannelClipboard one;
        CopyChannel(one, ctx_.Channels(), kChannelGrid, no);
        copied_.push_back(one.Record);
    }
    // copiedText_ lets Paste recognise this window's own text on the system clipboard.
    copiedText_ = Q(TabText(ChannelRows(ctx_.Channels(), nos, Env(ctx_.prompt))));
    QApplication::clipboard()->setText(copiedText_);
    if (!cut) return;
    // A single channel is cut through the channel clipboard. If the edit changes nothing, the row
    // is redrawn.
    if (nos.size() == 1) {
        if (!ctx_.doc.Edit({txt::kStepCutChannel, std::to_string(row)}, ChangeScope::Channel(row),
                           [&](Configuration& c) { CutChannel(ctx_.clipboard, c.Channels, kChannelGrid, row); }))
            w_.ReShowGrid(0, row);
        return;
    }
    // With several rows, only the channels in use are deleted.
    ctx_.doc.Edit({txt::kStepCutChannels, std::to_string(nos.size())}, ChangeScope::AllChannels(), [&](Configuration& c) {
        for (int no : nos)
            if (ChannelInUse(c.Channels, no)) DeleteChannel(c.Channels, no);
    });
}

void ChannelGridEdit::PasteOwnCopy(int firstNo) {
    // A single channel is pasted from the shared channel clipboard, not from copied_.
    if (copied_.size() == 1) {
        if (!ctx_.doc.Edit({txt::kStepPasteChannel, std::to_string(firstNo)}, ChangeScope::Channel(firstNo),
                           [&](Configuration& c) { PasteChannel(ctx_.clipboard, c.Channels, kChannelGrid, firstNo); }))
            w_.ReShowGrid(0, firstNo);
        return;
    }
    const int n = static_cast<int>(copied_.size());
    // The block must end by kLastShownRow. With kLastShownRow L, a paste of 5 records at L-2 would
    // end at L+2, so it is refused with fit = 3.
    if (firstNo + n - 1 > kLastShownRow) {
        RowsProblem p;
        p.kind = RowsProblem::TooManyRows;
        p.textRow = n;
        p.no = firstNo;
        p.fit = kLastShownRow - firstNo + 1;
        ShowProblems({p});
        return;
    }
    // All records go in as one edit, at consecutive numbers starting from firstNo.
    ctx_.doc.Edit({txt::kStepPasteChannels, std::to_string(n)}, ChangeScope::AllChannels(), [&](Configuration& c) {
        for (int i = 0; i < n; ++i) {
            ChannelClipboard one;
            one.Record = copied_[i];
            PasteChannel(one, c.Channels, kChannelGrid, firstNo + i);
        }
    });
}

void ChannelGridEdit::Paste() {
    const int row = CurrentRow();
    if (row < 1 || row > kLastShownRow) return;
    const QString text = QApplication::clipboard()->text();
    // Text equal to this window's last copy pastes the stored records instead of parsing the text.
    // If the channel clipboard was never filled from this grid, nothing happens.
    if (!copiedText_.isEmpty() && text == copiedText_) {
        // This window's own copy: the channels themselves, once a copy or cut filled it.
        if (ctx_.clipboard.FilledFromGrid[kChannelGrid]) PasteOwnCopy(row);
        return;
    }
    // An empty system clipboard falls back to the channel clipboard's single record.
    if (text.isEmpty()) {
        if (ctx_.clipboard.FilledFromGrid[kChannelGrid]) {
            copied_ = {ctx_.clipboard.Record};
            PasteOwnCopy(row);
        }
        return;
    }
    std::vector<RowsProblem> problems;
    // Without a current cell the column is -1, which is raised to 0.
    const int column = std::max(0, w_.MSFlexGrid0->currentIndex().column());
    std::vector<TextLookup> languages;
    // Text lookups for language numbers 1 and 2 are passed to ReadPastedRows only when otherIn is
    // set.
    if (ctx_.texts.otherIn)
        for (std::int16_t language : {std::int16_t(1), std::int16_t(2)})
            languages.push_back([in = ctx_.texts.otherIn, language](int key) { return in(language, key); });
    const auto rows = ReadPastedRows(text.toStdString(), row, column, ctx_.texts.other, problems, languages);
    if (!problems.empty()) {
        ShowProblems(problems);
        return;
    }
    Apply(rows, {txt::kStepPasteChannel, std::to_string(row)}, txt::kStepPasteChannels);
}

bool ChannelGridEdit::Key(QKeyEvent* e) {
    // Other Ctrl keys return false, so the grid handles them itself.
    if (e->modifiers() & Qt::ControlModifier) {
        switch (e->key()) {
            case Qt::Key_C: Copy(false); return true;
            case Qt::Key_X: Copy(true); return true;
            case Qt::Key_V: Paste(); return true;
            default: return false;
        }
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        // As typing nothing into each selected cell of a typed column.
        std::vector<ChannelRowEdit> rows;
        for (int no : SelectedChannels()) {
            ChannelRowEdit r{no, 1, {}, {}};
            // Only this row's selected cells in typed (non-list) columns that show text are
            // emptied.
            for (const QModelIndex& i : w_.MSFlexGrid0->selectionModel()->selectedIndexes()) {
                ChannelField f;
                if (i.row() + 1 == no && FieldOfChannelColumn(i.column(), f) && !FieldInfo(f).list &&
                    !w_.Grid0Model()->Text(no, i.column()).isEmpty()) {
                    r.fields.push_back({f, ""});
                    r.textColumns.push_back(i.column());
                }
            }
            // In the order of application: the receive frequency last empties the channel.
            std::sort(r.fields.begin(), r.fields.end(),
                      [](const FieldText& a, const FieldText& b) { return a.field < b.field; });
            if (!r.fields.empty()) rows.push_back(std::move(r));
        }
        // Delete without modifiers is consumed even when nothing is emptied. Apply then returns
        // early on an empty list.
        Apply(rows, {txt::kStepEditChannel, rows.empty() ? "" : std::to_string(rows.front().no)},
              txt::kStepEditChannels);
        return true;
    }
    return false;
}

void ChannelGridEdit::ShowMenu(const QPoint& pos) {
    const WindowTexts& t = ctx_.texts;
    // The menu is a local object, and exec blocks until the user picks an item or closes it.
    QMenu menu(w_.MSFlexGrid0);
    menu.addAction(t.T(txt::kMenuEditChannel), [this] { w_.MSFlexGrid1_DblClick(0); });
    menu.addSeparator();
    menu.addAction(t.T(txt::kMenuCutChannels), [this] { Copy(true); });
    menu.addAction(t.T(txt::kMenuCopyChannels), [this] { Copy(false); });
    menu.addAction(t.T(txt::kMenuPasteChannels), [this] { Paste(); });
    menu.addAction(t.T(txt::kMenuDeleteChannels), [this] { DeleteSelected(); });
    menu.addSeparator();
    QMenu* set = menu.addMenu(t.T(txt::kMenuSetForSelected));
    const ChannelChoices choices = MakeChannelChoices(ctx_.doc.Working(), ctx_.flags);
    using F = ChannelField;
    for (F f : {F::Step, F::Bandwidth, F::Power, F::Signalling, F::ScanSkip, F::TxInhibit, F::Reverse, F::Talkaround,
                F::Compander, F::BusyLock, F::DtmfPttId, F::FiveTonePttId, F::SquelchMode}) {
        // The DTMF and five-tone submenus appear only when the choices enable them.
        if ((f == F::DtmfPttId && !choices.dtmf) || (f == F::FiveTonePttId && !choices.fiveTone)) continue;
        QMenu* sub = set->addMenu(Q(ChannelFieldHeader(f, t.other)));
        for (const std::string& choice : FieldChoiceTexts(f, choices, t.other)) {
            const QString c = Q(choice);
            sub->addAction(c, [this, f, c] { SetForSelected(f, c); });
        }
    }
    // extendMenu is optional, and the window's own commands are added only when it is set.
    if (extendMenu) extendMenu(menu);
    // `pos` is in viewport coordinates, so it is mapped through the viewport to a screen position.
    menu.exec(w_.MSFlexGrid0->viewport()->mapToGlobal(pos));
}

}  // namespace pq
