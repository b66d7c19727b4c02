/*
 * The main window builds its menus, toolbar and tree from the command tables, and routes every
 * menu item, toolbar button and tree node through one Command handler. Before any command runs,
 * open in-place edits are taken. Document changes come back through a listener that redraws grids,
 * the tree, the title and the Undo/Redo texts. Radio sessions run through RadioCommands, which
 * reports back through the hooks given in the constructor. Window placement, the read/write check
 * items and the recent-file list are kept in QSettings, and the File menu items pass FileEnv to
 * the shared file functions.
 */
#include "ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <cmath>
#include <QTimer>
#include <QUrl>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/gui/frm_manual.h"
#include "app/gui/settings_dialogs.h"
#include "base/atomic_file.h"
#include "link/gui/frm_com_set.h"
#include "link/gui/frm_emg.h"
#include "ui/channel_find_bar.h"
#include "ui/channel_grid_view.h"
#include "ui/channel_list_commands.h"
#include "ui/commands.h"
#include "ui/icons.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/qt_translations.h"
#include "lang/text_keys.h"
#include "ui/radio_commands.h"

namespace pq {

namespace {

// Twips are turned into pixels by kTwipsPerPixel. The tree's minimum width is also the least width
// SizeControls leaves for the grid side.
constexpr int kMinTreeWidth = 30 / kTwipsPerPixel + 2;
// resizeEvent enforces this width, and FitPlacement uses it as the smallest width it will set.
constexpr int kMinWindowWidth = 3000 / kTwipsPerPixel;
constexpr const char* kNodeRole = "N";

// Behind the tree and the grids: a quiet gradient, so empty space does not look unfinished.
class Background : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(222, 230, 242));
        g.setColorAt(1, QColor(180, 196, 220));
        p.fillRect(rect(), g);
    }
};

// Linear search of MainCommands by name; returns nullptr when no command has that name.
const Command* FindCommand(const QString& name) {
    for (const Command& c : MainCommands())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

}  // namespace

// The four placeholders are filled in order: product name, band name, the file label text, then
// the file name.
QString MainTitle(const AppSettings& s, const QString& text2012, const QString& fileName) {
    return QStringLiteral("PQ_604ZND[%1:%2][%3:%4]")
        .arg(QString::fromStdString(s.ProductName), QString::fromStdString(s.BandName), text2012, fileName);
}

FrmMain::FrmMain(UiContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmMain"));
    // This must run first: SetMenuVisibility, ApplyTexts, the View check items and LoadSafeWrite
    // all look up actions by name and dereference them.
    BuildCommands();

    auto* background = new Background(this);
    auto* layout = new QVBoxLayout(background);
    layout->setContentsMargins(0, 0, 0, 0);
    imgSplitter = new QSplitter(Qt::Horizontal, background);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setHandleWidth(5);
    // Non-collapsible children, together with the tree's minimum width, stop the splitter from
    // closing either side.
    imgSplitter->setChildrenCollapsible(false);
    tvTreeView = new QTreeWidget(imgSplitter);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setMinimumWidth(kMinTreeWidth);
    auto* gridPane = new QWidget(imgSplitter);
    auto* paneLayout = new QVBoxLayout(gridPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    FindBar = new ChannelFindBar(gridPane);
    FindBar->hide();
    gridArea = new QStackedWidget(gridPane);
    paneLayout->addWidget(FindBar);
    paneLayout->addWidget(gridArea);
    // ShowGrid maps index 2 to MSFlexGrid2, the grid OnDocumentChanged redraws for FmRow changes,
    // and any other index to MSFlexGrid0.
    MSFlexGrid0 = new ChannelGridView(gridArea);
    MSFlexGrid0->setObjectName(QStringLiteral("MSFlexGrid1_0"));
    MSFlexGrid2 = new QTableView(gridArea);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid1_2"));
    gridArea->addWidget(MSFlexGrid0);
    gridArea->addWidget(MSFlexGrid2);
    // On resize only the grid pane grows or shrinks, so the tree keeps its width.
    imgSplitter->setStretchFactor(0, 0);
    imgSplitter->setStretchFactor(1, 1);
    layout->addWidget(imgSplitter);
    setCentralWidget(background);

    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);

    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvTreeView_NodeClick(n); });
    // The tree's events also pass through this window's event filter.
    tvTreeView->installEventFilter(this);
    BuildStatusBar();

    // Loading.
    SetMenuVisibility();
    ApplyTexts();
    // The toolbar and status bar start visible, so their View items start checked to match.
    Action(QStringLiteral("MnuViewToolBar"))->setChecked(true);
    Action(QStringLiteral("MnuViewStatusBar"))->setChecked(true);
    LoadPlacement();
    LoadSafeWrite();
    setAcceptDrops(true);
    SetupGrids();
    // The hooks let RadioCommands reach back into this window: rebuild the tree, tell the document
    // a read has finished, show identity data in FrmEMG, and report a session in the status bar.
    radio_ = std::make_unique<RadioCommands>(ctx_, this, RadioCommands::Hooks{
        [this] { LoadShowTree(); },
        [this] { ctx_.doc.FinishRadioRead(); },
        [this] {
            FrmEMG dlg(ctx_, this);
            dlg.ShowByData(ctx_.identity);
            dlg.exec();
        },
        [this](const RunOutcome& outcome) { ShowSessionOutcome(outcome); }});
    // From here on, every document change reaches OnDocumentChanged.
    ctx_.doc.AddListener([this](ChangeScope scope) { OnDocumentChanged(scope); });
    LoadShowTree();
    ShowListByData();
    UpdateUndoActions();
    UpdateLineStatus();
    loaded_ = true;
}

