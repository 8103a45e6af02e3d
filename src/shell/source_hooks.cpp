// Kept apart from the main window's own headers: the text box menu's header
// names the focus notification code as the command table does.
#include "shell/source_hooks.h"

#include "platform/trace.h"
#include "source/import_text.h"
#include "source/text_box.h"
#include "source/text_box_menu.h"

void ConfigureSourceTextBox(QPlainTextEdit* box) {
    TRACE_ENTRY();
    ConfigureTextBox(box);
}

void HookSourceTextBox(QPlainTextEdit* box, QWidget* owner,
                       std::function<void(int id, int code)> trigger) {
    TRACE_ENTRY();
    InstallTextBoxHandling(box, BuildTextBoxMenu(owner), std::move(trigger));
}

bool RunSourceTextCommand(Engine& engine, QPlainTextEdit* box, QWidget* owner, int id, int code) {
    TRACE_ENTRY();
    return RunTextBoxCommand(engine, box, owner, id, code);
}

std::string SourceTextBytes(const QPlainTextEdit* box) {
    TRACE_ENTRY();
    return TextBoxBytes(box);
}

void SetSourceTextBytes(QPlainTextEdit* box, std::string_view bytes) {
    TRACE_ENTRY();
    SetTextBoxBytes(box, bytes);
}

bool DragBringsFile(const QMimeData* data) {
    TRACE_ENTRY();
    return DropCarriesFile(data);
}

void DropIntoSourceTextBox(QPlainTextEdit* box, const QMimeData* data) {
    TRACE_ENTRY();
    ImportDroppedFiles(box, data);
}
