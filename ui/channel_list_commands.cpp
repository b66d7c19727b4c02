/*
 * Turns the main window's channel grid into an editable list and drives its find bar. Sort,
 * insert, remove, move and drop each ask a renumbering function for a ChannelRenumbering or a
 * ListRefusal. A refusal becomes a warning; otherwise Renumber applies the renumbering as one
 * named document edit, and SelectRows then reselects the affected channels. The find bar keeps
 * matches_, the channel numbers that match the typed text, which ApplyFilter uses to hide rows and
 * FindNext and GoTo use to move the selection. Which optional columns show lives in shown_, loaded
 * from QSettings in the constructor and saved again by each ShowColumn.
 */
#include "ui/channel_list_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <algorithm>

#include "lang/text_keys.h"
#include "ui/channel_find_bar.h"
#include "ui/channel_grid_edit.h"
#include "ui/channel_grid_view.h"
#include "ui/context.h"
#include "ui/dialogs/frm_channel_fill.h"
#include "ui/frm_main.h"
#include "ui/grid_model.h"

namespace pq {

namespace {

// QSettings key holding a string list of the ids of the optional columns that are shown; the
// constructor reads it and ShowColumn rewrites it whole.
constexpr const char* kColumnsSetting = "Settings/ChannelColumns";
// Repair notes stay in the status bar for 10000 ms, that is 10 seconds, unless another message
// replaces them.
constexpr int kRepairShownMs = 10000;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A setting that names a channel, as its dialog shows it: "Emergency Alert - Emergency Channel".
QString RefCaption(ChannelRef ref, const WindowTexts& t) {
    switch (ref) {
        case ChannelRef::EmergencyChannel: return t.T(txt::kAlertDialogCaption) + " - " + t.T(txt::kEmergencyChannel);
        case ChannelRef::Priority1Channel: return t.T(txt::kScanDialogCaption) + " - " + t.T(txt::kPriorityChannel1);
        case ChannelRef::Priority2Channel: return t.T(txt::kScanDialogCaption) + " - " + t.T(txt::kPriorityChannel2);
        case ChannelRef::PowerOnChannel: return t.T(txt::kOptionsDialogCaption) + " - " + t.T(txt::kPowerOnChannel);
    }
    // Reached only for a value that none of the four cases names; the note then gets an empty
    // caption in %1.
    return {};
}

// Where channels `nos` went.
std::vector<int> NewNumbers(const std::vector<int>& nos, const ChannelRenumbering& r) {
    // r.to is indexed by a channel's old number and gives its new one. The result keeps the order
    // of nos, so front() is where the first selected channel ended up: with r.to[3] == 4 and
    // r.to[4] == 5, {3, 4} gives {4, 5}.
    std::vector<int> moved;
    for (int no : nos) moved.push_back(r.to[no]);
    return moved;
}

}  // namespace

ChannelListCommands::ChannelListCommands(FrmMain& window, ChannelGridView& view, ChannelFindBar& bar)
    : QObject(&window), w_(window), ctx_(window.Context()), view_(view), bar_(bar) {
    // A drop reaches Drop straight from the view, not through the command table, so Drop takes
    // open edits itself.
    connect(&view_, &ChannelGridView::rowsDropped, this, &ChannelListCommands::Drop);
    view_.horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_.horizontalHeader(), &QWidget::customContextMenuRequested, this, &ChannelListCommands::ShowHeaderMenu);
    // Both submenus come from command rows with a null run. Their items are rebuilt each time they
    // open, so they follow the current selection and the hidden columns. A menu the window lacks
    // leaves nothing connected.
    if (QMenu* sort = w_.Menu(QStringLiteral("mnuEditSort")))
        connect(sort, &QMenu::aboutToShow, this, [this, sort] { FillSortMenu(*sort); });
    if (QMenu* columns = w_.Menu(QStringLiteral("MnuViewColumns")))
        connect(columns, &QMenu::aboutToShow, this, [this, columns] { FillColumnsMenu(*columns); });

