#include "source/text_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

// The positions of the line separators in the document that only end a row of
// a long line, kept sorted and moved along with every edit of the document.
// A row break the user deletes is gone; one that an undo brings back returns
// as a line break.
class RowBreaks : public QObject {
  public:
    static constexpr const char* kName = "tagwisp-row-breaks";

    explicit RowBreaks(QTextDocument* doc) : QObject(doc) {
        setObjectName(kName);
        connect(doc, &QTextDocument::contentsChange, this, &RowBreaks::Follow);
    }

    void Add(int offset, const std::vector<int>& added) {
        std::vector<int> merged;
        merged.reserve(positions.size() + added.size());
        for (int p : added) merged.push_back(offset + p);
        const size_t middle = merged.size();
        merged.insert(merged.end(), positions.begin(), positions.end());
        std::inplace_merge(merged.begin(), merged.begin() + std::ptrdiff_t(middle), merged.end());
        positions = std::move(merged);
    }

    std::vector<int> positions;

  private:
    void Follow(int position, int removed, int added) {
        auto first = std::lower_bound(positions.begin(), positions.end(), position);
        auto last = std::lower_bound(first, positions.end(), position + removed);
        for (auto it = last; it != positions.end(); ++it) *it += added - removed;
        positions.erase(first, last);
    }
};

RowBreaks* FindRowBreaks(const QTextDocument* doc) {
    return static_cast<RowBreaks*>(
        doc->findChild<QObject*>(RowBreaks::kName, Qt::FindDirectChildrenOnly));
}

RowBreaks* TheRowBreaks(QTextDocument* doc) {
    RowBreaks* breaks = FindRowBreaks(doc);
    return breaks ? breaks : new RowBreaks(doc);
}

bool IsLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator;
}

QStringView UpToZero(QStringView text) {
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    return zero < 0 ? text : text.left(zero);
}

// Where a long line is cut into rows: after a blank near the row's end when
// there is one, never between the halves of a surrogate pair.
qsizetype RowCut(QStringView line) {
    for (qsizetype k = kSoftBreakLength; k > kSoftBreakLength - 1000; --k)
        if (line[k - 1] == u' ') return k;
    return line[kSoftBreakLength - 1].isHighSurrogate() ? kSoftBreakLength - 1 : kSoftBreakLength;
}

// The text with one LF per line break and long lines cut into rows, and the
// offsets of the LFs that only end a row.
struct ShownText {
    QString text;
    std::vector<int> rowBreaks;
};

ShownText MakeShownText(QStringView text) {
    ShownText shown;
    shown.text.reserve(text.size() + text.size() / kSoftBreakLength + 1);
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (;;) {
        qsizetype end = i;
        while (end < n && !IsLineBreak(text[end])) ++end;
        QStringView line = text.mid(i, end - i);
        while (line.size() > kSoftBreakLength) {
            const qsizetype cut = RowCut(line);
            shown.text += line.left(cut);
            shown.rowBreaks.push_back(int(shown.text.size()));
            shown.text += u'\n';
            line = line.mid(cut);
        }
        shown.text += line;
        if (end == n) break;
        shown.text += u'\n';
        i = end + ((text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? 2 : 1);
    }
    return shown;
}

// Raw document text (U+2029 between blocks) starting at document position
// `offset`, with `lineBreak` for each line break and nothing for a row break.
QString WithLineBreaks(QStringView raw, int offset, const QTextDocument* doc,
                       QStringView lineBreak) {
    static const std::vector<int> kNone;
    const RowBreaks* breaks = FindRowBreaks(doc);
    const std::vector<int>& rows = breaks ? breaks->positions : kNone;
    auto row = std::lower_bound(rows.begin(), rows.end(), offset);
    QString out;
    out.reserve(raw.size() + raw.size() / 16);
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t u = raw[i].unicode();
        if (u != QChar::ParagraphSeparator && u != QChar::LineSeparator) continue;
        out += raw.mid(start, i - start);
        start = i + 1;
        while (row != rows.end() && *row < offset + i) ++row;
        const bool rowBreak = row != rows.end() && *row == offset + i;
        if (!rowBreak) out += lineBreak;
    }
    out += raw.mid(start);
    return out;
}

// Inserts at the caret, replacing the selection, with long lines cut into rows.
void InsertAtCaret(QPlainTextEdit* box, QStringView text) {
    const ShownText shown = MakeShownText(UpToZero(text));
    RowBreaks* breaks = TheRowBreaks(box->document());
    QTextCursor cursor = box->textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int at = cursor.position();
    cursor.insertText(shown.text);
    cursor.endEditBlock();
    breaks->Add(at, shown.rowBreaks);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
}

}  // namespace

void ConfigureTextBox(QPlainTextEdit* box) {
    TRACE_ENTRY();
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
}

QString TextBoxText(const QPlainTextEdit* box) {
    TRACE_ENTRY();
    return WithLineBreaks(box->document()->toRawText(), 0, box->document(), u"\r\n");
}

std::string TextBoxBytes(const QPlainTextEdit* box) {
    TRACE_ENTRY();
    return ToUtf8(TextBoxText(box));
}

void SetTextBoxText(QPlainTextEdit* box, QStringView text) {
    TRACE_ENTRY();
    const ShownText shown = MakeShownText(UpToZero(text));
    RowBreaks* breaks = TheRowBreaks(box->document());
    box->setPlainText(shown.text);
    breaks->positions = shown.rowBreaks;
}

void SetTextBoxBytes(QPlainTextEdit* box, std::string_view bytes) {
    TRACE_ENTRY();
    SetTextBoxText(box, FromUtf8(bytes.substr(0, bytes.find('\0'))));
}

QString SelectedTextBoxText(const QPlainTextEdit* box) {
    TRACE_ENTRY();
    const QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection()) return {};
    return WithLineBreaks(cursor.selectedText(), cursor.selectionStart(), box->document(), u"\n");
}

void CutSelection(QPlainTextEdit* box) {
    TRACE_ENTRY();
    if (!box->textCursor().hasSelection() || box->isReadOnly()) return;
    QGuiApplication::clipboard()->setText(SelectedTextBoxText(box));
    DeleteSelection(box);
}

void CopySelection(QPlainTextEdit* box) {
    TRACE_ENTRY();
    if (!box->textCursor().hasSelection()) return;
    QGuiApplication::clipboard()->setText(SelectedTextBoxText(box));
}

void PasteClipboard(QPlainTextEdit* box) {
    TRACE_ENTRY();
    if (box->isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return;
    InsertAtCaret(box, text);
}

void DeleteSelection(QPlainTextEdit* box) {
    TRACE_ENTRY();
    if (box->isReadOnly()) return;
    QTextCursor cursor = box->textCursor();
    cursor.removeSelectedText();
    box->setTextCursor(cursor);
}

void PlaceCaretAtStart(QPlainTextEdit* box) {
    TRACE_ENTRY();
    QScrollBar* across = box->horizontalScrollBar();
    QScrollBar* down = box->verticalScrollBar();
    const int x = across->value(), y = down->value();
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::Start);
    box->setTextCursor(cursor);
    across->setValue(x);
    down->setValue(y);
}
