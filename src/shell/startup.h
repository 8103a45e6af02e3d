#pragma once
// From process start to process end: the entry procedure, the start-up
// sequence and the close sequence of the main window.

#include <QString>

class MainWindow;

// Creates the main window, runs the start-up sequence, shows the window and
// returns once it has been closed. Returns the process's exit code.
int RunProgram(const QString& startFile = QString());

// The file named on the command line, once the window shows: a ".twc" file
// opens as Open opens it; any other file is imported into the text box as
// the import command does. A file that cannot be read leaves the text box
// as it was and says so.
void OpenStartFile(MainWindow& window, const QString& path);

// The start-up sequence, run once before the window is first shown: work
// folders, exclusion list, shortcut keys, the text box's menu hook, settings
// "get", the session, then everything derived from the settings, the random
// seed, and a Create when the current cloud is the default cloud name.
void StartUp(MainWindow& window);

// The close sequence, run once: settings "save", then the session (a failure
// shows "Error saving session!" and the close goes on), then the text box gets
// its own menu back. Every open box is then closed and the program ends.
void CloseDown(MainWindow& window);

// The close sequence when the system asks the program to end (SIGTERM,
// SIGHUP, the session manager's end of the session): every open box closes
// as cancelled, the close sequence runs without a question (a failed session
// save goes to standard error), the window goes and the program ends. Runs
// the close sequence at most once.
void EndAtTheSystemsRequest(MainWindow& window);

// Makes SIGTERM, SIGHUP and the session manager's end of the session run
// EndAtTheSystemsRequest from the event loop, for as long as `window` lives.
void EndWhenTheSystemAsks(MainWindow& window);
