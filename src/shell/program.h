#pragma once
// From process start to process end.

#include <QString>

class MainWindow;

// Creates the main window, runs the start-up sequence, shows the window,
// opens `startFile` (the file named on the command line; see OpenStartFile)
// and returns once the window has been closed. Returns the process's exit
// code.
int RunProgram(const QString& startFile = QString());

// Makes SIGTERM, SIGHUP and the session manager's end of the session run
// the window's EndAtTheSystemsRequest from the event loop, for as long as
// `window` lives.
void EndWhenTheSystemAsks(MainWindow& window);