    connect(bar_.FindText, &QLineEdit::textChanged, this, [this] { SearchChanged(); });
    connect(bar_.FindFilter, &QCheckBox::toggled, this, [this] { ApplyFilter(); });
    connect(&bar_, &ChannelFindBar::findRequested, this, &ChannelListCommands::FindNext);
    // Go to accepts one number only. ParseNumberRange must succeed and give the same first and
    // last number, so "12" goes to channel 12. A range or a word instead puts kGoToNotAChannel,
    // with the typed text as %1, in the bar as an error.
    connect(&bar_, &ChannelFindBar::goToRequested, this, [this] {
        int no = 0, last = 0;
        const QString typed = bar_.GoToText->text().trimmed();
        if (!ParseNumberRange(typed.toStdString(), no, last) || no != last) {
            bar_.SetStatus(ctx_.texts.T(txt::kGoToNotAChannel).replace(QLatin1String("%1"), typed), true);
            return;
        }
        GoTo(no);
        // Focus goes back to the grid so the next key acts on the selected row.
        w_.MSFlexGrid0->setFocus();
    });
    connect(&bar_, &ChannelFindBar::closeRequested, this, &ChannelListCommands::CloseFind);

    // The organization and application name are both "PQ_604ZND"; ShowColumn writes to the same
    // store.
    const QStringList ids = QSettings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"))
                                .value(QLatin1String(kColumnsSetting))
                                .toStringList();
    // A column whose id is not in the saved list starts hidden, so with nothing saved every
    // optional column is hidden.
    for (const OptionalColumnInfo& c : OptionalColumns()) {
        shown_[static_cast<int>(c.column)] = ids.contains(QLatin1String(c.id));
        view_.setColumnHidden(GridColumnOf(c.column), !ColumnShown(c.column));
    }
}

// Each grid command does nothing unless the channel grid is the page gridArea shows now.
bool ChannelListCommands::GridShown() const { return w_.gridArea->currentWidget() == w_.MSFlexGrid0; }

std::vector<int> ChannelListCommands::Selection() const { return w_.ChannelEditing().SelectedChannels(); }

void ChannelListCommands::Refuse(const ListRefusal& r) {
    ctx_.prompt.Message(RefusalText(r, ctx_.texts.other), Icon::Warning);
}

// Returns false without touching the document when the renumbering leaves every channel in place.
// Otherwise the whole renumbering is one Edit over all channels, so a single step undoes it; the
// result is whatever Edit returns.
bool ChannelListCommands::Renumber(const StepName& name, const ChannelRenumbering& r) {
    if (r.Identity()) return false;
    std::vector<RepairedRef> repaired;
    const bool changed = ctx_.doc.Edit(name, ChangeScope::AllChannels(),
                                       [&](Configuration& c) { repaired = ApplyRenumbering(c, r); });
    // A setting that named a deleted channel changed by itself: say so where it does not stop the work.
    QStringList notes;
    for (const RepairedRef& ref : repaired) {
        // A newNo of 0 picks the text for a reference left with no channel; %1 names the setting,
        // and %2 and %3 are the old and new numbers.
        const int key = ref.newNo ? txt::kRefRepaired : txt::kRefRepairedNone;
        notes << ctx_.texts.T(key)
                     .replace(QLatin1String("%1"), RefCaption(ref.ref, ctx_.texts))
                     .replace(QLatin1String("%2"), QString::number(ref.oldNo))
                     .replace(QLatin1String("%3"), QString::number(ref.newNo));
    }
    // All notes go out as one message joined by spaces, because the status bar holds one message
    // at a time.
    if (!notes.isEmpty()) w_.sbStatusBar->showMessage(notes.join(QLatin1Char(' ')), kRepairShownMs);
    return changed;
}

// nos are channel numbers counted from 1, and channel n is row n-1. Each row is selected across
// every column. The current index moves to the first channel's row in the current column, never
// column 0, with NoUpdate, so that ClearAndSelect then replaces the old selection in one step.
void ChannelListCommands::SelectRows(const std::vector<int>& nos) {
    if (nos.empty()) return;
    GridModel* m = w_.Grid0Model();
    const int column = std::max(1, view_.currentIndex().column());
    QItemSelection selection;
    for (int no : nos) selection.select(m->index(no - 1, 0), m->index(no - 1, m->columnCount() - 1));
    view_.selectionModel()->setCurrentIndex(m->index(nos.front() - 1, column), QItemSelectionModel::NoUpdate);
    view_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    view_.scrollTo(m->index(nos.front() - 1, column));
}

// ---- Sort, insert, delete, move ----

