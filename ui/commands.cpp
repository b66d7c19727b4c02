#include "ui/commands.h"

#include "ui/context.h"
#include "ui/frm_main.h"
#include "ui/main_texts.h"

namespace pq {

namespace {

// Opens dialog D over the main window; what it stores reaches the window through the
// document.
template <class D>
void Open(FrmMain& w) {
    w.StoreOpenFmEdit();
    D dialog(w.Context(), &w);
    dialog.exec();
}

// A dialog later work provides.
template <const char* Name>
void Later(FrmMain& w) {
    w.NotAvailableYet(QString::fromLatin1(Name));
}
constexpr char kFrmOption[] = "FrmOption";
constexpr char kFrmDTMF[] = "FrmDTMF";
constexpr char kFrm2Tone[] = "Frm2Tone";
constexpr char kFrm5Tone[] = "Frm5Tone";
constexpr char kFrmScan[] = "FrmScan";
constexpr char kFrmAlert[] = "FrmAlert";
constexpr char kFrmCommuBook[] = "FrmCommuBook";
constexpr char kFrmTestData[] = "FrmTestData";
constexpr char kFrmPrintList[] = "FrmPrintList";

constexpr QKeyCombination kNone{};
constexpr QKeyCombination Ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); }

using M = MenuId;
using S = Shown;
using I = ToolIcon;

// clang-format off
const Command kCommands[] = {
    // name               menu        caption               shortcut       node   node text     icon         shown       run
    {"mnuFileNew",        M::File,    1001,                 Ctrl(Qt::Key_N), nullptr, 0, nullptr, I::NewFile,  S::Always,  [](FrmMain& w) { w.mnuFileNew_Click(); }},
    {"mnuFileOpen",       M::File,    1002,                 Ctrl(Qt::Key_O), nullptr, 0, nullptr, I::OpenFile, S::Always,  [](FrmMain& w) { w.mnuFileOpen_Click(); }},
    {"mnuFileSave",       M::File,    1003,                 Ctrl(Qt::Key_S), nullptr, 0, nullptr, I::SaveFile, S::Always,  [](FrmMain& w) { w.mnuFileSave_Click(); }},
    {"mnuFileSaveAs",     M::File,    1004,                 kNone,  nullptr, 0, nullptr,        I::SaveFile,  S::Always,  [](FrmMain& w) { w.mnuFileSaveAs_Click(); }},
    {"mnuFileBar0",       M::File,    0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"mnuFilePrint",      M::File,    1005,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  Later<kFrmPrintList>},
    {"mnuFileBar1",       M::File,    0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"mnuFileExit",       M::File,    1006,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.close(); }},

    {"MnuModelInfo",      M::Model,   1061,                 kNone,  nullptr, 0, nullptr,        I::Radio,     S::Always,  [](FrmMain& w) { w.MnuModelInfo_Click(); }},

    {"mnuEditUndo",       M::Edit,    kTextUndo,            Ctrl(Qt::Key_Z), nullptr, 0, nullptr, I::Settings, S::Always, [](FrmMain& w) { w.Undo(); }},
    {"mnuEditRedo",       M::Edit,    kTextRedo,            Ctrl(Qt::Key_Y), nullptr, 0, nullptr, I::Settings, S::Always, [](FrmMain& w) { w.Redo(); }, false, QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
    {"mnuEditBar0",       M::Edit,    0,                    kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  nullptr},
    {"nodeChannels",      M::None,    0,                    kNone,  "N1",  0,    "CH",          I::Channels,  S::Always,  [](FrmMain& w) { w.ShowGrid(0); }},
    {"nodeFm",            M::None,    0,                    kNone,  "N3",  0,    "Radio",       I::Channels,  S::FmAllowed, [](FrmMain& w) { w.ShowGrid(2); }},
    {"mnuEditCH",         M::Edit,    1011,                 kNone,  nullptr, 0, nullptr,        I::Channels,  S::Always,  [](FrmMain& w) { w.mnuEditCH_Click(); }},
    {"MnuViewSetMode",    M::Edit,    1021,                 kNone,  "N4",  5021, nullptr,       I::Settings,  S::Always,  Later<kFrmOption>},
    {"MnuViewRadio",      M::Edit,    1022,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Never,   [](FrmMain&) {}},
    {"MnuViewDTMF",       M::Edit,    1023,                 kNone,  "N5",  5023, nullptr,       I::Settings,  S::Dtmf,    Later<kFrmDTMF>},
    {"MnuView2Tone",      M::Edit,    1024,                 kNone,  "N6",  5024, nullptr,       I::Settings,  S::TwoTone, Later<kFrm2Tone>},
    {"MnuView5Tone",      M::Edit,    1025,                 kNone,  "N7",  5025, nullptr,       I::Settings,  S::FiveTone, Later<kFrm5Tone>},
    {"MnuViewScan",       M::Edit,    2401,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Never,   Later<kFrmScan>},
    {"MnuViewAlert",      M::Edit,    2601,                 kNone,  "N11", 2600, nullptr,       I::Settings,  S::Always,  Later<kFrmAlert>},
    {"MnuCommBook",       M::Edit,    1804,                 kNone,  "N8",  5804, nullptr,       I::Settings,  S::Always,  Later<kFrmCommuBook>},
    {"MnuEMg",            M::Edit,    1028,                 kNone,  "N9",  5028, nullptr,       I::Radio,     S::Always,  [](FrmMain& w) { w.MnuEMg_Click(); }},
    {"mnuTestData",       M::Edit,    8001,                 kNone,  "N14", 8000, nullptr,       I::Settings,  S::TestData, Later<kFrmTestData>},

    {"MnuSetCom",         M::Settings, 1031,                kNone,  nullptr, 0, nullptr,        I::CommPort,  S::Always,  [](FrmMain& w) { w.MnuSetCom_Click(); }},
    {"MnuSetLanguage",    M::Settings, 1032,                kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.MnuSetLanguage_Click(); }},
    {"MnuSetInit",        M::Settings, 1033,                kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.MnuSetInit_Click(); }},

    {"mnuProRead",        M::Program, 1041,                 kNone,  nullptr, 0, nullptr,        I::CommRead,  S::Always,  [](FrmMain& w) { w.mnuProRead_Click(); }},
    {"MnuProWrite",       M::Program, 1042,                 kNone,  nullptr, 0, nullptr,        I::CommWrite, S::Always,  [](FrmMain& w) { w.MnuProWrite_Click(); }},

    {"MnuViewToolBar",    M::View,    1026,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleToolBar(); }, true},
    {"MnuViewStatusBar",  M::View,    1027,                 kNone,  nullptr, 0, nullptr,        I::Settings,  S::Always,  [](FrmMain& w) { w.ToggleStatusBar(); }, true},

    {"MnuHelpContent",    M::Help,    1051,                 kNone,  nullptr, 0, nullptr,        I::About,     S::Never,   [](FrmMain&) {}},
    {"MnuHelpAbout",      M::Help,    1052,                 kNone,  nullptr, 0, nullptr,        I::About,     S::Always,  [](FrmMain& w) { w.MnuHelpAbout_Click(); }},
};
// clang-format on

