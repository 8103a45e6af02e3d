#pragma once
// The toolbar 504 across the top of the main window, and the program's icons.

#include <QIcon>
#include <string_view>

#include "shell/command_table.h"
#include "shell/menus.h"

// An icon resource of the program by its name ("AAA", "XCREATE", ...), drawn
// sharp at 24 x 24 and 48 x 48 (the application icon at more sizes). An unknown
// name gives a null icon.
QIcon ProgramIcon(std::string_view name);

// Creates toolbar 504 as a child of `window` with the fifteen positions in
// order: flat buttons with their labels under the icons, a separate arrow part
// on the dropdown buttons, and Words, Image and Lock as check buttons. A click on
// a button calls `trigger` with its id; a press on an arrow runs
// ShowDropdownMenu. Buttons a narrow window leaves out are items of the
// toolbar's » menu. The toolbar keeps itself docked at the top of `window`, as
// wide as its client area. Popups built earlier by BuildMainMenus are attached;
// ones built later attach themselves.
QToolBar* BuildToolbar(MenuState& menus, QWidget* window, const CommandTrigger& trigger);
