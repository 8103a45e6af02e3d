/*
 * Keeps one window on the stack for the whole run. Requests from the system to end are hooked up
 * before the start-up sequence, and the event loop is entered only when the window is still open
 * after it.
 */
#include "shell/program.h"

#include <QApplication>
#include <QSessionManager>

#include "platform/termination_signals.h"
#include "platform/trace.h"
#include "shell/main_window.h"
#include "shell/startup.h"

int RunProgram(const QString& startFile) {
    MainWindow window;
    EndWhenTheSystemAsks(window);
    window.StartUp();
    if (window.Closed()) return 0;  // asked to end during the start-up
    // Qt's exit() does nothing before the event loop runs, so a window closed during start-up is
    // caught by the return above.
    window.OnClosed([] { QCoreApplication::exit(0); });
    window.show();
    if (!startFile.isEmpty()) window.OpenStartFile(startFile);
    return QApplication::exec();
}

void EndWhenTheSystemAsks(MainWindow& window) {
    TRACE_ENTRY();
    CatchTerminationSignals(&window, [&window](int) { window.EndAtTheSystemsRequest(); });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.EndAtTheSystemsRequest(); });
}
