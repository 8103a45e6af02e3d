#pragma once
// Text from files: a text file chosen in a dialog, and a file dropped onto the
// main window. Either replaces the text box's whole text with the file's bytes
// as 8-bit code-page text, a zero byte shown as a blank; nothing is cleaned
// and the cloud is not made again. A file that cannot be read empties the box.

#include <QString>

#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/step_window.h"

class QMimeData;
class QPlainTextEdit;
class QWidget;
struct Engine;

// Reads the whole file under `path` into the box. Returns false (the box then
// empty) when it is no readable plain file. A big file is read beside the
// window with a progress window (StepWindow, shown after `progressAfterMs`);
// its Cancel leaves the box as it was and returns false.
bool ImportFileIntoTextBox(QPlainTextEdit* box, const QString& path,
                           int progressAfterMs = kStepWindowAfterMs);

// "Get Word List From File ...": the open dialog "Open Cloud" owned by
// `owner`, for text files, starting at the current cloud file name. Cancel
// changes nothing.
void ImportTextFile(Engine& engine, QPlainTextEdit* box, const FileDialogOwner& owner);

// Whether a drag brings a local file as its first item; the main window
// accepts only such drags.
bool DropCarriesFile(const QMimeData* data);

// The full path of the first dropped item, or the empty text when it is no
// local file.
QString FirstDroppedFile(const QMimeData* data);

// The target of a shortcut: a symbolic link gives the path it points to; any
// other file gives the empty text.
QString ResolveShortcut(const QString& path);

// The main window's drop: the first dropped file (a name ending in ".lnk"
// followed to its target) becomes the box's text; further items are ignored.
void ImportDroppedFiles(QPlainTextEdit* box, const QMimeData* data);
