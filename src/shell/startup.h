#pragma once
// The start-up sequence and the close sequence of the main window.

#include <QString>

struct CommandContext;

// The start-up sequence, run once before the window is first shown: work
// folders, exclusion list, shortcut keys, the text box's menu hook, settings
// "get", the session, then everything derived from the settings, the random
// seed, and a Create when the current cloud is the default cloud name.
// Returns whether it made the cloud.
bool StartUp(CommandContext& context);

// The file named on the command line, once the window shows: a ".twc" file
// opens as Open opens it; any other file is imported into the text box as
// the import command does. A file that cannot be read leaves the text box
// as it was and says so.
void OpenStartFile(CommandContext& context, const QString& path);

// The close sequence: settings "save", then the session (a failure shows
// "Error saving session!" and the close goes on), then the text box gets its
// own menu back. Every open box is then closed. The window runs it once.
void CloseDown(CommandContext& context);
