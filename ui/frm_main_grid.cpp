// The main window's channel grid and FM grid.
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>

#include "convert/freq.h"
#include "ui/channel_find_bar.h"
#include "ui/channel_grid_edit.h"
#include "ui/channel_grid_view.h"
#include "ui/channel_list_commands.h"
#include "ui/dialogs/frm_ch_edit.h"
#include "ui/frm_main.h"
#include "ui/grid_model.h"
#include "lang/text_keys.h"
#include "ui/text/channel_columns.h"
#include "ui/text/channel_grid_text.h"

namespace pq {

namespace {
// Designed sizes are in twips; dividing by 15 gives pixels with integer division, so 1400 becomes
// 93 and the 500-twip header becomes 33.
constexpr int kTwips = 15;
// Grid rows 1 to 199 are numbered channels; row 200 is labelled VFO and kept hidden.
constexpr int kChannelRows = 200;
// FM rows 1 to 99 are numbered; row 100 is labelled VFO and stays visible.
constexpr int kFmRows = 100;
constexpr int kChannelCols = 11;  // the default layout; the optional columns follow
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

void FrmMain::SetupGrids() {
    // The channel model holds all columns, the default 11 and the optional ones. The FM model has
    // two: ID and frequency.
    grid0_ = new GridModel(kChannelRows, kChannelGridColumnCount, this);
    grid2_ = new GridModel(kFmRows, 2, this);
    for (auto [view, model] : {std::pair{MSFlexGrid0, grid0_}, std::pair{MSFlexGrid2, grid2_}}) {
        view->setModel(model);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(22);
        view->horizontalHeader()->setFixedHeight(500 / kTwips);
        view->horizontalHeader()->setSectionsClickable(false);
        view->horizontalHeader()->setStretchLastSection(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        // The views open no editor of their own. Channel cells are edited through channelEdit_ and
        // FM cells through Text2.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setWordWrap(false);
        view->setCornerButtonEnabled(false);
        view->setTabKeyNavigation(false);
    }
    // Widths in twips as designed; columns 6 (relation) and 7 (power) are not shown.
    static const int kWidths[kChannelCols] = {600, 1400, 1400, 1100, 1100, 1500, 0, 0, 1400, 1400, 1400};
    for (int c = 0; c < kChannelCols; ++c) {
        if (kWidths[c] == 0) MSFlexGrid0->setColumnHidden(c, true);
        else MSFlexGrid0->setColumnWidth(c, kWidths[c] / kTwips);
    }
    // 11438 / 15 is 762, so the minimum width is always 400.
    MSFlexGrid0->setMinimumWidth(std::min(11438 / kTwips, 400));
    MSFlexGrid2->setColumnWidth(0, 600 / kTwips);

    connect(MSFlexGrid0, &QAbstractItemView::doubleClicked, this, [this] { MSFlexGrid1_DblClick(0); });
    connect(MSFlexGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { MSFlexGrid1_EnterCell(2); });
    connect(MSFlexGrid2, &QAbstractItemView::clicked, this, [this] { MSFlexGrid1_EnterCell(2); });
    // Key presses on the channel grid reach eventFilter, which passes them to Grid0Key.
    MSFlexGrid0->installEventFilter(this);
    channelEdit_ = new ChannelGridEdit(*this);
    // listCommands_ is built after channelEdit_ and needs FindBar to exist. MSFlexGrid0 must
    // really be a ChannelGridView, because the static_cast does not check.
    listCommands_ = new ChannelListCommands(*this, *static_cast<ChannelGridView*>(MSFlexGrid0), *FindBar);
    // The lambda reads listCommands_ when the menu opens, which is after the assignment just
    // above.
    channelEdit_->extendMenu = [this](QMenu& menu) { listCommands_->AddToContextMenu(menu); };

    // The text box rules: digits and "." only, Enter moves to the next row, and the box's own
    // clipboard never acts.
    Text2 = MakeControl<KitLineEdit>(MSFlexGrid2->viewport(), QStringLiteral("Text2"));
    Text2->AcceptOnly(QStringLiteral("0123456789."));
    Text2->SetOnEnter([this] {
        // Enter moves to the next grid row and wraps from row 100 back to row 1. For example,
        // fmRow_ 5 gives model row 5, which is grid row 6. Moving the current cell triggers
        // EnterCell, which stores the typed text and reopens the editor there.
        const int next = fmRow_ >= kFmRows ? 1 : fmRow_ + 1;
        MSFlexGrid2->setCurrentIndex(grid2_->index(next - 1, std::max(fmCol_, 1)));
    });
    Text2->SetOnClipboardKey([this](int key) {
        // Ctrl+C marks the grid's clipboard; Ctrl+X (and Ctrl+V after a copy) throw the typed
        // text away: the cell and the editor show the stored entry again.
        if (key == Qt::Key_C) ctx_.clipboard.FilledFromGrid[2] = true;
        else if (key == Qt::Key_X || ctx_.clipboard.FilledFromGrid[2]) ReShowGrid(2, fmRow_);
    });
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFrame(false);
    Text2->setStyleSheet(QLatin1String(kOpenCellEditorStyle));
    Text2->hide();
    // A visible editor follows its cell when the grid scrolls or changes size.
    connect(MSFlexGrid2->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceFmEditor(); });
    connect(MSFlexGrid2->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceFmEditor(); });
    // Resizes of the FM viewport are watched so that eventFilter can move an open editor.
    MSFlexGrid2->viewport()->installEventFilter(this);
}

void FrmMain::LoadShowList() {
    for (int c = 0; c < kChannelCols; ++c) {
        const GridHeader& h = kChannelGridHeaders[c];
        // A header with a second key gets two lines, split by "\r\n".
        grid0_->SetHeader(c, h.secondKey ? T(h.key) + QStringLiteral("\r\n") + T(h.secondKey) : T(h.key));
    }
    for (const OptionalColumnInfo& c : OptionalColumns()) grid0_->SetHeader(GridColumnOf(c.column), T(c.headerKey));
    grid2_->SetHeader(0, QStringLiteral("ID"));
    grid2_->SetHeader(1, T(txt::kRxFrequency));
    Text2->hide();
}

void FrmMain::ShowOptionalColumns(int row, const ChannelRecord& ch) {
    // Hidden columns are filled when they are shown, so the default grid pays nothing.
    bool any = false;
    for (const OptionalColumnInfo& c : OptionalColumns()) any = any || listCommands_->ColumnShown(c.column);
    if (!any) return;
    // During a bulk draw the shared rowText_ lookup is used; otherwise each text is looked up
    // directly.
    const auto texts = OptionalColumnTexts(ch, rowText_ ? rowText_ : ctx_.texts.other);
    for (int i = 0; i < kOptionalColumnCount; ++i) grid0_->SetText(row, kFirstOptionalGridColumn + i, Q(texts[i]));
}

std::array<QString, 10> FrmMain::ChannelRowTexts(const ChannelRecord& ch) {
    const auto t = ChannelGridTexts(ch, ctx_.settings, ctx_.prompt, rowText_ ? rowText_ : ctx_.texts.other);
    std::array<QString, 10> q;
    for (int c = 0; c < 10; ++c) q[c] = QString::fromStdString(t[c]);
    // The name is record bytes in the ANSI code page; everything else is already text.
    q[2] = ctx_.FromAnsi(t[2]);
    return q;
}

void FrmMain::InitShowListContent() {
    // The flag is saved and restored, so when ShowListByData (which already set drawing_) calls
    // this, drawing_ stays true afterwards.
    const bool wasDrawing = drawing_;
    drawing_ = true;
    // ClearAll also clears the headers, which LoadShowList fills again.
    grid0_->ClearAll();
    grid2_->ClearAll();
    LoadShowList();
    for (int r = 1; r < kChannelRows; ++r) grid0_->SetText(r, 0, QString::number(r));
    grid0_->SetText(kChannelRows, 0, QStringLiteral("VFO"));
    // Model row 199 is grid row 200, the hidden channel VFO row.
    MSFlexGrid0->setRowHidden(kChannelRows - 1, true);
    for (int r = 1; r < kFmRows; ++r) grid2_->SetText(r, 0, QString::number(r));
    grid2_->SetText(kFmRows, 0, QStringLiteral("VFO"));
    drawing_ = wasDrawing;
}

void FrmMain::ShowListByData() {
    SetTitle();
    const QModelIndex cur0 = MSFlexGrid0->currentIndex();
    const QModelIndex cur2 = MSFlexGrid2->currentIndex();
    drawing_ = true;
    grid0_->BeginRedraw();
    grid2_->BeginRedraw();
    InitShowListContent();
    const ChannelTable& channels = ctx_.Channels();
    const int used = UsedPlaces(channels);
    // One remembering lookup for all rows means each language text is fetched once however many
    // channels are drawn. It is reset to nullptr afterwards, so single-row redraws look texts up
    // directly.
    rowText_ = RememberingLookup(ctx_.texts.other);
    for (int i = 0; i < used; ++i) {
        const ChannelRecord& ch = channels.Records[i];
        // Only the first `used` records are scanned, and records whose channel number is outside
        // 1..200 are not drawn.
        if (ch.ChannelNo < 1 || ch.ChannelNo > kChannelRows) continue;
        const auto texts = ChannelRowTexts(ch);
        for (int c = 0; c < 10; ++c) grid0_->SetText(ch.ChannelNo, c + 1, texts[c]);
        ShowOptionalColumns(ch.ChannelNo, ch);
    }
    rowText_ = nullptr;
    for (int r = 1; r <= kFmRows; ++r) {
        const FmChannelRecord& e = ctx_.Fm().Entries[r - 1];
        // Entries not in use stay blank because ClearAll emptied them.
        if (e.InUse == 1) grid2_->SetText(r, 1, Q(FmDisplayText(TrimFixed(e.Freq), ctx_.settings, ctx_.prompt)));
    }
    grid0_->EndRedraw();
    grid2_->EndRedraw();
    // The editor closes with whatever it held, and the cell it was on is forgotten, so
    // that the next cell move cannot write it into the configuration now shown.
    Text2->hide();
    Text2->clear();
    fmRow_ = fmCol_ = 0;
    if (cur0.isValid()) MSFlexGrid0->setCurrentIndex(grid0_->index(cur0.row(), cur0.column()));
    if (cur2.isValid()) MSFlexGrid2->setCurrentIndex(grid2_->index(cur2.row(), cur2.column()));
    drawing_ = false;
}

void FrmMain::ReShowGrid(int grid, int row) {
    if (grid == 0) {
        // For grid 0 the row is the channel number. With no record for it, columns 1 and beyond
        // are cleared and the row number stays.
        const int i = FindChannel(ctx_.Channels(), row);
        if (i < 0) {
            grid0_->ClearRow(row, 1);
            return;
        }
        const auto texts = ChannelRowTexts(ctx_.Channels().Records[i]);
        for (int c = 0; c < 10; ++c) grid0_->SetText(row, c + 1, texts[c]);
        ShowOptionalColumns(row, ctx_.Channels().Records[i]);
    } else if (grid == 2) {
        if (row < 1 || row > kFmRows) return;
        const FmChannelRecord& e = ctx_.Fm().Entries[row - 1];
        grid2_->SetText(row, 1, e.InUse == 1 ? Q(FmDisplayText(TrimFixed(e.Freq), ctx_.settings, ctx_.prompt)) : QString());
        // An open editor on this row is kept in step with the redrawn cell, so it does not store
        // stale text on the next cell move.
        if (Text2->isVisible() && row == fmRow_) Text2->setText(grid2_->Text(row, 1));
    }
}

void FrmMain::ReShowChannelRows() {
    rowText_ = RememberingLookup(ctx_.texts.other);
    for (int row = 1; row <= kChannelRows; ++row) ReShowGrid(0, row);
    rowText_ = nullptr;
}

bool FrmMain::SaveOldGridData(int grid) {
    // Only the FM grid stores anything, and only after a cell has been entered (fmRow_ and fmCol_
    // at least 1). Otherwise there is nothing to store and the result is true.
    if (grid != 2 || fmRow_ < 1 || fmCol_ < 1 || fmRow_ > kFmRows) return true;
    const int row = fmRow_;
    std::string t = Text2->text().toStdString();
    // A non-empty entry is normalised to its stored form and trimmed. An empty entry stays empty
    // and clears the place.
    if (!t.empty()) t = TrimFixed(FmStoredText(NormalizeFmText(t, ctx_.settings, ctx_.prompt, ctx_.texts.other)));
    const bool inUse = !t.empty() && t != kNoFmFreq;
    // Places from kFmVfoNo upward may not be cleared. The message is shown, false is returned and
    // the configuration is left unchanged.
    if (!inUse && row >= kFmVfoNo) {
        ctx_.prompt.Message("VFO can't be null!");
        return false;
    }
    // The change goes through the document as one edit, labelled with kStepFmEdit and the row,
    // with change scope Fm(row).
    ctx_.doc.Edit({txt::kStepFmEdit, std::to_string(row)}, ChangeScope::Fm(row), [&](Configuration& c) {
        FmChannelRecord& e = c.Record.Fm.Entries[row - 1];
        e.No = static_cast<std::int16_t>(row);
        e.InUse = inUse ? 1 : 0;
        e.Freq.Assign(t);
    });
    grid2_->SetText(row, fmCol_, Q(FmDisplayText(t, ctx_.settings, ctx_.prompt)));
    return true;
}

// With the editor hidden there is no open FM edit, so the result is true.
bool FrmMain::StoreOpenFmEdit() { return !Text2->isVisible() || SaveOldGridData(2); }

// The channel edit is taken first. If it is refused, && stops before the FM edit is tried.
bool FrmMain::TakeOpenEdits() { return channelEdit_->TakeOpenEdit() && StoreOpenFmEdit(); }

void FrmMain::MSFlexGrid1_EnterCell(int grid) {
    // Cell moves are ignored before the window is loaded and during redraws, when current cells
    // are set by code.
    if (!loaded_ || drawing_ || grid != 2) return;
    const QModelIndex cur = MSFlexGrid2->currentIndex();
    if (!cur.isValid()) return;
    // The model row becomes a grid row; column 0 (ID) is never edited.
    const int row = cur.row() + 1, col = cur.column();
    if (col == 0) return;
    // Entering the cell the editor is already on does nothing, so it does not store the text and
    // select it again.
    if (row == fmRow_ && col == fmCol_) return;
    // The previous cell is stored before fmRow_ and fmCol_ move to the new one, because
    // SaveOldGridData writes to the cell they name.
    SaveOldGridData(2);
    fmRow_ = row;
    fmCol_ = col;
    Text2->setText(grid2_->Text(row, col));
    PlaceFmEditor();
    Text2->show();
    Text2->setFocus();
    Text2->selectAll();
}

void FrmMain::PlaceFmEditor() {
    if (fmRow_ < 1 || fmCol_ < 1) return;
    Text2->setGeometry(MSFlexGrid2->visualRect(grid2_->index(fmRow_ - 1, fmCol_)));
}

void FrmMain::MSFlexGrid1_DblClick(int grid) {
    if (grid != 0) return;
    const QModelIndex cur = MSFlexGrid0->currentIndex();
    // Column 0 holds only row numbers and opens no dialog.
    if (!cur.isValid() || cur.column() < 1) return;
    // The dialog edits a copy: an edit still open, or confirmed a moment ago, comes first.
    if (!TakeOpenEdits()) return;
    // The grid row equals the channel number the dialog edits; it is run modally.
    EditChannelNo = cur.row() + 1;
    FrmCHEdit dialog(ctx_, this, EditChannelNo);
    dialog.exec();
}

bool FrmMain::Grid0Key(QKeyEvent* e) {
    // The channel cell editor sees each key first. Enter or Return that it leaves unhandled opens
    // the dialog, as a double click does.
    if (channelEdit_->Key(e)) return true;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MSFlexGrid1_DblClick(0);
        return true;
    }
    return false;
}

bool FrmMain::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // Returning true here consumes the key, so the view never handles it.
        if (watched == MSFlexGrid0) return Grid0Key(static_cast<QKeyEvent*>(e));
        if (watched == tvTreeView) return TreeKey(static_cast<QKeyEvent*>(e));
    } else if (e->type() == QEvent::Resize && MSFlexGrid2 && watched == MSFlexGrid2->viewport()) {
        // The editor is placed again to follow the new viewport size.
        if (Text2->isVisible()) PlaceFmEditor();
    }
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace pq
