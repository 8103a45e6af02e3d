#pragma once
// The main window's command families and their registration with its
// router: value prompts, switches and choices, colours, pictures, the cloud
// file commands, the text box, reports, the mask list, the word commands and
// the rest. Each handler reaches the window's parts through the
// CommandContext it captured.
//
// Adding a command:
//   1. its id in shell/command_table.h, and its item in the menu, toolbar or
//      shortcut table of shell/command_table.cpp (after the existing items,
//      behind a separator);
//   2. its handler: a row {id, Handler} in the family table it belongs to
//      (kCommands in dispatch.cpp for a plain command, with
//      `void Handler(CommandContext& context, int code)`), or a
//      router.Register(id, ...) line in that family's Register function;
//   3. the menus, toolbar and keys then reach it through the router; the
//      shell tests fail for an id of a menu, the toolbar or a shortcut
//      without a handler.

#include <QString>

#include "shell/command_table.h"

class CommandRouter;
class QWidget;
struct CommandContext;

// Registers every command of the main window with `router`. `context` must
// outlive the router's handlers.
void RegisterWindowCommands(CommandRouter& router, CommandContext& context);

// The shortcut keys as actions of `window`, active while the window or any of
// its controls has the focus; each sends its id through `trigger`.
void InstallShortcuts(QWidget* window, const CommandTrigger& trigger);

// The product's help page address, a configuration value: the environment
// variable TAGWISP_HELP_URL when set, otherwise the help page in "files".
QString HelpPageAddress();

// The value prompts' reading of an answer: TextToNumber of the answer in the
// program's code page.
double AnswerNumber(const QString& answer);