void ChannelListCommands::Sort(SortKey key, bool descending) {
    // TakeOpenEdits commits a cell still being edited before the list is renumbered; if it returns
    // false the sort stops.
    if (!GridShown()) return;
    if (!w_.TakeOpenEdits()) return;
    std::vector<int> nos = Selection();
    // A single selected row has nothing to sort within it, so the whole list is sorted instead.
    if (nos.size() < 2) nos = ChannelNumbers();
    ChannelRenumbering r;
    // A refusal shows as a warning and leaves the document as it was.
    if (const ListRefusal no = SortRenumbering(ctx_.Channels(), nos, {key}, descending, r)) return Refuse(no);
    Renumber({descending ? txt::kStepSortChannelsDescending : txt::kStepSortChannels, NumbersText(nos), {},
              SortKeyOf(key).captionKeys},
             r);
}

void ChannelListCommands::InsertChannel() {
    if (!GridShown()) return;
    const std::vector<int> nos = Selection();
    // Only the first selected channel counts: the empty channel takes its number, and that row is
    // selected afterwards.
    if (nos.empty()) return;
    ChannelRenumbering r;
    if (const ListRefusal no = InsertRenumbering(ctx_.Channels(), nos.front(), r)) return Refuse(no);
    Renumber({txt::kStepInsertChannel, std::to_string(nos.front())}, r);
    SelectRows({nos.front()});
}

void ChannelListCommands::RemoveSelected() {
    if (!GridShown()) return;
    const std::vector<int> nos = Selection();
    if (nos.empty()) return;
    ChannelRenumbering r;
    if (const ListRefusal no = RemoveRenumbering(nos, r)) return Refuse(no);
    Renumber({txt::kStepRemoveChannels, NumbersText(nos)}, r);
    // The row at the first removed number is selected afterwards; it holds whichever channel moved
    // up into the gap.
    SelectRows({nos.front()});
}

void ChannelListCommands::MoveSelected(int delta) {
    if (!GridShown()) return;
    const std::vector<int> nos = Selection();
    if (nos.empty()) return;
    ChannelRenumbering r;
    // NothingToMove, such as the first row moved up, only beeps; any other refusal is a warning.
    if (const ListRefusal no = StepRenumbering(nos, delta, r)) {
        // Already at the end: nothing to say, as a list box does.
        if (no.kind == ListRefusal::NothingToMove) QApplication::beep();
        else Refuse(no);
        return;
    }
    // Computed from r before Renumber, so the undo step can name both the old numbers and where
    // the first one went.
    const std::vector<int> moved = NewNumbers(nos, r);
    Renumber({txt::kStepMoveChannels, NumbersText(nos), std::to_string(moved.front())}, r);
    SelectRows(moved);
}

void ChannelListCommands::Drop(const QList<int>& dropped, int to) {
    const std::vector<int> nos(dropped.begin(), dropped.end());
    ChannelRenumbering r;
    // The drop is checked before open edits are taken, so a refused drop commits nothing.
    if (const ListRefusal no = MoveRenumbering(nos, to, r)) return Refuse(no);
    if (!w_.TakeOpenEdits()) return;
    Renumber({txt::kStepMoveChannels, NumbersText(nos), std::to_string(to)}, r);
    SelectRows(NewNumbers(nos, r));
}

void ChannelListCommands::OpenFill() {
    if (!GridShown()) return;
    // The dialog is modal; whatever it stores reaches the grid through the document.
    FrmChannelFill dialog(ctx_, &w_, Selection());
    dialog.exec();
}

// ---- Menus ----

QString ChannelListCommands::ColumnCaption(SortKey key) const {
    QStringList parts;
    // The caption is the sort key's caption texts joined by spaces, the same keys the sort's undo
    // step carries.
    for (int k : SortKeyOf(key).captionKeys) parts << ctx_.texts.T(k);
    return parts.join(QLatin1Char(' '));
}

void ChannelListCommands::AddSortActions(QMenu& menu, SortKey key) {
    const QString column = ColumnCaption(key);
    // In each menu text %1 is the column caption and %2 the selected numbers, empty when the whole
    // list is meant.
    auto add = [&](int textKey, bool descending, const QString& which) {
        const QString text = ctx_.texts.T(textKey).replace(QLatin1String("%1"), column).replace(QLatin1String("%2"), which);
        // key and descending are captured by value because the action outlives this call.
        menu.addAction(text, this, [this, key, descending] { Sort(key, descending); });
    };
    const std::vector<int> nos = Selection();
    // Same rule as Sort: with two or more rows selected the actions name the selection, else the
    // whole list.
    if (nos.size() >= 2) {
        const QString which = Q(NumbersText(nos));
        add(txt::kMenuSortSelectedAscending, false, which);
        add(txt::kMenuSortSelectedDescending, true, which);
    } else {
        add(txt::kMenuSortAllAscending, false, {});
        add(txt::kMenuSortAllDescending, true, {});
    }
}

