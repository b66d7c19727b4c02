#pragma once
// The program's main window: toolbar, navigation tree, channel and FM grids beside it,
// status bar. Menus, toolbar and tree are built from the command table (ui/commands.h);
// the configuration is the document's, and the window redraws what the document says
// changed.
#include <QMainWindow>
#include <QMap>
#include <array>
#include <memory>

#include "storage/document.h"
#include "convert/freq.h"
#include "storage/file_menu.h"
#include "ui/context.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTableView;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pq {

class ChannelFindBar;
class ChannelGridEdit;
class ChannelListCommands;
class GridModel;
struct Command;
class RadioCommands;
struct RunOutcome;

class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(UiContext& ctx, QWidget* parent = nullptr);
    ~FrmMain() override;

    UiContext& Context() { return ctx_; }

    // Re-applies the language texts, rebuilds the tree and redraws the grids.
    void Form_ReLoad();
    void LoadShowTree();
    void SizeControls(int x);
    void SetTitle();
    // Shows grid 0 (channels) or grid 2 (FM list).
    void ShowGrid(int index);

    // Grids.
    void ShowListByData();
    void InitShowListContent();
    void LoadShowList();
    std::array<QString, 10> ChannelRowTexts(const ChannelRecord& ch);
    // The optional columns of row `row` from `ch`, while any is shown.
    void ShowOptionalColumns(int row, const ChannelRecord& ch);
    void ReShowGrid(int grid, int row);
    // Every channel row redrawn, each language text looked up once for all of them.
    void ReShowChannelRows();
    // False when the FM editor's text was refused (the user was told why).
    bool SaveOldGridData(int grid);
    void MSFlexGrid1_DblClick(int grid);
    void MSFlexGrid1_EnterCell(int grid);
    // An edit still open in the FM editor stored into the configuration it was typed for;
    // false when it was refused.
    bool StoreOpenFmEdit();
    // Before any command: the edits still open in the grids' cell editors are stored (or
    // refused with their message), so that the command, and the save question it may ask,
    // sees them. False when one was refused: the command must not go on.
    bool TakeOpenEdits();
    // Runs a row of the command table, open edits taken first.
    void RunCommand(const Command& command);
    int EditChannelNo = 0;
    GridModel* Grid0Model() const { return grid0_; }
    GridModel* Grid2Model() const { return grid2_; }
    // Editing channels in the channel grid (in-place editors, several rows, clipboard).
    ChannelGridEdit& ChannelEditing() const { return *channelEdit_; }
    // The channel grid as a list: sort, insert, delete and close the gap, move, find, fill.
    ChannelListCommands& ListCommands() const { return *listCommands_; }
    ChannelFindBar* FindBar = nullptr;  // over the channel grid, shown by Ctrl+F and Ctrl+G
    KitLineEdit* Text2 = nullptr;  // the FM grid's in-cell editor

    // Starts the identity read; its dialog shows when the read succeeds.
    void ReadRMGDataFromRadio();
    RadioCommands& Radio() { return *radio_; }

    // The menu item, menu or tree node of that name; nullptr when there is none.
    QAction* Action(const QString& name) const { return actions_.value(name); }
    QMenu* Menu(const QString& name) const { return menus_.value(name); }
    QTreeWidgetItem* Node(const QString& key) const;

    // Commands (the command table calls these).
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
    void mnuEditCH_Click();
    void Undo();
    void Redo();
    void ToggleToolBar();
    // Program menu: the verify and backup switches of a write (kept in the user settings).
    void ToggleSafeWrite();
    void OpenBackupFolder();
    // Program > Save Serial Trace: the bytes of the recent sessions to a file of the user's choice.
    void SaveSerialTrace();
    // Help > Manual.
    void OpenManual();
    // Opens a data file (a recent one, a dropped one), asking about unsaved work first.
    void OpenFile(const QString& path);
    QStringList RecentFiles() const;
    void ToggleStatusBar();

    QToolBar* tbToolBar;
    QTreeWidget* tvTreeView;
    QSplitter* imgSplitter;
    QStackedWidget* gridArea;
    QTableView* MSFlexGrid0;  // channels
    QTableView* MSFlexGrid2;  // FM list
    QStatusBar* sbStatusBar;
    // Status bar panels: the file, the band, the line to the radio, the last session.
    QLabel* StatusFile = nullptr;
    QLabel* StatusBand = nullptr;
    QLabel* StatusLine = nullptr;
    QLabel* StatusSession = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildCommands();
    void ApplyTexts();
    void SetMenuVisibility();
    void UpdateUndoActions();
    void BuildStatusBar();
    void LoadSafeWrite();
    void AddRecent();
    void UpdateRecentMenu();
    void UpdateStatus();       // the file and the band
    void UpdateLineStatus();   // the line to the radio
    void ShowSessionOutcome(const RunOutcome& outcome);
    bool TreeKey(QKeyEvent* e);
    void LoadPlacement();
    void SavePlacement();
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    void OnDocumentChanged(ChangeScope scope);
    FileMenuEnv FileEnv();
    void AfterNewConfig();

    void SetupGrids();
    void PlaceFmEditor();
    bool Grid0Key(QKeyEvent* e);
    QString T(int key) const { return ctx_.texts.T(key); }

    UiContext& ctx_;
    bool loaded_ = false;
    bool shownOnce_ = false;
    bool drawing_ = false;
    GridModel* grid0_ = nullptr;
    GridModel* grid2_ = nullptr;
    ChannelGridEdit* channelEdit_ = nullptr;
    ChannelListCommands* listCommands_ = nullptr;
    TextLookup rowText_;  // while many rows are drawn: the texts, each looked up once
    int fmRow_ = 0, fmCol_ = 0;  // the FM cell the editor was last opened on
    QMap<QString, QAction*> actions_;
    QMap<QString, QMenu*> menus_;
    std::unique_ptr<RadioCommands> radio_;
};

// `wanted` moved and shrunk so that it lies inside `available`, keeping at least `minimum`
// where the area allows it.
QRect FitPlacement(const QRect& wanted, const QRect& available, const QSize& minimum);

// The window title rule.
QString MainTitle(const AppSettings& s, const QString& text2012, const QString& fileName);

}  // namespace pq