FrmMain::~FrmMain() = default;

// Menus from MainMenus are stored in menus_ by object name. A command with no run function becomes
// a submenu when it has a caption key, and a separator when its key is 0. Every other command
// becomes an action with its shortcuts and a handler.
void FrmMain::BuildCommands() {
    for (const MenuRow& m : MainMenus()) {
        // The caption is only the key number for now; ApplyDialogTexts later replaces it with the
        // text found through kTagProperty.
        QMenu* menu = menuBar()->addMenu(QString::number(m.captionKey));
        menu->setObjectName(QString::fromLatin1(m.name));
        menu->menuAction()->setProperty(kTagProperty, m.captionKey);
        menus_.insert(menu->objectName(), menu);
    }
    auto menuOf = [this](MenuId id) -> QMenu* {
        for (const MenuRow& m : MainMenus())
            if (m.id == id) return menus_.value(QString::fromLatin1(m.name));
        return nullptr;
    };
    for (const Command& c : MainCommands()) {
        QMenu* menu = menuOf(c.menu);
        // Commands whose MenuId matches no menu row are left out entirely.
        if (!menu) continue;
        if (!c.run && c.captionKey != 0) {
            QMenu* sub = menu->addMenu(QString::number(c.captionKey));
            sub->setObjectName(QString::fromLatin1(c.name));
            sub->menuAction()->setProperty(kTagProperty, c.captionKey);
            menus_.insert(sub->objectName(), sub);
            continue;
        }
        // Separators are stored in actions_ under the command's name as well, but they get no tag,
        // shortcuts or handler.
        QAction* a = c.run ? menu->addAction(QString::number(c.captionKey)) : menu->addSeparator();
        a->setObjectName(QString::fromLatin1(c.name));
        actions_.insert(a->objectName(), a);
        if (!c.run) continue;
        a->setProperty(kTagProperty, c.captionKey);
        QList<QKeySequence> keys;
        // An empty QKeyCombination means no shortcut, so an action gets zero, one or two key
        // sequences.
        if (c.shortcut != QKeyCombination()) keys << QKeySequence(c.shortcut);
        if (c.altShortcut != QKeyCombination()) keys << QKeySequence(c.altShortcut);
        a->setShortcuts(keys);
        a->setCheckable(c.checkable);
        // The handler keeps a pointer to the table entry, so the command table must outlive the
        // actions.
        const Command* command = &c;
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(*command); });
    }

    tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setIconSize(QSize(24, 24));
    // The hidden toggle action and the absent context menu leave the View menu's check item as the
    // only way to hide the toolbar.
    tbToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const ToolRow& t : ToolbarCommands()) {
        // A row with no key is a separator. Other rows share their command's handler and get their
        // tooltip later through kToolTipKeyProperty.
        if (!t.key) {
            tbToolBar->addSeparator();
            continue;
        }
        const Command* command = FindCommand(QString::fromLatin1(t.command));
        auto* a = tbToolBar->addAction(MakeIcon(command->icon), QString());
        a->setObjectName(QString::fromLatin1(t.key));
        a->setProperty(kToolTipKeyProperty, t.toolTipKey);
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(*command); });
    }
}