void ChannelListCommands::FillSortMenu(QMenu& menu) {
    // Cleared first, since this runs on every aboutToShow and would otherwise append duplicates.
    menu.clear();
    // A column for every sort key the grid shows now.
    for (int column = 1; column < kChannelGridColumnCount; ++column) {
        SortKey key;
        if (view_.isColumnHidden(column) || !SortKeyOfGridColumn(column, key)) continue;
        AddSortActions(*menu.addMenu(ColumnCaption(key)), key);
    }
}

void ChannelListCommands::FillColumnsMenu(QMenu& menu) {
    menu.clear();
    for (const OptionalColumnInfo& c : OptionalColumns()) {
        QAction* a = menu.addAction(ctx_.texts.T(c.headerKey));
        // Object name "Column_" plus the column's id, the same id that goes into the settings.
        a->setObjectName(QStringLiteral("Column_") + QLatin1String(c.id));
        a->setCheckable(true);
        a->setChecked(ColumnShown(c.column));
        // A copy for the lambda, which runs after the loop variable is gone.
        const OptionalColumn column = c.column;
        connect(a, &QAction::toggled, this, [this, column](bool on) { ShowColumn(column, on); });
    }
}

void ChannelListCommands::ShowHeaderMenu(const QPoint& pos) {
    // The sort actions appear only for a column with a sort key; the Columns submenu appears
    // wherever the header is clicked.
    const int column = view_.horizontalHeader()->logicalIndexAt(pos);
    QMenu menu(view_.horizontalHeader());
    menu.setObjectName(QStringLiteral("HeaderMenu"));
    SortKey key;
    if (SortKeyOfGridColumn(column, key)) {
        AddSortActions(menu, key);
        menu.addSeparator();
    }
    QMenu* columns = menu.addMenu(ctx_.texts.T(txt::kMenuColumns));
    FillColumnsMenu(*columns);
    // exec blocks until the menu closes; the menu on the stack, and the actions it owns, go with
    // it.
    menu.exec(view_.horizontalHeader()->mapToGlobal(pos));
}

void ChannelListCommands::AddToContextMenu(QMenu& menu) {
    menu.addSeparator();
    // Actions are looked up by name; any the window does not have is skipped.
    for (const char* name : {"mnuEditInsertCh", "mnuEditRemoveCh", "mnuEditMoveUp", "mnuEditMoveDown", "mnuEditFill"})
        if (QAction* a = w_.Action(QLatin1String(name))) menu.addAction(a);
    FillSortMenu(*menu.addMenu(ctx_.texts.T(txt::kMenuSortChannels)));
}

// ---- Columns ----

void ChannelListCommands::SizeColumn(OptionalColumn column) {
    // The width fits the header text plus 24 pixels, at least 64: a header 50 pixels wide gives
    // 74, and one 30 pixels wide gives 64.
    const int c = GridColumnOf(column);
    const QString header = w_.Grid0Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    view_.setColumnWidth(c, std::max(64, view_.horizontalHeader()->fontMetrics().horizontalAdvance(header) + 24));
}

void ChannelListCommands::ShowColumn(OptionalColumn column, bool on) {
    shown_[static_cast<int>(column)] = on;
    view_.setColumnHidden(GridColumnOf(column), !on);
    if (on) {
        SizeColumn(column);
        // Hidden columns are not kept up to date; a shown one is drawn afresh.
        w_.ReShowChannelRows();
    }
    // The saved list is rebuilt from every optional column, not only the toggled one.
    QStringList ids;
    for (const OptionalColumnInfo& c : OptionalColumns())
        if (ColumnShown(c.column)) ids << QLatin1String(c.id);
    QSettings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND")).setValue(QLatin1String(kColumnsSetting), ids);
}

