#pragma once
// The text box's own right-click menu, which replaces the platform's, its
// commands, the caret placed at the start when the box gains the focus, and
// the words file "temp/words.txt" that keeps one copy of the text.
//
// Wiring by the main window:
//   ConfigureTextBox(box);
//   QMenu* menu = BuildTextBoxMenu(window);
//   InstallTextBoxHandling(box, menu, trigger);
// and its command router sends 501 and the id of every command of
// TextBoxCommands() to RunTextBoxCommand.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <span>

#include "platform/widgets/file_dialogs.h"
#include "source/text_box_commands.h"

class QMenu;
class QPlainTextEdit;
class QWidget;
struct Engine;

// One command of the text box: its menu item, the box's own key for it and
// what it does, either to the box alone (`onBox`) or with the engine (`run`).
struct TextBoxCommand {
    int id;                         // kTextBoxSeparator for a separator
    const char* label;              // the menu's label; nullptr for a separator
    QKeySequence::StandardKey key;  // QKeySequence::UnknownKey: the box keeps its own
    void (*onBox)(QPlainTextEdit* box);
    void (*run)(Engine& engine, QPlainTextEdit* box, const FileDialogOwner& owner);
    // The command may put a new text in place of the whole text, which the
    // box's own undo cannot take back.
    bool replacesText = false;
};

// The text box's commands in menu order, separators included. The menu, the
// key handling and RunTextBoxCommand all read this table; the window's router
// registers its ids.
std::span<const TextBoxCommand> TextBoxCommands();

// The menu, owned by `owner`; each item's QAction::data() holds its command id.
QMenu* BuildTextBoxMenu(QWidget* owner);

// Opens `menu` at the point of every context-menu request on the box (mouse or
// keyboard) in place of the box's own menu, and sends the chosen item's id with
// code 0 through `trigger`. Sends 501 with kTextBoxFocusCode when the box gains
// the focus. The box's cut, copy and paste keys go through the operations of
// text_box.h.
void InstallTextBoxHandling(QPlainTextEdit* box, QMenu* menu,
                            std::function<void(int id, int code)> trigger);

// Runs the commands of TextBoxCommands() (700 to 707, 602 (the hint text of a
// new cloud), 648 and 649) and the focus notification of 501; `owner` owns
// the file dialog of 705. Returns false for any other id. None of them
// creates the cloud again.
bool RunTextBoxCommand(Engine& engine, QPlainTextEdit* box, const FileDialogOwner& owner, int id,
                       int code);

QString WordsFilePath();

// Writes the box's text and CR LF to the words file, replacing it. Failures
// are silent.
void SaveWords(QPlainTextEdit* box);

// Makes the words file's bytes the box's text; beeps when there is no words
// file. A file that cannot be read leaves the box empty.
void RestoreWords(Engine& engine, QPlainTextEdit* box);
