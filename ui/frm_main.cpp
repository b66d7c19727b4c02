#include "ui/frm_main.h"

#include "ui/kit/form_texts.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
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

#include "app/gui/settings_dialogs.h"
#include "app/start_sequence.h"
#include "codec/chains.h"
#include "lang/builtin_texts.h"
#include "storage/config_file.h"
#include "link/gui/frm_com_set.h"
#include "link/gui/frm_emg.h"
#include "ui/radio_commands.h"
#include "ui/icons.h"

namespace pq {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kMinTreeWidth = 30 / kTwipsPerPixel + 2;
constexpr int kMinWindowWidth = 3000 / kTwipsPerPixel;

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

}  // namespace

QString MainTitle(const AppSettings& s, const QString& text2012, const QString& fileName) {
    return QStringLiteral("PQ_604ZND[%1:%2][%3:%4]")
        .arg(QString::fromStdString(s.ProductName), QString::fromStdString(s.BandName), text2012, fileName);
}

FrmMain::FrmMain(UiContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmMain"));
    BuildMenus();
    BuildToolBar();

    auto* background = new Background(this);
    auto* layout = new QVBoxLayout(background);
    layout->setContentsMargins(0, 0, 0, 0);
    imgSplitter = new QSplitter(Qt::Horizontal, background);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setHandleWidth(5);
    imgSplitter->setChildrenCollapsible(false);
    tvTreeView = new QTreeWidget(imgSplitter);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setMinimumWidth(kMinTreeWidth);
    gridArea = new QStackedWidget(imgSplitter);
    MSFlexGrid0 = new QTableView(gridArea);
    MSFlexGrid0->setObjectName(QStringLiteral("MSFlexGrid1_0"));
    MSFlexGrid2 = new QTableView(gridArea);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid1_2"));
    gridArea->addWidget(MSFlexGrid0);
    gridArea->addWidget(MSFlexGrid2);
    imgSplitter->setStretchFactor(0, 0);
    imgSplitter->setStretchFactor(1, 1);
    layout->addWidget(imgSplitter);
    setCentralWidget(background);

    sbStatusBar = new QStatusBar(this);
    setStatusBar(sbStatusBar);

    connect(tvTreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tvTreeView_NodeClick(n); });

    // Loading.
    SetMenuVisibility();
    ApplyTexts();
    MnuViewToolBar->setChecked(true);
    MnuViewStatusBar->setChecked(true);
    LoadPlacement();
    SetupGrids();
    radio_ = std::make_unique<RadioCommands>(ctx_, this, RadioCommands::Hooks{
        [this] { LoadShowTree(); },
        [this] {
            // The configuration read is a new, untitled one that counts as unmodified.
            AfterRadioRead(ctx_.doc, ctx_.settings);
            ShowListByData();
        },
        [this] {
            FrmEMG dlg(ctx_.settings, ctx_.fromAnsi ? ctx_.fromAnsi : [](const std::string& b) { return QString::fromLatin1(b); }, this);
            dlg.ShowByData(ctx_.identity);
            dlg.exec();
        }});
    LoadShowTree();
    ShowListByData();
    loaded_ = true;
}

FrmMain::~FrmMain() = default;

QAction* FrmMain::Item(QMenu* menu, const char* name, int key, void (FrmMain::*slot)()) {
    auto* a = menu->addAction(QString::number(key));
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("tag", key);
    if (slot) connect(a, &QAction::triggered, this, slot);
    return a;
}

