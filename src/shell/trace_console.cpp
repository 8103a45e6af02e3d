/*
 * Shows trace lines in a separate read-only window created on demand. Installing only sets the
 * sink; the first line it receives creates the window, and later lines are appended. The sink and
 * the window's close callback refer to the console, so it must outlive both.
 */
#include "shell/trace_console.h"

#include <QCloseEvent>
#include <QFontDatabase>

#include "platform/text_codec.h"

namespace {

class ConsoleWindow : public QPlainTextEdit {
  public:
    explicit ConsoleWindow(std::function<void()> onClose) : onClose_(std::move(onClose)) {
        setWindowTitle(QStringLiteral("Tagwisp Trace"));
        setReadOnly(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Beyond 200000 lines the oldest are dropped, which bounds the memory of a long trace.
        setMaximumBlockCount(200000);
        setAttribute(Qt::WA_ShowWithoutActivating);
        resize(640, 400);
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (onClose_) onClose_();
    }

  private:
    std::function<void()> onClose_;
};

void WriteToConsole(TraceConsole& console, const std::string& line) {
    if (!console.window) {
        // closedByUser is looked up at closing time, so clearing it also affects a window already
        // open.
        console.window = new ConsoleWindow([&console] {
            if (console.closedByUser) console.closedByUser();
        });
        console.window->setAttribute(Qt::WA_DeleteOnClose);
        console.window->show();
    }
    QString text = FromUtf8(line);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    console.window->appendPlainText(text);
}

}  // namespace

void InstallTraceConsole(TraceConsole& console, Trace& trace, std::function<void()> closedByUser) {
    TRACE_ENTRY();
    console.closedByUser = std::move(closedByUser);
    trace.sink = [&console](const std::string& line) { WriteToConsole(console, line); };
}

void RemoveTraceConsole(TraceConsole& console, Trace& trace) {
    TRACE_ENTRY();
    // The sink goes first, so a line traced during the removal cannot open a new window.
    trace.sink = {};
    console.closedByUser = {};
    CloseTraceConsole(console);
}

void CloseTraceConsole(TraceConsole& console) {
    TRACE_ENTRY();
    if (console.window) {
        QPlainTextEdit* window = console.window;
        // Cleared before the deferred deletion, so the next line opens a new window instead of
        // going to the hidden one. Hiding sends no close event, so closedByUser does not run.
        console.window = nullptr;
        window->hide();
        window->deleteLater();
    }
}

bool TraceConsoleOpen(const TraceConsole& console) {
    TRACE_ENTRY();
    return !console.window.isNull();
}

QString TraceConsoleText(const TraceConsole& console) {
    TRACE_ENTRY();
    return console.window ? console.window->toPlainText() : QString();
}

void ClearTraceConsole(TraceConsole& console, EngineHost& host) {
    TRACE_ENTRY();
    if (console.window) console.window->clear();
    host.Pause(500);
}
