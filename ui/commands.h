#pragma once
// The main window's commands, one row each: the menu item, its shortcut, its tree node and
// toolbar button, when it shows, and what it does. Menus, tree and toolbar are built from
// this table, so a dialog is opened from one place: adding a dialog is adding its row.
#include <QKeySequence>
#include <span>

#include "ui/icons.h"

namespace pq {

class FrmMain;
struct UiContext;

enum class MenuId { None, File, Model, Edit, Settings, Program, View, Help };

// When a row's menu item and tree node show.
enum class Shown { Always, Never, Dtmf, TwoTone, FiveTone, TestData, FmAllowed };

struct Command {
    const char* name;            // the menu item's object name
    MenuId menu;                 // MenuId::None: no menu item
    int captionKey;              // menu caption; with a null `run`: 0 a separator, else a submenu the window fills
    QKeyCombination shortcut;    // none: QKeyCombination()
    const char* node;            // tree node key, or nullptr
    int nodeTextKey;             // the node's text ...
    const char* nodeText;        // ... or this literal text when the key is 0
    ToolIcon icon;               // tree and toolbar picture
    Shown shown;
    // Runs after the main window has taken any edit still open in a grid (FrmMain::RunCommand).
    void (*run)(FrmMain&);
    bool checkable = false;      // a view toggle
    QKeyCombination altShortcut{};
};

// In menu order; tree nodes are added in this order too.
std::span<const Command> MainCommands();

// The toolbar in order: button key, the command it runs and its tooltip key; a row with a
// null key is a separator.
struct ToolRow {
    const char* key;
    const char* command;
    int toolTipKey;
};
std::span<const ToolRow> ToolbarCommands();

// The menus: object name and caption key, in menu bar order.
struct MenuRow {
    MenuId id;
    const char* name;
    int captionKey;
};
std::span<const MenuRow> MainMenus();

// Whether a row shows now.
bool IsShown(Shown shown, const UiContext& ctx);

}  // namespace pq