void FrmMain::BuildMenus() {
    auto menu = [this](const char* name, int key) {
        auto* m = menuBar()->addMenu(QString::number(key));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setProperty("tag", key);
        return m;
    };
    auto later = [this](QAction* a, const char* dialog) {
        connect(a, &QAction::triggered, this, [this, dialog] { NotAvailableYet(QString::fromLatin1(dialog)); });
    };

    mnuFile = menu("mnuFile", 1000);
    mnuFileNew = Item(mnuFile, "mnuFileNew", 1001, &FrmMain::mnuFileNew_Click);
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = Item(mnuFile, "mnuFileOpen", 1002, &FrmMain::mnuFileOpen_Click);
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = Item(mnuFile, "mnuFileSave", 1003, &FrmMain::mnuFileSave_Click);
    mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = Item(mnuFile, "mnuFileSaveAs", 1004, &FrmMain::mnuFileSaveAs_Click);
    mnuFile->addSeparator();
    mnuFilePrint = Item(mnuFile, "mnuFilePrint", 1005);
    later(mnuFilePrint, "FrmPrintList");
    mnuFile->addSeparator();
    mnuFileExit = Item(mnuFile, "mnuFileExit", 1006);
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    MnuModel = menu("MnuModel", 1060);
    MnuModelInfo = Item(MnuModel, "MnuModelInfo", 1061, &FrmMain::MnuModelInfo_Click);

    mnuEdit = menu("mnuEdit", 1010);
    mnuEditCH = Item(mnuEdit, "mnuEditCH", 1011, &FrmMain::mnuEditCH_Click);
    MnuViewSetMode = Item(mnuEdit, "MnuViewSetMode", 1021);
    later(MnuViewSetMode, "FrmOption");
    MnuViewRadio = Item(mnuEdit, "MnuViewRadio", 1022);
    MnuViewDTMF = Item(mnuEdit, "MnuViewDTMF", 1023);
    later(MnuViewDTMF, "FrmDTMF");
    MnuView2Tone = Item(mnuEdit, "MnuView2Tone", 1024);
    later(MnuView2Tone, "Frm2Tone");
    MnuView5Tone = Item(mnuEdit, "MnuView5Tone", 1025);
    later(MnuView5Tone, "Frm5Tone");
    MnuViewScan = Item(mnuEdit, "MnuViewScan", 2401);
    later(MnuViewScan, "FrmScan");
    MnuViewAlert = Item(mnuEdit, "MnuViewAlert", 2601, &FrmMain::MnuViewAlert_Click);
    MnuCommBook = Item(mnuEdit, "MnuCommBook", 1804);
    later(MnuCommBook, "FrmCommuBook");
    MnuEMg = Item(mnuEdit, "MnuEMg", 1028, &FrmMain::MnuEMg_Click);
    mnuTestData = Item(mnuEdit, "mnuTestData", 8001, &FrmMain::mnuTestData_Click);

    MnuSet = menu("MnuSet", 1030);
    MnuSetCom = Item(MnuSet, "MnuSetCom", 1031, &FrmMain::MnuSetCom_Click);
    MnuSetLanguage = Item(MnuSet, "MnuSetLanguage", 1032, &FrmMain::MnuSetLanguage_Click);
    MnuSetInit = Item(MnuSet, "MnuSetInit", 1033, &FrmMain::MnuSetInit_Click);

    mnuPro = menu("mnuPro", 1040);
    mnuProRead = Item(mnuPro, "mnuProRead", 1041, &FrmMain::mnuProRead_Click);
    MnuProWrite = Item(mnuPro, "MnuProWrite", 1042, &FrmMain::MnuProWrite_Click);

    MnuView = menu("MnuView", 1020);
    MnuViewToolBar = Item(MnuView, "MnuViewToolBar", 1026);
    MnuViewToolBar->setCheckable(true);
    MnuViewStatusBar = Item(MnuView, "MnuViewStatusBar", 1027);
    MnuViewStatusBar->setCheckable(true);
    connect(MnuViewToolBar, &QAction::toggled, this, [this](bool on) { tbToolBar->setVisible(on); });
    connect(MnuViewStatusBar, &QAction::toggled, this, [this](bool on) { sbStatusBar->setVisible(on); });

    MnuHelp = menu("MnuHelp", 1050);
    MnuHelpContent = Item(MnuHelp, "MnuHelpContent", 1051);
    MnuHelpAbout = Item(MnuHelp, "MnuHelpAbout", 1052, &FrmMain::MnuHelpAbout_Click);

    // Never shown.
    MnuViewRadio->setVisible(false);
    MnuViewScan->setVisible(false);
    MnuHelpContent->setVisible(false);
}