void FrmMain::RunCommand(const Command& command) {
    // When the open edits cannot be taken, the command does not run.
    if (!TakeOpenEdits()) return;
    command.run(*this);
}

void FrmMain::SetMenuVisibility() {
    for (const Command& c : MainCommands())
        if (QAction* a = Action(QString::fromLatin1(c.name)); a && c.run) a->setVisible(IsShown(c.shown, ctx_));
}

void FrmMain::ApplyTexts() {
    // Menu items keep their key in "tag" and toolbar buttons theirs in "toolTipKey", the
    // properties the shared text application reads, so a language change finds them again.
    ApplyDialogTexts(*this, ctx_.texts);
    // This runs after the key-based pass so the Undo and Redo texts carry the step name again.
    UpdateUndoActions();
}

void FrmMain::BuildStatusBar() {
    // The panels are added left to right in call order, and each one is kept in its member for
    // later updates.
    auto panel = [this](const char* name) {
        auto* l = new QLabel(sbStatusBar);
        l->setObjectName(QString::fromLatin1(name));
        sbStatusBar->addWidget(l);
        return l;
    };
    StatusFile = panel("StatusFile");
    StatusBand = panel("StatusBand");
    StatusLine = panel("StatusLine");
    StatusSession = panel("StatusSession");
}

void FrmMain::UpdateStatus() {
    // Calls made before BuildStatusBar has created the panels do nothing.
    if (!StatusFile) return;
    StatusFile->setText(T(txt::kStatusFile).replace(QLatin1String("%1"), QDir::toNativeSeparators(QString::fromStdString(ctx_.doc.FileName()))));
    StatusBand->setText(T(txt::kStatusBand).replace(QLatin1String("%1"), QString::fromStdString(ctx_.settings.BandName)));
}

void FrmMain::UpdateLineStatus() {
    // Not with every edit: naming the port lists the system's serial ports.
    if (!StatusLine) return;
    // A non-empty line name from the hook takes precedence. Otherwise, with ComPort 3 and a device
    // found, %1 becomes "COM3" and %2 the device; with no device, the no-port text is shown.
    const QString line = ctx_.lineName ? ctx_.lineName() : QString();
    if (!line.isEmpty()) {
        StatusLine->setText(T(txt::kStatusDemoRadio).replace(QLatin1String("%1"), line));
    } else if (const QString device = ctx_.ports.DeviceOf(ctx_.settings.ComPort); !device.isEmpty()) {
        StatusLine->setText(T(txt::kStatusPort).replace(QLatin1String("%1"), QStringLiteral("COM%1").arg(ctx_.settings.ComPort))
                                .replace(QLatin1String("%2"), device));
    } else {
        StatusLine->setText(T(txt::kStatusNoPort));
    }
}

void FrmMain::ShowSessionOutcome(const RunOutcome& outcome) {
    // The time on the line, without the questions and messages around it.
    const QString seconds = QString::number(std::lround(outcome.lineSeconds));
    // Adding 512 rounds to the nearest KiB: 1536 bytes give (1536+512)/1024 = 2, and 1535 bytes
    // give 1.
    const QString kb = QString::number((outcome.blocksMoved * kBlockLength + 512) / 1024);
    const bool ok = outcome.ok;
    QString text;
    switch (outcome.mode) {
        case SessionMode::Read:
            text = ok ? T(txt::kStatusReadDone).replace(QLatin1String("%1"), kb).replace(QLatin1String("%2"), seconds)
                      : T(txt::kStatusReadFailed);
            break;
        case SessionMode::Write: {
            // A write of the changes may send a block or two, or none: those are said in bytes.
            const int bytes = outcome.blocksMoved * kBlockLength;
            if (!ok) text = T(txt::kStatusWriteFailed);
            else if (outcome.nothingToWrite) text = T(txt::kStatusWriteNothing).replace(QLatin1String("%1"), seconds);
            else
                text = T(bytes < 1024 ? txt::kStatusWriteDoneBytes : txt::kStatusWriteDone)
                           .replace(QLatin1String("%1"), bytes < 1024 ? QString::number(bytes) : kb)
                           .replace(QLatin1String("%2"), seconds);
            break;
        }
        case SessionMode::IdentityRead:
            text = ok ? T(txt::kStatusIdentityDone).replace(QLatin1String("%1"), seconds) : T(txt::kStatusIdentityFailed);
            break;
        // An idle outcome leaves the text empty, which clears the panel.
        case SessionMode::Idle: break;
    }
    StatusSession->setText(text);
}

