/*
 * Defines the main window's command table, the two smaller tables for the toolbar and the menu
 * bar, and the rule for when a row shows. Each kCommands row gives a menu item, an optional tree
 * node and icon, a visibility rule and a plain function that runs the command. Dialog rows use the
 * Open template, so a dialog needs no function of its own. MainCommands, ToolbarCommands and
 * MainMenus expose the constant tables as spans. IsShown evaluates a row's Shown value against the
 * context's flags, settings and working document. Toolbar rows refer to command rows by object
 * name, and command rows refer to menus by MenuId.
 */
#include "ui/commands.h"

#include "factory/gui/frm_test_data.h"
#include "print/frm_print_list.h"
#include "ui/channel_list_commands.h"
#include "ui/context.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_commu_book.h"
#include "ui/dialogs/frm_csv_import.h"
#include "ui/dialogs/frm_dtmf.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_scan.h"
#include "ui/frm_main.h"
#include "lang/text_keys.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"

namespace pq {

namespace {

// Opens dialog D over the main window; what it stores reaches the window through the
// document.
template <class D>
void Open(FrmMain& w) {
    // D must be constructible from the window's context and a parent pointer and must have exec.
    // The dialog is modal and is destroyed when exec returns, so nothing of it outlives the call.
    D dialog(w.Context(), &w);
    dialog.exec();
}

// The print dialog, which also prints the embedded message last read from the radio.
void OpenPrintList(FrmMain& w) {
    // Unlike Open, this passes the context's identity as a third argument, so the print row needs
    // its own function.
    FrmPrintList dialog(w.Context(), &w, w.Context().identity);
    dialog.exec();
}

// An empty combination means no shortcut. A row such as mnuEditRedo also sets altShortcut,
// Ctrl+Shift+Z, after the checkable flag.
constexpr QKeyCombination kNone{};
// Helpers keep the table rows short: Ctrl(Qt::Key_N) is Ctrl+N, Alt(Qt::Key_Up) is Alt+Up, and
// Key(Qt::Key_F3) is F3 alone.
constexpr QKeyCombination Ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); }
constexpr QKeyCombination Alt(Qt::Key k) { return QKeyCombination(Qt::AltModifier, k); }
constexpr QKeyCombination Key(Qt::Key k) { return QKeyCombination(k); }

using namespace txt;
using M = MenuId;
using S = Shown;
using I = ToolIcon;

