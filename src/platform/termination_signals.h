#pragma once
// The signals that ask the program to end (SIGTERM from a logout, a shutdown
// or `kill`; SIGHUP when the terminal or the session goes away), brought into
// the event loop. The signal handler only writes the signal's number into a
// pipe; what the program does about it runs later on the user-interface
// thread, where Qt may be used.

#include <QObject>
#include <functional>

// From now on SIGTERM and SIGHUP no longer end the process at once: each one
// received makes `ended` run with the signal's number, from the event loop of
// the thread that called this, for as long as `owner` lives; then they end
// the process again. Returns false when the signals could not be caught.
bool CatchTerminationSignals(QObject* owner, std::function<void(int signal)> ended);
