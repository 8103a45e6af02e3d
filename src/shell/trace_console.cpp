/*
 * Shows trace lines in a window that is created on demand. The sink passes each line to
 * WriteToConsole, which opens the window if there is none and appends the text. The window and the
 * close callback live in one static ConsoleState shared by all functions here.
 */
#include "shell/trace_console.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

class ConsoleWindow : public QPlainTextEdit {
  public:
    explicit ConsoleWindow(std::function<void()> onClose) : onClose_(std::move(onClose)) {
        setWindowTitle(QStringLiteral("Tagwisp Trace"));
        setReadOnly(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Beyond this number of lines the oldest are dropped from the top, which bounds the memory
        // a long trace takes.
        setMaximumBlockCount(200000);
        // Keeps the keyboard focus where it was when a trace line opens the window.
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

struct ConsoleState {
    // Becomes null by itself when Qt deletes the closed window, so the next line creates a new
    // one.
    QPointer<ConsoleWindow> window;
    std::function<void()> closedByUser;
};

ConsoleState& Console() {
    static ConsoleState state;
    return state;
}

void WriteToConsole(const std::string& line) {
    ConsoleState& c = Console();
    if (!c.window) {
        // The callback is looked up at the moment of closing, so a later install or removal takes
        // effect on an open window.
        c.window = new ConsoleWindow([] {
            if (Console().closedByUser) Console().closedByUser();
        });
        c.window->setAttribute(Qt::WA_DeleteOnClose);
        c.window->show();
    }
    QString text = FromUtf8(line);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.window->appendPlainText(text);
}

}  // namespace

void InstallTraceConsole(std::function<void()> closedByUser) {
    TRACE_ENTRY();
    Console().closedByUser = std::move(closedByUser);
    SetTraceSink(WriteToConsole);
}

void RemoveTraceConsole() {
    TRACE_ENTRY();
    // Disconnected first, so that the trace entry of CloseTraceConsole cannot open a new window.
    SetTraceSink({});
    Console().closedByUser = {};
    CloseTraceConsole();
}

void CloseTraceConsole() {
    TRACE_ENTRY();
    ConsoleState& c = Console();
    if (c.window) {
        ConsoleWindow* window = c.window;
        c.window = nullptr;
        // Hidden rather than closed: close() would reach closeEvent and report a close by the
        // user.
        window->hide();
        window->deleteLater();
    }
}

bool TraceConsoleOpen() {
    TRACE_ENTRY();
    return !Console().window.isNull();
}

QString TraceConsoleText() {
    TRACE_ENTRY();
    return Console().window ? Console().window->toPlainText() : QString();
}

void ClearTraceConsole(EngineHost& host) {
    TRACE_ENTRY();
    if (Console().window) Console().window->clear();
    host.Pause(500);
}
