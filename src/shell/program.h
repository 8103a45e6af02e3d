#pragma once
// From process start to process end.

// Creates the main window, runs the start-up sequence, shows the window and
// returns once it has been closed. Returns the process's exit code.
int RunProgram();
