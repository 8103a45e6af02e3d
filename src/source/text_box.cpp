#include "source/text_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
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

    explicit RowBreaks(QTextDocument* doc, std::vector<int> rows = {})
        : QObject(doc), positions(std::move(rows)) {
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

// The characters that end a line of text handed in, and the zero that becomes a blank.
bool EndsSegment(char16_t u) {
    return u < 0x20 ? (u == u'\n' || u == u'\r' || u == u'\0')
                    : (u == QChar::ParagraphSeparator || u == QChar::LineSeparator);
}

// The first place from `from` on where a segment ends, or the end of `text`.
// Eight characters at a time are passed over when none of them is below U+0020
// or a paragraph or line separator.
qsizetype SegmentEnd(QStringView text, qsizetype from) {
    const char16_t* const p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = from;
    for (;;) {
#if defined(__SSE2__)
        const __m128i controls = _mm_set1_epi16(short(0xFFE0));
        const __m128i separators = _mm_set1_epi16(short(QChar::ParagraphSeparator));
        const __m128i one = _mm_set1_epi16(1);
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i below = _mm_cmpeq_epi16(_mm_and_si128(v, controls), _mm_setzero_si128());
            const __m128i separator = _mm_cmpeq_epi16(_mm_or_si128(v, one), separators);
            if (_mm_movemask_epi8(_mm_or_si128(below, separator)) != 0) break;
        }
#endif
        // The eight characters that may hold an end (a tab, say, holds none), one by one.
        for (const qsizetype stop = std::min(n, i + 8); i < stop; ++i)
            if (EndsSegment(p[i])) return i;
        if (i >= n) return n;
    }
}

// Where a long row is cut: after a blank near the row's end when there is one,
// never between the halves of a surrogate pair.
qsizetype RowCut(QStringView row) {
    for (qsizetype k = kSoftBreakLength; k > kSoftBreakLength - 1000; --k)
        if (row[k - 1] == u' ') return k;
    return row[kSoftBreakLength - 1].isHighSurrogate() ? kSoftBreakLength - 1 : kSoftBreakLength;
}

// Turns text handed in piece by piece into the text the document holds: one
// block separator (LF) per shown row, long lines cut into rows, zeros as
// blanks. In a big text, up to kLinesPerBlock lines share one block, separated
// by U+2028 (a line break inside a block), because QTextDocument pays for
// every block it holds, and a text of millions of short lines would otherwise
// take seconds to show.
struct ShownTextWriter {
    static constexpr qsizetype kGatherFromLength = qsizetype(1) << 20;
    static constexpr int kLinesPerBlock = 64;
    static constexpr qsizetype kBlockLength = 4096;

    explicit ShownTextWriter(qsizetype expectedLength)
        : gatherLines(expectedLength >= kGatherFromLength) {}

    // Adds the next piece; a CR LF pair may straddle two pieces.
    void Add(QStringView piece) {
        qsizetype i = 0;
        const qsizetype n = piece.size();
        if (crPending && n > 0 && piece[0] == u'\n') i = 1;
        crPending = false;
        while (i < n) {
            const qsizetype end = SegmentEnd(piece, i);
            AddToRow(piece.mid(i, end - i));
            if (end == n) break;
            const char16_t u = piece[end].unicode();
            i = end + 1;
            if (u == u'\0') {
                AddToRow(u" ");
                continue;
            }
            if (u == u'\r') {
                if (i < n && piece[i] == u'\n')
                    ++i;
                else if (i == n)
                    crPending = true;
            }
            EndLine();
        }
    }

    // The length of the rows of `text` that are finished: all but the row under way.
    qsizetype FinishedLength() const { return text.size() - rowLength; }

    // Hands the finished rows to `take` and keeps the row under way. `text` keeps
    // its room for the next rows.
    void HandOnFinishedRows(const std::function<void(const QString& rows)>& take) {
        const qsizetype length = FinishedLength();
        underWay.resize(0);
        underWay += QStringView(text).mid(length);
        text.truncate(length);
        take(text);
        // The taker may share the rows (a document takes the first ones so); then
        // `text` starts afresh.
        if (!text.isDetached()) {
            const qsizetype room = text.capacity();
            text = QString();
            text.reserve(room);
        }
        text.resize(0);
        text += underWay;
        handedOn += length;
        blockStart -= length;
    }

    // The text is complete: its last row is finished too.
    void EndText() { rowLength = 0; }

    // The finished rows are handed on once this long.
    static constexpr qsizetype kHandOnLength = qsizetype(1) << 20;

    QString text;                // what is not yet handed on
    QString underWay;            // the row under way while the rows before it are handed on
    qsizetype handedOn = 0;      // length of what was handed on before `text`
    std::vector<int> rowBreaks;  // positions of the separators that only end a row

  private:
    void AddToRow(QStringView part) {
        while (!part.isEmpty()) {
            const qsizetype take = std::min(part.size(), kSoftBreakLength + 1 - rowLength);
            text += part.left(take);
            rowLength += take;
            part = part.mid(take);
            if (rowLength > kSoftBreakLength) CutRow();
        }
    }

    void CutRow() {
        const qsizetype rowStart = text.size() - rowLength;
        const qsizetype cut = rowStart + RowCut(QStringView(text).mid(rowStart));
        rowBreaks.push_back(int(handedOn + cut));
        text.insert(cut, u'\n');
        rowLength = text.size() - cut - 1;
        blockLines = 0;
        blockStart = cut + 1;
    }