void FrmMain::BuildToolBar() {
    tbToolBar = addToolBar(QStringLiteral("tbToolBar"));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setIconSize(QSize(24, 24));
    tbToolBar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    auto button = [this](const char* key, ToolIcon icon, int tipKey, void (FrmMain::*slot)()) {
        auto* a = tbToolBar->addAction(MakeIcon(icon), QString());
        a->setObjectName(QString::fromLatin1(key));
        a->setProperty("toolTipKey", tipKey);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    button("TNewFile", ToolIcon::NewFile, 1001, &FrmMain::mnuFileNew_Click);
    button("TOpenFile", ToolIcon::OpenFile, 1002, &FrmMain::mnuFileOpen_Click);
    button("TSaveFile", ToolIcon::SaveFile, 1003, &FrmMain::mnuFileSave_Click);
    tbToolBar->addSeparator();
    button("TCommRead", ToolIcon::CommRead, 1041, &FrmMain::mnuProRead_Click);
    button("TCommPort", ToolIcon::CommPort, 0, &FrmMain::MnuSetCom_Click);
    button("TCommWrite", ToolIcon::CommWrite, 1042, &FrmMain::MnuProWrite_Click);
    tbToolBar->addSeparator();
    button("TAbout", ToolIcon::About, 1052, &FrmMain::MnuHelpAbout_Click);
}

void FrmMain::SetMenuVisibility() {
    mnuTestData->setVisible(ctx_.settings.TestDataMode);
    MnuView5Tone->setVisible(ctx_.flags.FiveTone != 0);
    MnuView2Tone->setVisible(ctx_.flags.TwoTone != 0);
    MnuViewDTMF->setVisible(ctx_.flags.Dtmf != 0);
}

void FrmMain::ApplyTexts() {
    // Menu items keep their key in "tag" and toolbar buttons theirs in "toolTipKey", the
    // properties the shared text application reads, so a language change finds them again.
    if (ctx_.text) ApplyFormTexts(*this, ctx_.text);
}

void FrmMain::LoadShowTree() {
    SetMenuVisibility();
    tvTreeView->clear();
    auto* root = new QTreeWidgetItem(tvTreeView, {QString::fromStdString(ctx_.settings.ProductName)});
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    root->setIcon(0, MakeIcon(ToolIcon::Radio));
    auto node = [root](const char* key, const QString& text, ToolIcon icon) {
        auto* n = new QTreeWidgetItem(root, {text});
        n->setData(0, Qt::UserRole, QString::fromLatin1(key));
        n->setIcon(0, MakeIcon(icon));
    };
    node("N1", QStringLiteral("CH"), ToolIcon::Channels);
    if (ctx_.doc.Working.Record.Options.FmAllowTxRx != 0) node("N3", QStringLiteral("Radio"), ToolIcon::Channels);
    node("N4", T(5021), ToolIcon::Settings);
    if (ctx_.flags.Dtmf) node("N5", T(5023), ToolIcon::Settings);
    if (ctx_.flags.TwoTone) node("N6", T(5024), ToolIcon::Settings);
    if (ctx_.flags.FiveTone) node("N7", T(5025), ToolIcon::Settings);
    node("N11", T(2600), ToolIcon::Settings);
    node("N8", T(5804), ToolIcon::Settings);
    node("N9", T(5028), ToolIcon::Radio);
    if (ctx_.settings.TestDataMode) node("N14", T(8000), ToolIcon::Settings);
    root->setExpanded(true);
}

void FrmMain::tvTreeView_NodeClick(QTreeWidgetItem* n) {
    if (!n) return;
    const QString key = n->data(0, Qt::UserRole).toString();
    Text2->hide();
    if (key == QLatin1String("N1")) ShowGrid(0);
    else if (key == QLatin1String("N3")) ShowGrid(2);
    else if (key == QLatin1String("N4")) NotAvailableYet(QStringLiteral("FrmOption"));
    else if (key == QLatin1String("N5")) NotAvailableYet(QStringLiteral("FrmDTMF"));
    else if (key == QLatin1String("N6")) NotAvailableYet(QStringLiteral("Frm2Tone"));
    else if (key == QLatin1String("N7")) NotAvailableYet(QStringLiteral("Frm5Tone"));
    else if (key == QLatin1String("N10")) NotAvailableYet(QStringLiteral("FrmScan"));
    else if (key == QLatin1String("N11")) MnuViewAlert_Click();
    else if (key == QLatin1String("N8")) NotAvailableYet(QStringLiteral("FrmCommuBook"));
    else if (key == QLatin1String("N9")) MnuEMg_Click();
    else if (key == QLatin1String("N14")) mnuTestData_Click();
}

void FrmMain::ShowGrid(int index) { gridArea->setCurrentWidget(index == 2 ? MSFlexGrid2 : MSFlexGrid0); }

void FrmMain::SetTitle() {
    setWindowTitle(MainTitle(ctx_.settings, T(2012), QString::fromStdString(ctx_.doc.FileName)));
}

void FrmMain::SizeControls(int x) {
    const int w = imgSplitter->width();
    x = std::clamp(x, kMinTreeWidth, std::max(kMinTreeWidth, w - kMinTreeWidth));
    imgSplitter->setSizes({x, std::max(0, w - x - imgSplitter->handleWidth())});
}

void FrmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (width() < kMinWindowWidth) resize(kMinWindowWidth, height());
}

void FrmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        SizeControls(2700 / kTwipsPerPixel);  // the tree's width as designed
    }
}

void FrmMain::LoadPlacement() {
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    s.beginGroup(QStringLiteral("Settings"));
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    const int left = s.value(QStringLiteral("MainLeft"), 0).toInt() / kTwipsPerPixel;
    const int top = s.value(QStringLiteral("MainTop"), 0).toInt() / kTwipsPerPixel;
    const int width = s.value(QStringLiteral("MainWidth"), screen.width() * kTwipsPerPixel).toInt() / kTwipsPerPixel;
    const int height = s.value(QStringLiteral("MainHeight"), screen.height() * kTwipsPerPixel).toInt() / kTwipsPerPixel;
    move(left, top);
    resize(std::max(width, kMinWindowWidth), std::max(height, 200));
}

