#pragma once
// The source text box (control 501): a QPlainTextEdit made by the main window.
// Its text reaches the rest of the program with CR LF between lines, and comes
// in with CR LF, a bare LF or a bare CR each taken as one line break. A zero
// character handed in becomes a blank, so no text after it is lost.
//
// Lines do not wrap. So that a text made of one huge line (a log or a data
// dump without breaks) stays quick to show and to edit, a line longer than
// kSoftBreakLength is shown as several rows; the extra row breaks are marked in
// the box and are not part of its text. A text of a million characters or
// more shows up to 64 short lines in one block of the box's document (Qt pays
// for every block; millions of one-block lines took seconds to show); the
// scroll bar then counts a block not yet laid out as one line.

#include <QString>
#include <QStringView>
#include <memory>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QThread;

constexpr int kSoftBreakLength = 10000;

// Lines do not wrap but scroll sideways.
void ConfigureTextBox(QPlainTextEdit* box);

// The whole text, CR LF between lines.
QString TextBoxText(const QPlainTextEdit* box);
// The same as UTF-8 (half a surrogate pair, which is no character, as U+FFFD).
std::string TextBoxBytes(const QPlainTextEdit* box);

// Replaces the whole text (undo history included).
void SetTextBoxText(QPlainTextEdit* box, QStringView text);
// The same from UTF-8 text.
void SetTextBoxBytes(QPlainTextEdit* box, std::string_view bytes);

// A whole text made ready for the box away from it, piece by piece, on any
// one thread (a big file is read beside the window this way); the box changes
// only when the content is put in. Dropping an unfinished content costs the box nothing.
class TextBoxContent {
  public:
    // The expected length of the whole text decides how it is shown.
    explicit TextBoxContent(qsizetype expectedLength);
    ~TextBoxContent();
    TextBoxContent(TextBoxContent&&) noexcept;
    TextBoxContent& operator=(TextBoxContent&&) noexcept;

    // The next piece; a CR LF pair may straddle two pieces.
    void Append(QStringView piece);
    // The last piece was added; the content goes to `thread`, the box's.
    void Finish(QThread* thread);

    struct Parts;

  private:
    friend void SetTextBoxContent(QPlainTextEdit* box, TextBoxContent content);
    std::unique_ptr<Parts> parts_;
};

// Replaces the whole text by a finished content (undo history included).
void SetTextBoxContent(QPlainTextEdit* box, TextBoxContent content);

// The selected text as the clipboard gets it: LF between lines.
QString SelectedTextBoxText(const QPlainTextEdit* box);

// The box's own editing operations on its selection and the clipboard.
void CutSelection(QPlainTextEdit* box);
void CopySelection(QPlainTextEdit* box);
void PasteClipboard(QPlainTextEdit* box);
void DeleteSelection(QPlainTextEdit* box);

// Caret before the first character, nothing selected, the view left where it is.
void PlaceCaretAtStart(QPlainTextEdit* box);