    void EndLine() {
        ++blockLines;
        const bool gather =
            gatherLines && blockLines < kLinesPerBlock && text.size() - blockStart < kBlockLength;
        text += gather ? QChar(QChar::LineSeparator) : QChar(u'\n');
        rowLength = 0;
        if (gather) return;
        blockLines = 0;
        blockStart = text.size();
    }

    bool gatherLines;
    bool crPending = false;
    qsizetype rowLength = 0;   // of the row under way
    int blockLines = 0;        // lines ended in the block under way
    qsizetype blockStart = 0;  // where the block under way starts in `text` (may be negative)
};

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
    ShownTextWriter shown(text.size());
    shown.Add(text);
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

// Hands the box's whole text, CR LF between lines, to `take` in pieces of
// about kPieceLength characters, block by block, so that no copy of the whole
// text is made on the way.
constexpr qsizetype kPieceLength = qsizetype(1) << 20;

void ForEachTextPiece(const QPlainTextEdit* box, const std::function<void(QStringView)>& take) {
    const QTextDocument* doc = box->document();
    static const std::vector<int> kNone;
    const RowBreaks* breaks = FindRowBreaks(doc);
    const std::vector<int>& rows = breaks ? breaks->positions : kNone;
    auto row = rows.begin();
    QString piece;
    piece.reserve(kPieceLength + kSoftBreakLength * 2);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype start = 0;
        for (qsizetype i = text.indexOf(QChar::LineSeparator); i >= 0;
             i = text.indexOf(QChar::LineSeparator, start)) {
            piece += QStringView(text).mid(start, i - start);
            piece += u"\r\n";
            start = i + 1;
        }
        piece += QStringView(text).mid(start);
        const int separator = block.position() + block.length() - 1;
        if (block.next().isValid()) {
            while (row != rows.end() && *row < separator) ++row;
            if (row == rows.end() || *row != separator) piece += u"\r\n";
        }
        if (piece.size() >= kPieceLength) {
            take(piece);
            piece.resize(0);
        }
    }
    if (!piece.isEmpty()) take(piece);
}

}  // namespace

struct TextBoxContent::Parts {
    explicit Parts(qsizetype length) : shown(length) {
        doc->setUndoRedoEnabled(false);
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc.get()));
    }

    void HandOn() {
        QTextCursor end(doc.get());
        end.movePosition(QTextCursor::End);
        shown.HandOnFinishedRows([&end](const QString& rows) { end.insertText(rows); });
    }

    std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
    ShownTextWriter shown;
};

TextBoxContent::TextBoxContent(qsizetype expectedLength)
    : parts_(std::make_unique<Parts>(expectedLength)) {}
TextBoxContent::~TextBoxContent() = default;
TextBoxContent::TextBoxContent(TextBoxContent&&) noexcept = default;
TextBoxContent& TextBoxContent::operator=(TextBoxContent&&) noexcept = default;

void TextBoxContent::Append(QStringView piece) {
    parts_->shown.Add(piece);
    if (parts_->shown.FinishedLength() >= ShownTextWriter::kHandOnLength) parts_->HandOn();
}

void TextBoxContent::Finish(QThread* thread) {
    parts_->shown.EndText();
    parts_->HandOn();
    parts_->doc->setUndoRedoEnabled(true);
    parts_->doc->moveToThread(thread);
}

void ConfigureTextBox(QPlainTextEdit* box) {
    TRACE_ENTRY();
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
}

QString TextBoxText(const QPlainTextEdit* box) {
    TRACE_ENTRY();
    QString text;
    text.reserve(box->document()->characterCount());
    ForEachTextPiece(box, [&text](QStringView piece) { text += piece; });
    return text;
}

std::string TextBoxBytes(const QPlainTextEdit* box) {
    TRACE_ENTRY();
    std::string bytes;
    bytes.reserve(size_t(box->document()->characterCount()));
    // Pieces end between lines, so no surrogate pair is cut in two.
    ForEachTextPiece(box, [&bytes](QStringView piece) { bytes += ToUtf8(piece); });
    return bytes;
}

void SetTextBoxContent(QPlainTextEdit* box, TextBoxContent content) {
    TRACE_ENTRY();
    TextBoxContent::Parts& parts = *content.parts_;
    QTextDocument* old = box->document();
    QTextDocument* doc = parts.doc.release();
    doc->setDefaultFont(old->defaultFont());
    doc->setDocumentMargin(old->documentMargin());
    doc->setDefaultTextOption(old->defaultTextOption());
    doc->setParent(box);
    new RowBreaks(doc, std::move(parts.shown.rowBreaks));
    // A document the box made itself goes with setDocument; ours are the box's children.
    const bool ours = old->parent() == box;
    box->setDocument(doc);
    if (ours) delete old;
}

void SetTextBoxText(QPlainTextEdit* box, QStringView text) {
    TRACE_ENTRY();
    TextBoxContent content(text.size());
    content.Append(text);
    content.Finish(box->thread());
    SetTextBoxContent(box, std::move(content));
}

void SetTextBoxBytes(QPlainTextEdit* box, std::string_view bytes) {
    TRACE_ENTRY();
    SetTextBoxText(box, FromUtf8(bytes));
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
