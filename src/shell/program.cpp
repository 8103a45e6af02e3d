#include "shell/program.h"

#include <QApplication>

#include "platform/trace.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "shell/trace_console.h"

int RunProgram() {
    MainWindow window;
    // The user closing the console switches tracing off, as Ctrl+D does.
    InstallTraceConsole([&window] {
        if (TraceEnabled()) window.DispatchCommand(kCmdTraceToggle, 0);
    });
    window.StartUp();
    window.OnClosed([] { QCoreApplication::exit(0); });
    window.show();
    const int code = QApplication::exec();
    RemoveTraceConsole();
    return code;
}
