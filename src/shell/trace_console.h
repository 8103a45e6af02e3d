#pragma once
// The trace console: a separate window of the program holding a read-only
// view of the trace lines. It appears with the first trace line written after
// it was installed or closed, and goes away when tracing is switched off.

#include <QString>
#include <functional>

#include "platform/host.h"

// Connects the trace sink to the console. `closedByUser` runs when the user
// closes the console window with its close box (the program then treats
// tracing as switched off).
void InstallTraceConsole(std::function<void()> closedByUser);
// Disconnects the sink and removes the console window (the main window's end).
void RemoveTraceConsole();

// Removes the console window; the next trace line opens a new one, and the
// numbering goes on.
void CloseTraceConsole();
bool TraceConsoleOpen();
// The console's text, one trace line per line (empty without a console).
QString TraceConsoleText();

// Blanks the console and then waits half a second, also when there is no
// console.
void ClearTraceConsole(EngineHost& host);
