#pragma once
// Command dispatch: every toolbar button, menu item, shortcut key and control
// notification of the main window arrives here as an id and a notification
// code, and runs the action of its row. Ids without a row are ignored.

#include <QString>
#include <string>

class MainWindow;

void DispatchCommand(MainWindow& window, int id, int code);

// The shortcut keys as actions of the main window, active while the window or
// any of its controls has the focus.
void InstallShortcuts(MainWindow& window);

// The user closed the trace console window: tracing is switched off.
void TraceConsoleClosedByUser(MainWindow& window);

// The product's help page address, a configuration value: the environment
// variable TAGWISP_HELP_URL when set, otherwise the help page in "files".
QString HelpPageAddress();

// The value prompts' reading of an answer: TextToNumber of the answer in the
// program's code page.
double AnswerNumber(const QString& answer);
