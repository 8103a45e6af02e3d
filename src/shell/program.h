#pragma once
// From process start to process end.

class MainWindow;

// Creates the main window, runs the start-up sequence, shows the window and
// returns once it has been closed. Returns the process's exit code.
int RunProgram();

// Makes SIGTERM, SIGHUP and the session manager's end of the session run
// the window's EndAtTheSystemsRequest from the event loop, for as long as
// `window` lives.
void EndWhenTheSystemAsks(MainWindow& window);