void FrmMain::UpdateUndoActions() {
    // An enabled item shows the step name inside its step text; a disabled one shows the plain key
    // text.
    auto set = [this](const char* name, bool can, StepName step, int plainKey, int stepKey) {
        QAction* a = Action(QString::fromLatin1(name));
        if (!a) return;
        a->setEnabled(can);
        a->setText(can ? T(stepKey).replace(QLatin1String("%1"), QString::fromStdString(StepNameText(step, ctx_.texts.other)))
                       : T(plainKey));
    };
    set("mnuEditUndo", ctx_.doc.CanUndo(), ctx_.doc.UndoName(), txt::kMenuUndo, txt::kMenuUndoStep);
    set("mnuEditRedo", ctx_.doc.CanRedo(), ctx_.doc.RedoName(), txt::kMenuRedo, txt::kMenuRedoStep);
}

// Only the root and its direct children are searched by their UserRole key. Returns nullptr for an
// empty tree or when no item has the key.
QTreeWidgetItem* FrmMain::Node(const QString& key) const {
    QTreeWidgetItem* root = tvTreeView->topLevelItemCount() ? tvTreeView->topLevelItem(0) : nullptr;
    if (!root) return nullptr;
    if (root->data(0, Qt::UserRole).toString() == key) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
    return nullptr;
}

void FrmMain::LoadShowTree() {
    // Menu visibility is refreshed first, so the menus and the tree agree on which commands
    // IsShown allows.
    SetMenuVisibility();
    tvTreeView->clear();
    auto* root = new QTreeWidgetItem(tvTreeView, {QString::fromStdString(ctx_.settings.ProductName)});
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    root->setIcon(0, MakeIcon(ToolIcon::Radio));
    for (const Command& c : MainCommands()) {
        if (!c.node || !IsShown(c.shown, ctx_)) continue;
        // A node's text comes from its text key when it has one, and from the literal text
        // otherwise.
        auto* n = new QTreeWidgetItem(root, {c.nodeTextKey ? T(c.nodeTextKey) : QString::fromLatin1(c.nodeText)});
        n->setData(0, Qt::UserRole, QString::fromLatin1(c.node));
        // The command name in UserRole + 1 is what tvTreeView_NodeClick looks up.
        n->setData(0, Qt::UserRole + 1, QString::fromLatin1(c.name));
        n->setIcon(0, MakeIcon(c.icon));
    }
    root->setExpanded(true);
}

bool FrmMain::TreeKey(QKeyEvent* e) {
    // Enter and Space open a node as a click does, so every dialog is a key away.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Space) return false;
    // Returns true, and so uses up the key, even when there is no current item;
    // tvTreeView_NodeClick then returns at once.
    tvTreeView_NodeClick(tvTreeView->currentItem());
    return true;
}

void FrmMain::tvTreeView_NodeClick(QTreeWidgetItem* n) {
    if (!n) return;
    const Command* c = FindCommand(n->data(0, Qt::UserRole + 1).toString());
    // Nothing runs when the stored name finds no command, or when open edits cannot be taken.
    if (!c || !TakeOpenEdits()) return;
    Text2->hide();
    c->run(*this);
}

void FrmMain::ShowGrid(int index) {
    // The find bar belongs to the channel grid.
    if (index == 2 && listCommands_) listCommands_->CloseFind();
    // Any index other than 2 shows the channel grid.
    gridArea->setCurrentWidget(index == 2 ? MSFlexGrid2 : MSFlexGrid0);
}

