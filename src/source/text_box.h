#pragma once
// The source text box (control 501): a QPlainTextEdit made by the main window.
// Its text reaches the rest of the program with CR LF between lines, and comes
// in with CR LF, a bare LF or a bare CR each taken as one line break. Text
// handed in is cut at its first zero character.
//
// Lines do not wrap. So that a text made of one huge line (a log or a data
// dump without breaks) stays quick to show and to edit, a line longer than
// kSoftBreakLength is shown as several rows; the extra row breaks are marked in
// the box and are not part of its text.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

class QPlainTextEdit;

constexpr int kSoftBreakLength = 10000;

// Lines do not wrap but scroll sideways.
void ConfigureTextBox(QPlainTextEdit* box);

// The whole text, CR LF between lines.
QString TextBoxText(const QPlainTextEdit* box);
// The same as UTF-8 (half a surrogate pair, which is no character, as U+FFFD).
std::string TextBoxBytes(const QPlainTextEdit* box);

// Replaces the whole text (undo history included).
void SetTextBoxText(QPlainTextEdit* box, QStringView text);
// The same from UTF-8 text, shown up to its first zero byte.
void SetTextBoxBytes(QPlainTextEdit* box, std::string_view bytes);

// The selected text as the clipboard gets it: LF between lines.
QString SelectedTextBoxText(const QPlainTextEdit* box);

// The box's own editing operations on its selection and the clipboard.
void CutSelection(QPlainTextEdit* box);
void CopySelection(QPlainTextEdit* box);
void PasteClipboard(QPlainTextEdit* box);
void DeleteSelection(QPlainTextEdit* box);

// Caret before the first character, nothing selected, the view left where it is.
void PlaceCaretAtStart(QPlainTextEdit* box);