// clang-format off
const Command kCommands[] = {
    // name               menu        caption               shortcut       node   node text     icon         shown       run
    {"mnuFileNew",        M::File, kMenuNew,                 Ctrl(Qt::Key_N), nullptr, 0, nullptr, I::NewFile,  S::Always,  [](FrmMain& w) { w.mnuFileNew_Click(); }},
    {"mnuFileOpen",       M::File, kMenuOpen,                 Ctrl(Qt::Key_O), nullptr, 0, nullptr, I::OpenFile, S::Always,  [](FrmMain& w) { w.mnuFileOpen_Click(); }},
    {"mnuFileSave",       M::File, kMenuSave,                 Ctrl(Qt::Key_S), nullptr, 0, nullptr, I::SaveFile, S::Always,  [](FrmMain& w) { w.mnuFileSave_Click(); }},
    {"mnuFileSaveAs",     M::File, kMenuSaveAs,                 kNone,  nullptr, 0, nullptr,        I::SaveFile,  S::Always,  [](FrmMain& w) { w.mnuFileSaveAs_Click(); }},
    {"mnuFileRecent",     M::File, kMenuRecentFiles,     kNone,  nullptr, 0, nullptr,        I::OpenFile,  S::Always,  nullptr},
    {"mnuFileBar0",       M::File, 0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"mnuFileImportCsv",  M::File, kMenuImportChannels,  kNone,  nullptr, 0, nullptr,        I::OpenFile,  S::Always,  [](FrmMain& w) { ImportChannels(w.Context(), &w); }},
    {"mnuFileExportCsv",  M::File, kMenuExportChannels,  kNone,  nullptr, 0, nullptr,        I::SaveFile,  S::Always,  [](FrmMain& w) { ExportChannels(w.Context(), &w); }},
    {"mnuFileBarCsv",     M::File, 0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"mnuFilePrint",      M::File, kMenuPrint,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  OpenPrintList},
    {"mnuFileBar1",       M::File, 0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"mnuFileExit",       M::File, kMenuExit,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.close(); }},

    {"MnuModelInfo",      M::Model, kMenuModelInformation,                 kNone,  nullptr, 0, nullptr,        I::Radio,     S::Always,  [](FrmMain& w) { w.MnuModelInfo_Click(); }},

    {"mnuEditUndo",       M::Edit, kMenuUndo,            Ctrl(Qt::Key_Z), nullptr, 0, nullptr, I::Settings, S::Always, [](FrmMain& w) { w.Undo(); }},
    {"mnuEditRedo",       M::Edit, kMenuRedo,            Ctrl(Qt::Key_Y), nullptr, 0, nullptr, I::Settings, S::Always, [](FrmMain& w) { w.Redo(); }, false, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
    {"mnuEditBar0",       M::Edit, 0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"nodeChannels",      M::None, 0,                    kNone,  "N1",  0,    "CH",          I::Channels,  S::Always,  [](FrmMain& w) { w.ShowGrid(0); }},
    {"nodeFm",            M::None, 0,                    kNone,  "N3",  0,    "Radio",       I::Channels,  S::FmAllowed, [](FrmMain& w) { w.ShowGrid(2); }},
    {"mnuEditCH",         M::Edit, kMenuEditChannel,                 kNone,  nullptr, 0, nullptr,        I::Channels,  S::Always,  [](FrmMain& w) { w.mnuEditCH_Click(); }},
    {"mnuEditInsertCh",   M::Edit, kMenuInsertChannel,   Key(Qt::Key_Insert), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().InsertChannel(); }},
    {"mnuEditRemoveCh",   M::Edit, kMenuRemoveChannels,  Ctrl(Qt::Key_Delete), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().RemoveSelected(); }},
    {"mnuEditMoveUp",     M::Edit, kMenuMoveUp,          Alt(Qt::Key_Up), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().MoveSelected(-1); }},
    {"mnuEditMoveDown",   M::Edit, kMenuMoveDown,        Alt(Qt::Key_Down), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().MoveSelected(+1); }},
    {"mnuEditSort",       M::Edit, kMenuSortChannels,    kNone,  nullptr, 0, nullptr,        I::Channels,  S::Always,  nullptr},
    {"mnuEditFill",       M::Edit, kMenuFillChannels,    kNone,  nullptr, 0, nullptr,        I::Channels,  S::Always,  [](FrmMain& w) { w.ListCommands().OpenFill(); }},
    {"mnuEditFind",       M::Edit, kMenuFind,            Ctrl(Qt::Key_F), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().OpenFind(); }},
    {"mnuEditFindNext",   M::Edit, kMenuFindNext,        Key(Qt::Key_F3), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().FindNext(true); }},
    {"mnuEditFindPrev",   M::Edit, kMenuFindPrevious,    QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().FindNext(false); }},
    {"mnuEditGoTo",       M::Edit, kMenuGoToChannel,     Ctrl(Qt::Key_G), nullptr, 0, nullptr, I::Channels, S::Always, [](FrmMain& w) { w.ListCommands().OpenGoTo(); }},
    {"mnuEditBarList",    M::Edit, 0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"MnuViewSetMode",    M::Edit, kMenuFunctionOptions,                 kNone,  "N4",  kTreeFunctionOptions, nullptr,       I::Settings,  S::Always,  Open<FrmOption>},
    {"MnuViewRadio",      M::Edit, kMenuRadio,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Never,   [](FrmMain&) {}},
    {"MnuViewDTMF",       M::Edit, kMenuDtmf,                 kNone,  "N5",  kTreeDtmf, nullptr,       I::Settings,  S::Dtmf,    Open<FrmDTMF>},
    {"MnuView2Tone",      M::Edit, kMenuTwoTone,                 kNone,  "N6",  kTreeTwoTone, nullptr,       I::Settings,  S::TwoTone, Open<Frm2Tone>},
    {"MnuView5Tone",      M::Edit, kMenuFiveTone,                 kNone,  "N7",  kTreeFiveTone, nullptr,       I::Settings,  S::FiveTone, Open<Frm5Tone>},
    {"MnuViewScan",       M::Edit, kMenuScanSettings,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Never,   Open<FrmScan>},
    {"MnuViewAlert",      M::Edit, kMenuAlertSettings,                 kNone,  "N11", kAlertDialogCaption, nullptr,       I::Settings,  S::Always,  Open<FrmAlert>},
    {"MnuCommBook",       M::Edit, kMenuCommBook,                 kNone,  "N8",  kTreeCommBook, nullptr,       I::Settings,  S::Always,  Open<FrmCommuBook>},
    {"MnuEMg",            M::Edit, kMenuEmbeddedMessage,                 kNone,  "N9",  kTreeEmbeddedMessage, nullptr,       I::Radio,     S::Always,  [](FrmMain& w) { w.MnuEMg_Click(); }},
    {"mnuTestData",       M::Edit, kMenuTestData,                 kNone,  "N14", kTreeTestData, nullptr,       I::Settings,  S::TestData, Open<FrmTestData>},

    {"MnuSetCom",         M::Settings, kMenuSerialPort,                kNone,  nullptr, 0, nullptr,        I::CommPort,  S::Always,  [](FrmMain& w) { w.MnuSetCom_Click(); }},
    {"MnuSetLanguage",    M::Settings, kMenuLanguage,                kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.MnuSetLanguage_Click(); }},
    {"MnuSetInit",        M::Settings, kMenuInitialize,                kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.MnuSetInit_Click(); }},

    {"mnuProRead",        M::Program, kMenuReadFromRadio,                 kNone,  nullptr, 0, nullptr,        I::CommRead,  S::Always,  [](FrmMain& w) { w.mnuProRead_Click(); }},
    {"MnuProWrite",       M::Program, kMenuWriteToRadio,                 kNone,  nullptr, 0, nullptr,        I::CommWrite, S::Always,  [](FrmMain& w) { w.MnuProWrite_Click(); }},
    {"mnuProBar0",        M::Program, 0,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"MnuProVerify",      M::Program, kMenuVerifyAfterWrite, kNone, nullptr, 0, nullptr,     I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleSafeWrite(); }, true},
    {"MnuProBackup",      M::Program, kMenuBackupBeforeWrite, kNone, nullptr, 0, nullptr,    I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleSafeWrite(); }, true},
    {"MnuProChangesOnly", M::Program, kMenuWriteChangesOnly, kNone, nullptr, 0, nullptr,     I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleSafeWrite(); }, true},
    {"MnuProCheckReads",  M::Program, kMenuCheckReads,      kNone, nullptr, 0, nullptr,      I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleSafeWrite(); }, true},
    {"MnuProBackupFolder", M::Program, kMenuOpenBackupFolder, kNone, nullptr, 0, nullptr,    I::OpenFile,  S::Always,  [](FrmMain& w) { w.OpenBackupFolder(); }},
    {"MnuProSaveTrace",   M::Program, kMenuSaveSerialTrace, kNone, nullptr, 0, nullptr,     I::SaveFile,  S::Always,  [](FrmMain& w) { w.SaveSerialTrace(); }},

    {"MnuViewToolBar",    M::View, kMenuToolbar,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleToolBar(); }, true},
    {"MnuViewStatusBar",  M::View, kMenuStatusBar,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleStatusBar(); }, true},
    {"MnuViewColumns",    M::View, kMenuColumns,         kNone,  nullptr, 0, nullptr,        I::Channels,  S::Always,  nullptr},

    {"MnuHelpContent",    M::Help, kMenuHelpContents,                 kNone,  nullptr, 0, nullptr,        I::About,     S::Never,   [](FrmMain&) {}},
    {"MnuHelpManual",     M::Help, kMenuManual,          Qt::Key_F1, nullptr, 0, nullptr,   I::About,     S::Always,  [](FrmMain& w) { w.OpenManual(); }},
    {"MnuHelpAbout",      M::Help, kMenuAbout,                 kNone,  nullptr, 0, nullptr,        I::About,     S::Always,  [](FrmMain& w) { w.MnuHelpAbout_Click(); }},
};
// clang-format on