void ChannelListCommands::ApplyTexts() {
    bar_.FindText->setPlaceholderText(ctx_.texts.T(txt::kFindHint));
    for (const OptionalColumnInfo& c : OptionalColumns())
        if (ColumnShown(c.column)) SizeColumn(c.column);
    // Counting again puts the match status in the new language.
    UpdateMatches();
}

// ---- Find, filter, go to ----

void ChannelListCommands::OpenBar(QLineEdit* box) {
    if (!GridShown()) return;
    bar_.show();
    box->setFocus();
    // The old text is selected so that typing replaces it.
    box->selectAll();
    UpdateMatches();
}

void ChannelListCommands::OpenFind() { OpenBar(bar_.FindText); }
void ChannelListCommands::OpenGoTo() { OpenBar(bar_.GoToText); }

void ChannelListCommands::CloseFind() {
    bar_.hide();
    // Without its bar no filter hides rows.
    const QSignalBlocker quiet(bar_.FindFilter);
    bar_.FindFilter->setChecked(false);
    ApplyFilter();
    // Focus returns to the grid only when the grid is the page shown.
    if (GridShown()) w_.MSFlexGrid0->setFocus();
}

void ChannelListCommands::UpdateMatches() {
    const std::string query = bar_.FindText->text().toStdString();
    // An empty query has no matches and clears the status text.
    if (query.empty()) {
        matches_.clear();
        bar_.SetStatus({}, false);
        return;
    }
    const ChannelEditEnv env{ctx_.settings, ctx_.flags, ctx_.prompt, RememberingLookup(ctx_.texts.other)};
    // A ChannelEditEnv is built from the context on each call and passed to the matcher with the
    // query.
    matches_ = MatchingChannels(ctx_.Channels(), query, env);
    if (matches_.empty()) bar_.SetStatus(ctx_.texts.T(txt::kFindNoMatch), true);
    else bar_.SetStatus(ctx_.texts.T(txt::kFindMatches).replace(QLatin1String("%1"), QString::number(matches_.size())), false);
}

void ChannelListCommands::SearchChanged() {
    UpdateMatches();
    ApplyFilter();
    // As the user types, the first match from the current row on comes into view.
    const QModelIndex cur = view_.currentIndex();
    // Row r holds channel r+1, so this passes r, one below the current channel, where FindNext
    // passes the current channel itself. With no current row it passes 0. A result of 0 means no
    // match.
    const int from = cur.isValid() ? cur.row() + 1 : 1;
    if (const int no = NextMatch(matches_, from - 1, true)) GoTo(no);
}

void ChannelListCommands::FindNext(bool forward) {
    if (!GridShown()) return;
    // Without a visible bar, or with an empty search box, find next opens the find bar instead of
    // searching.
    if (!bar_.isVisible() || bar_.FindText->text().isEmpty()) return OpenFind();
    const QModelIndex cur = view_.currentIndex();
    if (const int no = NextMatch(matches_, cur.isValid() ? cur.row() + 1 : 0, forward)) GoTo(no);
    else QApplication::beep();
}

void ChannelListCommands::GoTo(int no) {
    // Unticking fires toggled and so ApplyFilter, which shows the row again before it is selected.
    if (view_.isRowHidden(no - 1)) {
        // A channel the filter hides: the filter goes, the channel is what was asked for.
        bar_.FindFilter->setChecked(false);
    }
    SelectRows({no});
    // Centres the channel on column 1, after SelectRows has already scrolled it into view.
    view_.scrollTo(w_.Grid0Model()->index(no - 1, 1), QAbstractItemView::PositionAtCenter);
}

void ChannelListCommands::ApplyFilter() {
    // The filter works only with the box ticked and text typed; otherwise every row is shown
    // again.
    const bool filter = bar_.FindFilter->isChecked() && !bar_.FindText->text().isEmpty();
    for (int row = 1; row <= kLastListChannel; ++row) {
        // binary_search needs matches_ in ascending order.
        const bool hide = filter && !std::binary_search(matches_.begin(), matches_.end(), row);
        // Only rows whose hidden state differs are touched.
        if (view_.isRowHidden(row - 1) != hide) view_.setRowHidden(row - 1, hide);
    }
}

void ChannelListCommands::AfterChange() {
    // With the bar hidden nothing is updated; OpenBar counts the matches again when the bar shows.
    if (bar_.isVisible()) {
        UpdateMatches();
        ApplyFilter();
    }
}

}  // namespace pq
