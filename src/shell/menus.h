#pragma once
// The toolbar's eight popup menus and the mask list submenu, the labels that
// show current values, and the check marks, radio marks and pressed buttons
// that mirror the settings. The menus are built once from the tables of
// command_table.h and kept for the life of the window.
//
// Typical use by the main window (keep one MenuState for the window's life; the
// toolbar refers to it by address, so it must not move once built):
//   menus.legend = CreateColorLegend(window, &engine.analysis.GradientTable, trigger);
//   PaintColorSwatches(menus.legend, engine.doc->Settings);
//   BuildToolbar(menus, window, trigger);
//   menus.fillMaskList = ...;  // fills the mask list before the Patterns popup opens
//   BuildMainMenus(menus, window, trigger);
//   SyncMenuChecks(menus, engine);
//   RefreshMenuLabels(menus, engine);

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <functional>
#include <map>

#include "shell/command_table.h"
#include "shell/swatches.h"

struct Engine;

struct MenuState {
    QWidget* window = nullptr;  // owner of the popups
    QToolBar* toolbar = nullptr;
    std::map<int, QAction*> buttons;               // toolbar buttons by command id
    std::map<int, QToolButton*> buttonWidgets;     // the same buttons as widgets
    std::array<QMenu*, kPopupMenuCount> popups{};  // indexed by PopupMenu
    std::map<int, QAction*> items;                 // popup items by command id, separators left out
    // Rebuilds the mask list submenu; runs before the Patterns popup opens from
    // its button's arrow. Each item's QAction::data() holds its command id
    // (1000 to 1100): choosing the item sends that id through the trigger, so
    // the filler connects nothing itself.
    std::function<void(QMenu* maskList)> fillMaskList;
    // Fills the "Recent Clouds" submenu as it opens; its items' data hold the
    // ids kCmdRecentCloudFirst onwards, sent through the trigger.
    std::function<void(QMenu* recent)> fillRecentClouds;
    // Underlines the menus' letters in the toolbar's labels, or hides the
    // lines again; set by BuildToolbar.
    std::function<void(bool show)> showLetters;
    ColorLegend legend;
};

QMenu* Popup(const MenuState& menus, PopupMenu which);
// The popup item or the toolbar button of a command id; nullptr when none.
QAction* MenuItemAction(const MenuState& menus, int id);
QAction* ToolbarAction(const MenuState& menus, int id);

// Creates the mask list submenu, then the Help, Colors, Settings, Patterns,
// Font, Words, Image and Save popups in that order, each item plain, enabled and
// unchecked, and hangs each popup on its toolbar button's arrow. Choosing an item
// calls `trigger` with its id and code 0; closing a popup without a choice sends
// nothing. An item with a keyboard shortcut shows the key in the menu's shortcut
// column (its text is the label, a tab and the key: "Cloud Settings\tCtrl+S");
// the item itself registers no key.
void BuildMainMenus(MenuState& menus, QWidget* window, const CommandTrigger& trigger);

// Rewrites the ten value labels from the current settings; items keep their
// position, id and mark.
void RefreshMenuLabels(MenuState& menus, const Engine& engine);

// Sets the pressed state of the Image, Words and Lock buttons (all three
// enabled), every check mark and both radio groups from the settings, then shows
// the colour legend only while the Gradient scheme is chosen. A radio group whose
// setting holds none of its values leaves every item of it unchecked.
void SyncMenuChecks(MenuState& menus, const Engine& engine);

// After a single switch flipped its flag: sets that item's check mark and, for
// the Words, Image and Lock buttons, their pressed state, by the same rule as
// SyncMenuChecks. `id` may be the item's or the button's id.
void SyncSwitchMark(MenuState& menus, const Engine& engine, int id);

// Opens the popup of a dropdown button with its top-left corner at the button's
// bottom-left corner and returns when it closes; the chosen item arrives through
// the trigger. For the Patterns button the mask list is rebuilt first.
void ShowDropdownMenu(MenuState& menus, int buttonId);
// The toolbar's menus from the keyboard (F10, Alt, Alt and a menu's letter),
// as a menu bar: the popup of dropdown button `firstButtonId` (the first
// one's for any other id) opens with its first item selected, and Left and
// Right (Right also on a submenu's plain item) close it and open the
// neighbouring one's, round the ends. F10 or Alt alone closes the menus.
// The menus' letters show underlined meanwhile. Returns when a popup closes
// otherwise.
void BrowseToolbarMenus(MenuState& menus, int firstButtonId = 0);
