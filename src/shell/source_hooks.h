#pragma once
// The main window's hand-over to the source text box: its set-up, its own
// menu, its commands and the files dropped on the window.

#include <QMimeData>
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <string_view>

struct Engine;

// Lines that do not wrap.
void ConfigureSourceTextBox(QPlainTextEdit* box);
// The text box's own menu in place of the platform's, and the focus
// notification (command 501) through `trigger`.
void HookSourceTextBox(QPlainTextEdit* box, QWidget* owner,
                       std::function<void(int id, int code)> trigger);
// Runs a text box command (700 to 707, 602, 648, 649 and the notification of
// 501); false for any other id.
bool RunSourceTextCommand(Engine& engine, QPlainTextEdit* box, QWidget* owner, int id, int code);

// The text box's text as 8-bit text with CR LF between lines, and the text box
// filled from such text.
std::string SourceTextBytes(const QPlainTextEdit* box);
void SetSourceTextBytes(QPlainTextEdit* box, std::string_view bytes);

// Whether a drag brings a file the window takes, and the drop of it.
bool DragBringsFile(const QMimeData* data);
void DropIntoSourceTextBox(QPlainTextEdit* box, const QMimeData* data);