constexpr ToolRow kToolbar[] = {
    {"TNewFile", "mnuFileNew", 1001},   {"TOpenFile", "mnuFileOpen", 1002}, {"TSaveFile", "mnuFileSave", 1003},
    {nullptr, nullptr, 0},              {"TCommRead", "mnuProRead", 1041},  {"TCommPort", "MnuSetCom", 0},
    {"TCommWrite", "MnuProWrite", 1042}, {nullptr, nullptr, 0},             {"TAbout", "MnuHelpAbout", 1052},
};

constexpr MenuRow kMenus[] = {
    {M::File, "mnuFile", 1000},     {M::Model, "MnuModel", 1060}, {M::Edit, "mnuEdit", 1010},
    {M::Settings, "MnuSet", 1030},  {M::Program, "mnuPro", 1040}, {M::View, "MnuView", 1020},
    {M::Help, "MnuHelp", 1050},
};

}  // namespace

std::span<const Command> MainCommands() { return kCommands; }
std::span<const ToolRow> ToolbarCommands() { return kToolbar; }
std::span<const MenuRow> MainMenus() { return kMenus; }

bool IsShown(Shown shown, const UiContext& ctx) {
    switch (shown) {
        case Shown::Always: return true;
        case Shown::Never: return false;
        case Shown::Dtmf: return ctx.flags.Dtmf != 0;
        case Shown::TwoTone: return ctx.flags.TwoTone != 0;
        case Shown::FiveTone: return ctx.flags.FiveTone != 0;
        case Shown::TestData: return ctx.settings.TestDataMode;
        case Shown::FmAllowed: return ctx.doc.Working().Record.Options.FmAllowTxRx != 0;
    }
    return false;
}

}  // namespace pq
