#pragma once
// The text box's own right-click menu, which replaces the platform's, its
// commands, the caret placed at the start when the box gains the focus, and
// the words file "temp/words.txt" that keeps one copy of the text.
//
// Wiring by the main window:
//   ConfigureTextBox(box);
//   QMenu* menu = BuildTextBoxMenu(window);
//   InstallTextBoxHandling(box, menu, trigger);
// and in its command dispatch:
//   if (RunTextBoxCommand(engine, box, window, id, code)) return;

#include <QString>
#include <functional>

#include "source/text_box_commands.h"

class QMenu;
class QPlainTextEdit;
class QWidget;
struct Engine;

// The menu, owned by `owner`; each item's QAction::data() holds its command id.
QMenu* BuildTextBoxMenu(QWidget* owner);

// Opens `menu` at the point of every context-menu request on the box (mouse or
// keyboard) in place of the box's own menu, and sends the chosen item's id with
// code 0 through `trigger`. Sends 501 with kTextBoxFocusCode when the box gains
// the focus. The box's cut, copy and paste keys go through the operations of
// text_box.h.
void InstallTextBoxHandling(QPlainTextEdit* box, QMenu* menu,
                            std::function<void(int id, int code)> trigger);

// Runs the text box commands 700 to 707, 602 (the hint text of a new cloud),
// 648 and 649, and the focus
// notification of 501; `owner` owns the file dialog of 705. Returns false for
// any other id. None of them creates the cloud again.
bool RunTextBoxCommand(Engine& engine, QPlainTextEdit* box, QWidget* owner, int id, int code);

QString WordsFilePath();

// Writes the box's text and CR LF to the words file, replacing it. Failures
// are silent.
void SaveWords(QPlainTextEdit* box);

// Makes the words file's bytes the box's text; beeps when there is no words
// file. A file that cannot be read leaves the box empty.
void RestoreWords(Engine& engine, QPlainTextEdit* box);
