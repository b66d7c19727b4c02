#pragma once
// The program's main window: toolbar, navigation tree, channel and FM grids beside it,
// status bar, and every command of the menus.
#include <QMainWindow>
#include <QPointer>

#include "ui/context.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pq {

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(UiContext& ctx, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Re-applies the language texts, rebuilds the tree and redraws the grids.
    void Form_ReLoad();
    void LoadShowTree();
    void SizeControls(int x);
    void SetTitle();

    // Menus (captions are language keys, kept in the "tag" property).
    QMenu *mnuFile, *MnuModel, *mnuEdit, *MnuSet, *mnuPro, *MnuView, *MnuHelp;
    QAction *mnuFileNew, *mnuFileOpen, *mnuFileSave, *mnuFileSaveAs, *mnuFilePrint, *mnuFileExit;
    QAction* MnuModelInfo;
    QAction *mnuEditCH, *MnuViewSetMode, *MnuViewRadio, *MnuViewDTMF, *MnuView2Tone, *MnuView5Tone, *MnuViewScan,
        *MnuViewAlert, *MnuCommBook, *MnuEMg, *mnuTestData;
    QAction *MnuSetCom, *MnuSetLanguage, *MnuSetInit;
    QAction *mnuProRead, *MnuProWrite;
    QAction *MnuViewToolBar, *MnuViewStatusBar;
    QAction *MnuHelpContent, *MnuHelpAbout;

    QToolBar* tbToolBar;
    QTreeWidget* tvTreeView;
    QSplitter* imgSplitter;
    QStackedWidget* gridArea;
    QTableView* MSFlexGrid0;  // channels
    QTableView* MSFlexGrid2;  // FM list
    QStatusBar* sbStatusBar;

public slots:
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuProRead_Click();
    void MnuProWrite_Click();
    void MnuSetCom_Click();
    void MnuSetLanguage_Click();
    void MnuSetInit_Click();
    void MnuModelInfo_Click();
    void MnuHelpAbout_Click();
    void MnuEMg_Click();
    void MnuViewAlert_Click();
    void mnuTestData_Click();
    void mnuEditCH_Click();

signals:
    // A dialog that later work provides was asked for (its name, e.g. "FrmOption").
    void notAvailable(const QString& dialog);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void ApplyTexts();
    void SetMenuVisibility();
    void LoadPlacement();
    void SavePlacement();
    void ShowGrid(int index);
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    void NotAvailableYet(const QString& dialog);
    QAction* Item(QMenu* menu, const char* name, int key, void (FrmMain::*slot)() = nullptr);

    UiContext& ctx_;
    bool loaded_ = false;
};

// The window title rule.
QString MainTitle(const AppSettings& s, const QString& text2012, const QString& fileName);

}  // namespace pq