void FrmMain::SavePlacement() {
    if (isMinimized()) return;
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    s.beginGroup(QStringLiteral("Settings"));
    const QRect g = geometry();
    s.setValue(QStringLiteral("MainLeft"), QString::number(pos().x() * kTwipsPerPixel));
    s.setValue(QStringLiteral("MainTop"), QString::number(pos().y() * kTwipsPerPixel));
    s.setValue(QStringLiteral("MainWidth"), QString::number(g.width() * kTwipsPerPixel));
    s.setValue(QStringLiteral("MainHeight"), QString::number(g.height() * kTwipsPerPixel));
}

void FrmMain::closeEvent(QCloseEvent* e) {
    // The other windows go first, the last opened first.
    const auto tops = QApplication::topLevelWidgets();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (*it != this && (*it)->isVisible()) (*it)->close();
    SavePlacement();
    if (ctx_.onExit) ctx_.onExit();
    e->accept();
}

void FrmMain::Form_ReLoad() {
    ApplyTexts();
    LoadShowTree();
    ShowListByData();
}

void FrmMain::NotAvailableYet(const QString& dialog) {
    emit notAvailable(dialog);
    const int lang = ctx_.settings.LanguageId;
    ctx_.prompt.Message((UiText(lang, "This function is not available yet.", "此功能尚未提供。") + QStringLiteral(" (%1)").arg(dialog)).toStdString(),
                        Icon::Information);
}

void FrmMain::MnuSetCom_Click() {
    FrmComSet dlg(ctx_.settings, ctx_.ports, [this](int k) { return T(k); }, ctx_.storePort, this);
    dlg.exec();
}

// ---- File menu ----


FileMenuEnv FrmMain::FileEnv() { return {ctx_.doc, ctx_.settings, ctx_.prompt, ctx_.sectionText, ctx_.initDir}; }

void FrmMain::NewConfig(NewConfigSource source) {
    NewConfiguration(ctx_.doc, ctx_.settings, ctx_.initDir, source);
    AfterNewConfig();
}

void FrmMain::AfterNewConfig() {
    ClearClipboardFlags(ctx_.clipboard);
    ShowListByData();
}

void FrmMain::mnuFileNew_Click() {
    StoreOpenFmEdit();
    if (FileNew(FileEnv())) AfterNewConfig();
    else SetTitle();
}

void FrmMain::MnuSetInit_Click() {
    StoreOpenFmEdit();
    if (FileInitialise(FileEnv())) AfterNewConfig();
    else SetTitle();
}

void FrmMain::mnuFileOpen_Click() {
    StoreOpenFmEdit();
    if (FileOpen(FileEnv())) ShowListByData();
    else SetTitle();
}

void FrmMain::mnuFileSave_Click() {
    FileSave(FileEnv());
    SetTitle();
}

void FrmMain::mnuFileSaveAs_Click() {
    FileSaveAs(FileEnv());
    SetTitle();
}

void FrmMain::mnuProRead_Click() {
    if (radio_->Busy()) return;
    StoreOpenFmEdit();
    // Changes the user chose to save but could not must not be overwritten by the read.
    if (!OfferToSave(FileEnv())) {
        SetTitle();
        return;
    }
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
    FrmLanguage dlg(ctx_.settings, [this](int k) { return T(k); }, [this] { Form_ReLoad(); }, this);
    dlg.exec();
}

void FrmMain::MnuModelInfo_Click() {
    FrmModel dlg(ctx_.settings, ctx_.prompt, [this](int k) { return T(k); }, [this] {
        StoreOpenFmEdit();
        NewConfig(NewConfigSource::FileNew);
    }, this);
    dlg.exec();
}

void FrmMain::MnuHelpAbout_Click() {
    FrmAbout dlg(ctx_.settings, ctx_.prompt, [this](int k) { return T(k); }, this);
    dlg.exec();
}

void FrmMain::MnuEMg_Click() { ReadRMGDataFromRadio(); }
void FrmMain::MnuViewAlert_Click() { NotAvailableYet(QStringLiteral("FrmAlert")); }
void FrmMain::mnuTestData_Click() { NotAvailableYet(QStringLiteral("FrmTestData")); }
void FrmMain::mnuEditCH_Click() { NotAvailableYet(QStringLiteral("FrmCHEdit")); }

}  // namespace pq
