#pragma once
// The toolbar 504 across the top of the main window, and the program's icons.

#include <QIcon>
#include <string_view>

#include "shell/command_table.h"
#include "shell/menus.h"

// An icon resource of the program by its name ("AAA", "XCREATE", ...), drawn
// sharp at the toolbar's 24 x 24 on screens of ratio 1, 1.25, 1.5, 2 and 3
// (the application icon at more sizes). An unknown name gives a null icon.
QIcon ProgramIcon(std::string_view name);

// Creates toolbar 504 as a child of `window` with the fifteen positions in
// order: flat buttons with their labels under the icons, a separate arrow part
// on the dropdown buttons, and Words, Image and Lock as check buttons. A click on
// a button calls `trigger` with its id; a press on an arrow runs
// ShowDropdownMenu. Buttons a narrow window leaves out are items of the
// toolbar's » menu. The toolbar keeps itself docked at the top of `window`, as
// wide as its client area. Popups built earlier by BuildMainMenus are attached;
// ones built later attach themselves. A dropdown button with a menu letter
// (MenuLetters) sends kCmdToolbarMenus with its own id as the code for Alt
// and that letter.
QToolBar* BuildToolbar(MenuState& menus, QWidget* window, const CommandTrigger& trigger);

// Underlines the menus' letters in the button labels, or hides the lines again.
void ShowMenuLetters(MenuState& menus, bool show);
