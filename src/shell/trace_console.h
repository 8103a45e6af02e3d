#pragma once
// The trace console of a main window: a separate window holding a read-only
// view of the window's trace lines. It appears with the first trace line
// written after it was installed or closed, and goes away when tracing is
// switched off. Each main window has its own.

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/host.h"
#include "platform/trace.h"

struct TraceConsole {
    QPointer<QPlainTextEdit> window;
    // Runs when the user closes the console window with its close box (the
    // program then treats tracing as switched off).
    std::function<void()> closedByUser;
};

// Makes `console` the sink of `trace`.
void InstallTraceConsole(TraceConsole& console, Trace& trace, std::function<void()> closedByUser);
// Disconnects the sink and removes the console window (the main window's end).
void RemoveTraceConsole(TraceConsole& console, Trace& trace);

// Removes the console window; the next trace line opens a new one, and the
// numbering goes on.
void CloseTraceConsole(TraceConsole& console);
bool TraceConsoleOpen(const TraceConsole& console);
// The console's text, one trace line per line (empty without a console).
QString TraceConsoleText(const TraceConsole& console);

// Blanks the console and then waits half a second, also when there is no
// console.
void ClearTraceConsole(TraceConsole& console, EngineHost& host);