void FrmMain::SetTitle() {
    // Unsaved changes are marked after the file name, as desktop editors do.
    const QString file =
        QString::fromStdString(ctx_.doc.FileName()) + (ctx_.doc.IsModified() ? QStringLiteral("*") : QString());
    setWindowTitle(MainTitle(ctx_.settings, T(txt::kTitleFileLabel), file));
    // This keeps the file panel of the status bar in step with the title.
    UpdateStatus();
}

void FrmMain::SizeControls(int x) {
    const int w = imgSplitter->width();
    // Both sides keep at least kMinTreeWidth. The outer max keeps the clamp's bounds ordered when
    // the splitter is narrower than twice that width.
    x = std::clamp(x, kMinTreeWidth, std::max(kMinTreeWidth, w - kMinTreeWidth));
    // The grid side gets what remains after the tree and the handle, never less than 0.
    imgSplitter->setSizes({x, std::max(0, w - x - imgSplitter->handleWidth())});
}

void FrmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Narrower sizes are pushed back to the minimum width.
    if (width() < kMinWindowWidth) resize(kMinWindowWidth, height());
    // Dragging the splitter stops at half the window's width.
    tvTreeView->setMaximumWidth(std::max(kMinTreeWidth, width() / 2));
}

void FrmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The tree's width as designed, or wider when its texts need it (a language with
        // longer words); SizeControls keeps it within the window.
        tvTreeView->resizeColumnToContents(0);
        // The column's width plus the frame on both sides plus 8 pixels of room.
        const int needed = tvTreeView->columnWidth(0) + 2 * tvTreeView->frameWidth() + 8;
        // At least 2700 twips in pixels, and at most half the window.
        SizeControls(std::min(std::max(2700 / kTwipsPerPixel, needed), width() / 2));
        // Only now is the frame known: the whole window, frame included, goes on the screen.
        if (!isMaximized() && screen()) {
            const QRect available = screen()->availableGeometry();
            const QRect frame = frameGeometry();
            if (!available.contains(frame)) {
                // These margins lie between the frame and the client area. The frame is fitted to
                // the screen, then shrunk by the margins, because setGeometry takes the client
                // rectangle.
                const QMargins margins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                                       frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
                setGeometry(FitPlacement(frame, available, QSize(kMinWindowWidth, 200)) - margins);
            }
        }
    }
}