constexpr ToolRow kToolbar[] = {
    {"TNewFile", "mnuFileNew", kMenuNew},   {"TOpenFile", "mnuFileOpen", kMenuOpen}, {"TSaveFile", "mnuFileSave", kMenuSave},
    {nullptr, nullptr, 0},              {"TCommRead", "mnuProRead", kMenuReadFromRadio},  {"TCommPort", "MnuSetCom", kMenuSerialPort},
    {"TCommWrite", "MnuProWrite", kMenuWriteToRadio}, {nullptr, nullptr, 0},             {"TAbout", "MnuHelpAbout", kMenuAbout},
};

// Menu bar order is File, Model, Edit, Settings, Program, View, Help. Each MenuId but None appears
// once; command rows with M::None, such as nodeChannels and nodeFm, get only a tree node.
constexpr MenuRow kMenus[] = {
    {M::File, "mnuFile", kMenuFile},     {M::Model, "MnuModel", kMenuModel}, {M::Edit, "mnuEdit", kMenuEdit},
    {M::Settings, "MnuSet", kMenuSettings},  {M::Program, "mnuPro", kMenuProgram}, {M::View, "MnuView", kMenuView},
    {M::Help, "MnuHelp", kMenuHelp},
};

}  // namespace

// Spans over static arrays, so they stay valid for the whole run. A row with a null run and
// caption 0 is a separator, such as mnuFileBar0. A null run with a caption is a submenu filled
// elsewhere: mnuEditSort and MnuViewColumns by ChannelListCommands each time they open, and
// mnuFileRecent by the window. The four checkable Program rows all run ToggleSafeWrite.
std::span<const Command> MainCommands() { return kCommands; }
// Nine rows, two of them separators with a null key. The command fields name kCommands rows:
// mnuFileNew, mnuFileOpen and mnuFileSave, then mnuProRead, MnuSetCom and MnuProWrite, then
// MnuHelpAbout.
std::span<const ToolRow> ToolbarCommands() { return kToolbar; }
// Each row's name is the menu's object name and its MenuId ties it to the command rows listed
// under it.
std::span<const MenuRow> MainMenus() { return kMenus; }

// Evaluated on each call, not once at start-up, so a row's visibility follows later changes: the
// tone rows read ctx.flags, TestData reads a user setting, and FmAllowed reads the working
// document.
bool IsShown(Shown shown, const UiContext& ctx) {
    switch (shown) {
        case Shown::Always: return true;
        // Rows with Never, which are MnuViewRadio, MnuViewScan and MnuHelpContent, stay hidden in
        // both menu and tree.
        case Shown::Never: return false;
        // A flag counts as set when it is nonzero.
        case Shown::Dtmf: return ctx.flags.Dtmf != 0;
        case Shown::TwoTone: return ctx.flags.TwoTone != 0;
        case Shown::FiveTone: return ctx.flags.FiveTone != 0;
        // mnuTestData is the only row that uses this; it depends on a user setting rather than on
        // the flags.
        case Shown::TestData: return ctx.settings.TestDataMode;
        // nodeFm, the "Radio" node that shows grid 2, is the only row that uses this, so it
        // follows the working document's options.
        case Shown::FmAllowed: return ctx.doc.Working().Record.Options.FmAllowTxRx != 0;
    }
    // All seven Shown values return above, so this is reached only for a value outside the enum's
    // names.
    return false;
}

}  // namespace pq