// The size is clamped first and then the position. For example, with 1920 pixels available from 0
// and a wanted width of 400 at left 1800, the left edge becomes 1919+1-400 = 1520. Taking
// min(minimum, available) keeps the clamp bounds ordered on screens smaller than the minimum.
QRect FitPlacement(const QRect& wanted, const QRect& available, const QSize& minimum) {
    QRect r = wanted;
    r.setWidth(std::clamp(r.width(), std::min(minimum.width(), available.width()), available.width()));
    r.setHeight(std::clamp(r.height(), std::min(minimum.height(), available.height()), available.height()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
    return r;
}

void FrmMain::LoadPlacement() {
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    s.beginGroup(QStringLiteral("Settings"));
    // Qt's own record: the frame included, on the screen it was on (moved onto one that is
    // there). The first show then keeps the frame on the screen.
    if (restoreGeometry(s.value(QStringLiteral("MainGeometry")).toByteArray())) return;
    // Stored numbers are twips and are divided back into pixels; a missing or non-numeric value
    // gives nullopt.
    auto stored = [&s](const char* key) -> std::optional<qint64> {
        bool ok = false;
        const qint64 v = s.value(QLatin1String(key)).toLongLong(&ok);
        return ok ? std::optional<qint64>(v / kTwipsPerPixel) : std::nullopt;
    };
    const auto left = stored("MainLeft"), top = stored("MainTop"), width = stored("MainWidth"),
               height = stored("MainHeight");
    // Far-off or huge stored values stay numbers here; only the clamped rectangle is used.
    auto narrow = [](qint64 v) { return static_cast<int>(std::clamp<qint64>(v, -1000000, 1000000)); };
    const QRect wanted(narrow(left.value_or(0)), narrow(top.value_or(0)), narrow(width.value_or(0)),
                       narrow(height.value_or(0)));
    // The screen under the wanted centre is used, else the primary screen, else an assumed
    // 1024x768 area.
    QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A missing left or top alone does not count as a first start; it becomes 0 and is fitted.
    if (!width || !height) {
        // First start: the whole working area, the status bar above the panel.
        setGeometry(available);
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // MainLeft and MainTop are where the frame was (pos()): move() puts the frame there.
    const QRect fitted = FitPlacement(wanted, available, QSize(kMinWindowWidth, 200));
    resize(fitted.size());
    move(fitted.topLeft());
}

// A minimized window saves nothing. Qt's geometry record comes first, and LoadPlacement falls back
// to the numbers only when restoreGeometry fails. Left and top come from pos(), the frame, while
// width and height come from the client geometry.
void FrmMain::SavePlacement() {
    if (isMinimized()) return;
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    s.beginGroup(QStringLiteral("Settings"));
    s.setValue(QStringLiteral("MainGeometry"), saveGeometry());
    const QRect g = geometry();
    s.setValue(QStringLiteral("MainLeft"), QString::number(pos().x() * kTwipsPerPixel));
    s.setValue(QStringLiteral("MainTop"), QString::number(pos().y() * kTwipsPerPixel));
    s.setValue(QStringLiteral("MainWidth"), QString::number(g.width() * kTwipsPerPixel));
    s.setValue(QStringLiteral("MainHeight"), QString::number(g.height() * kTwipsPerPixel));
}

void FrmMain::closeEvent(QCloseEvent* e) {
    // Unsaved work is never dropped without a question: Cancel, or a save that did not
    // happen, keeps the window open.
    if (radio_->Busy() || !TakeOpenEdits() || !OfferToSaveBeforeExit(FileEnv())) {
        e->ignore();
        return;
    }
    // The other windows go first, the last opened first.
    const auto tops = QApplication::topLevelWidgets();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->close();
    // The placement is saved before the exit hook runs, while the window is still whole.
    SavePlacement();
    if (ctx_.onExit) ctx_.onExit();
    e->accept();
}

// After a language change, the Qt texts, menus, the line panel, the tree's node texts, the grids
// and the list commands' texts are all redone.
void FrmMain::Form_ReLoad() {
    UseQtTranslations(ctx_.settings.LanguageId);
    ApplyTexts();
    UpdateLineStatus();
    LoadShowTree();
    ShowListByData();
    listCommands_->ApplyTexts();
}

void FrmMain::OnDocumentChanged(ChangeScope scope) {
    switch (scope.kind) {
        case ChangeScope::ChannelRow: ReShowGrid(0, scope.row); break;
        case ChangeScope::AllChannelRows: ReShowChannelRows(); break;
        case ChangeScope::FmRow: ReShowGrid(2, scope.row); break;
        // File state redraws nothing here, but it still updates the title and the Undo/Redo items
        // below.
        case ChangeScope::FileState: break;
        case ChangeScope::Everything:
            LoadShowTree();
            ShowListByData();
            break;
    }
    // This runs for every scope, including FileState.
    listCommands_->AfterChange();
    SetTitle();  // the unsaved-work mark follows every change
    UpdateUndoActions();
}

void FrmMain::Undo() { ctx_.doc.Undo(); }
void FrmMain::Redo() { ctx_.doc.Redo(); }

// Triggered after the check state has toggled, so the toolbar follows the item's new state.
void FrmMain::ToggleToolBar() { tbToolBar->setVisible(Action(QStringLiteral("MnuViewToolBar"))->isChecked()); }
void FrmMain::ToggleStatusBar() { sbStatusBar->setVisible(Action(QStringLiteral("MnuViewStatusBar"))->isChecked()); }

// ---- Safe writes, recent files, dropped files ----

namespace {
// Length of the recent-file list; older entries are dropped.
constexpr int kRecentFiles = 8;

// The Program menu's check items for reading and writing, each kept in the user settings.
struct SafeWriteOption {
    const char* action;
    const char* setting;
    // A pointer to the UiContext flag that the item and the setting mirror.
    bool UiContext::*value;
};
constexpr SafeWriteOption kSafeWriteOptions[] = {
    {"MnuProVerify", "Settings/VerifyAfterWrite", &UiContext::verifyAfterWrite},
    {"MnuProBackup", "Settings/BackupBeforeWrite", &UiContext::backupBeforeWrite},
    {"MnuProChangesOnly", "Settings/WriteChangesOnly", &UiContext::writeChangesOnly},
    {"MnuProCheckReads", "Settings/CheckReads", &UiContext::checkReads},
};
}  // namespace

void FrmMain::LoadSafeWrite() {
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    for (const SafeWriteOption& o : kSafeWriteOptions) {
        // When no value is stored, the flag keeps its current value in ctx_.
        ctx_.*o.value = s.value(QLatin1String(o.setting), ctx_.*o.value).toBool();
        Action(QLatin1String(o.action))->setChecked(ctx_.*o.value);
    }
    // A backup folder already set in ctx_ is kept; otherwise one under the user's data location is
    // used.
    if (ctx_.backupDir.isEmpty())
        ctx_.backupDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/PQ_604ZND/backups");
    // Fills the recent-file menu at startup.
    UpdateRecentMenu();
}

// Whichever item was clicked, all four flags and settings are rewritten from the items' checked
// states.
void FrmMain::ToggleSafeWrite() {
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    for (const SafeWriteOption& o : kSafeWriteOptions) {
        ctx_.*o.value = Action(QLatin1String(o.action))->isChecked();
        s.setValue(QLatin1String(o.setting), ctx_.*o.value);
    }
}

void FrmMain::OpenBackupFolder() {
    // The folder is created first so there is something to open.
    QDir().mkpath(ctx_.backupDir);
    // A showFolder hook, when set, replaces the desktop service.
    const bool shown = ctx_.showFolder ? ctx_.showFolder(ctx_.backupDir)
                                       : QDesktopServices::openUrl(QUrl::fromLocalFile(ctx_.backupDir));
    // Without a file manager the user still learns where the backups are.
    if (!shown)
        ctx_.prompt.Message(T(txt::kBackupFolderNoOpener).arg(QDir::toNativeSeparators(ctx_.backupDir)).toStdString(),
                            Icon::Information);
}

void FrmMain::SaveSerialTrace() {
    if (!ctx_.trace || ctx_.trace->Empty()) {
        ctx_.prompt.Message(T(txt::kSerialTraceEmpty).toStdString(), Icon::Information);
        return;
    }
    // The suggested name sits in the home folder and carries a yyyyMMdd-HHmmss timestamp.
    const QString initial = QDir(QDir::homePath()).filePath(
        QStringLiteral("serial-trace-%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    const auto chosen = ctx_.prompt.SaveFileName(T(txt::kSerialTraceFileType).toStdString() + " (*.txt)|*.txt",
                                                 initial.toStdString());
    if (!chosen) return;
    const std::string text = ctx_.trace->Text();
    std::string failure;
    const QString file = QDir::toNativeSeparators(QString::fromStdString(*chosen));
    // The failure text from the write is added under the message on its own line.
    if (!WriteFileAtomically(*chosen, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &failure)) {
        ctx_.prompt.Message(T(txt::kSerialTraceFailed).arg(file).toStdString() + "\n" + failure, Icon::Critical);
        return;
    }
    // The message stays for 10000 ms, that is 10 seconds.
    sbStatusBar->showMessage(T(txt::kSerialTraceSaved).arg(file), 10000);
}

void FrmMain::OpenManual() {
    QFile file(ctx_.manualFile);
    // An unset path and a file that cannot be opened give the same warning, which names the path.
    if (ctx_.manualFile.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ctx_.prompt.Message(T(txt::kManualMissing).arg(QDir::toNativeSeparators(ctx_.manualFile)).toStdString(),
                            Icon::Warning);
        return;
    }
    FrmManual dialog(ctx_, QString::fromUtf8(file.readAll()), this);
    dialog.exec();
}

// Newest first, as AddRecent keeps it.
QStringList FrmMain::RecentFiles() const {
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    return s.value(QStringLiteral("Settings/RecentFiles")).toStringList();
}

void FrmMain::AddRecent() {
    // An untitled document is never added.
    if (ctx_.doc.Untitled()) return;
    const QString file = QFileInfo(QString::fromStdString(ctx_.doc.FileName())).absoluteFilePath();
    QStringList files = RecentFiles();
    // The path is removed and then put in front, so reopening B in [A, B, C] gives [B, A, C]; the
    // list is then cut to kRecentFiles.
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kRecentFiles) files.removeLast();
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    s.setValue(QStringLiteral("Settings/RecentFiles"), files);
    UpdateRecentMenu();
}

void FrmMain::UpdateRecentMenu() {
    QMenu* menu = Menu(QStringLiteral("mnuFileRecent"));
    if (!menu) return;
    menu->clear();
    const QStringList files = RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        // Numbering from &1 gives each entry a keyboard mnemonic. Each handler keeps its own copy
        // of the path.
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(file)));
        connect(a, &QAction::triggered, this, [this, file] { OpenFile(file); });
    }
    // An empty list shows one disabled item instead.
    if (files.isEmpty()) menu->addAction(T(txt::kRecentNone))->setEnabled(false);
}

void FrmMain::OpenFile(const QString& path) {
    if (!TakeOpenEdits()) return;
    // Only a successful open is added to the recent list.
    if (FileOpenPath(FileEnv(), path.toStdString())) AddRecent();
}

namespace {
// The local data files among dropped URLs.
QStringList DroppedDataFiles(const QMimeData* mime) {
    QStringList out;
    if (!mime || !mime->hasUrls()) return out;
    // Only local files ending in .dat, in any case, are kept; other URLs are ignored.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
            out << url.toLocalFile();
    return out;
}
}  // namespace

void FrmMain::dragEnterEvent(QDragEnterEvent* e) {
    // A drag with no .dat file is not accepted, so the drop is refused.
    if (!DroppedDataFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* e) {
    const QStringList files = DroppedDataFiles(e->mimeData());
    if (files.isEmpty()) return;
    e->acceptProposedAction();
    // After the drop has finished: opening asks questions in modal boxes.
    const QString file = files.first();
    QTimer::singleShot(0, this, [this, file] { OpenFile(file); });
}

void FrmMain::MnuSetCom_Click() {
    FrmComSet dlg(ctx_, ctx_.ports, ctx_.storePort, this);
    dlg.exec();
    // The port may have changed in the dialog, so the line panel is named again.
    UpdateLineStatus();
}

// ---- File menu ----

FileMenuEnv FrmMain::FileEnv() { return {ctx_.doc, ctx_.settings, ctx_.prompt, ctx_.texts.section, ctx_.initDir}; }

// Runs after every new configuration: new, initialise and a band change.
void FrmMain::AfterNewConfig() { ClearClipboardFlags(ctx_.clipboard); }

void FrmMain::mnuFileNew_Click() {
    if (FileNew(FileEnv())) AfterNewConfig();
}

void FrmMain::MnuSetInit_Click() {
    if (FileInitialise(FileEnv())) AfterNewConfig();
}

void FrmMain::mnuFileOpen_Click() {
    if (FileOpen(FileEnv())) AddRecent();
}

void FrmMain::mnuFileSave_Click() {
    if (FileSave(FileEnv())) AddRecent();
}

void FrmMain::mnuFileSaveAs_Click() {
    if (FileSaveAs(FileEnv())) AddRecent();
}

void FrmMain::mnuProRead_Click() {
    if (radio_->Busy()) return;
    // Changes the user chose to save but could not must not be overwritten by the read.
    if (!OfferToSave(FileEnv())) return;
    radio_->Read();
}

void FrmMain::MnuProWrite_Click() {
    if (radio_->Busy()) return;
    radio_->Write();
}

void FrmMain::ReadRMGDataFromRadio() {
    if (radio_->Busy()) return;
    radio_->IdentityRead();
}

void FrmMain::MnuSetLanguage_Click() {
    // The dialog calls Form_ReLoad to bring the new language into this window.
    FrmLanguage dlg(ctx_, [this] { Form_ReLoad(); }, this);
    dlg.exec();
}

void FrmMain::MnuModelInfo_Click() {
    FrmModel dlg(ctx_, [this](int band) {
        // Clipboard flags are cleared only when the band change succeeds.
        if (FileChangeBand(FileEnv(), band)) AfterNewConfig();
    }, this);
    dlg.exec();
}

void FrmMain::MnuHelpAbout_Click() {
    FrmAbout dlg(ctx_, this);
    dlg.exec();
}

void FrmMain::MnuEMg_Click() { ReadRMGDataFromRadio(); }
void FrmMain::mnuEditCH_Click() { MSFlexGrid1_DblClick(0); }

}  // namespace pq
