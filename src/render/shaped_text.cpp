/*
 * Decides which words need shaping, lays those out and measures the result. NeedsShapedLine tests
 * the raw text, ShapedLine builds the layout, and ShapedLineCell and MissingGlyphs then read its
 * glyph runs. The test and the emoji ranges share StartsEmoji and CodePointAt, so both agree on
 * where an emoji begins.
 */
#include "render/shaped_text.h"

#include <unicode/uchar.h>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

// The extern declaration in the header gives this array external linkage; a const array would
// otherwise be local to this file.
const char kEmojiFamily[] = "Noto Color Emoji";

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kEmojiSelector = 0xFE0F;  // variation selector 16: emoji presentation
constexpr char32_t kKeycap = 0x20E3;

bool StartsEmoji(char32_t c, char32_t next) {
    if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION)) return true;
    // A digit is Emoji but not Emoji_Presentation, so "1" starts an emoji only when U+FE0F follows
    // it, as in a keycap.
    return next == kEmojiSelector && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI);
}

// Joiners, skin tones, selectors, tags and keycaps continue an emoji.
bool ContinuesEmoji(char32_t c) {
    return c == kZeroWidthJoiner || c == kEmojiSelector || c == kKeycap ||
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_COMPONENT) ||
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_MODIFIER);
}

struct CodePoint {
    char32_t value;
    qsizetype at;
    qsizetype size;
};

CodePoint CodePointAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    // An unpaired surrogate comes back as itself with size 1, so a loop stepping by `size` still
    // advances and stays inside the text.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), i, 2};
    return {c.unicode(), i, 1};
}

// The UTF-16 ranges of `text` that are emoji sequences.
QList<QTextLayout::FormatRange> EmojiRanges(QStringView text) {
    QTextCharFormat emoji;
    emoji.setFontFamilies({QString::fromLatin1(kEmojiFamily)});
    QList<QTextLayout::FormatRange> ranges;
    bool inEmoji = false;
    bool afterJoiner = false;  // the next character joins the sequence, whatever it is
    for (qsizetype i = 0; i < text.size();) {
        const CodePoint c = CodePointAt(text, i);
        const qsizetype nextAt = i + c.size;
        const char32_t next = nextAt < text.size() ? CodePointAt(text, nextAt).value : 0;
        // Man, joiner, heart, selector (U+1F468 U+200D U+2764 U+FE0F) make one range of 2 + 1 + 1
        // + 1 = 5 units. The heart continues nothing by itself; only `afterJoiner` keeps it in the
        // range.
        const bool continues = inEmoji && (afterJoiner || ContinuesEmoji(c.value));
        const bool starts = !continues && StartsEmoji(c.value, next);
        if (continues)
            ranges.back().length += static_cast<int>(c.size);
        else if (starts)
            ranges.append({static_cast<int>(i), static_cast<int>(c.size), emoji});
        inEmoji = continues || starts;
        // A joiner outside an emoji, as some scripts use between letters, must not pull the next
        // letter into the emoji font.
        afterJoiner = inEmoji && c.value == kZeroWidthJoiner;
        i = nextAt;
    }
    return ranges;
}

}  // namespace

bool NeedsShapedLine(const QRawFont& primary, QStringView text) {
    for (qsizetype i = 0; i < text.size();) {
        const CodePoint c = CodePointAt(text, i);
        if (!primary.supportsCharacter(static_cast<uint>(c.value))) return true;
        const qsizetype nextAt = i + c.size;
        const char32_t next = nextAt < text.size() ? CodePointAt(text, nextAt).value : 0;
        // Tested even when the font has the character, so that a plain glyph of its own does not
        // replace the colour emoji.
        if (StartsEmoji(c.value, next)) return true;
        i = nextAt;
    }
    return false;
}

std::unique_ptr<QTextLayout> ShapedLine(const QString& text, const QFont& font) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    // The formats choose the font of each range, so they must be set before the line is laid out.
    layout->setFormats(EmojiRanges(text));
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // With the line at the origin, glyph positions share the frame of the box ShapedLineCell
    // starts from.
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

ShapedCell ShapedLineCell(const QTextLayout& layout, const QFontMetrics& metrics) {
    if (layout.lineCount() == 0) return {{0, metrics.height(), metrics.descent()}, {}};
    const QTextLine line = layout.lineAt(0);
    // The line's box, baseline at its ascent, joined with the glyphs' ink.
    QRectF ink(0, 0, line.naturalTextWidth(), line.ascent() + line.descent());
    // A run's own bounding rectangle is the line's; the glyphs' ink lies in
    // their font's rectangles at their positions (a mark may rise above the
    // font's ascent).
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            ink = ink.united(font.boundingRect(glyphs[i]).translated(positions[i]));
    }
    // The ink includes the origin, so the offset is never negative. With a top of -3.4, ascent
    // 18.2 and bottom 22.8, the offset is 4, the bottom 4 + 23 = 27 and the baseline 4 + 19 = 23;
    // a font height of 24 then grows to 27.
    const QPoint offset(static_cast<int>(std::ceil(-ink.left())),
                        static_cast<int>(std::ceil(-ink.top())));
    const int width = offset.x() + static_cast<int>(std::ceil(ink.right()));
    const int bottom = offset.y() + static_cast<int>(std::ceil(ink.bottom()));
    const int baseline = offset.y() + static_cast<int>(std::ceil(line.ascent()));
    const int height = std::max(metrics.height(), bottom);
    return {{width, height, std::max(metrics.descent(), height - baseline)}, offset};
}

int MissingGlyphs(const QTextLayout& layout) {
    int missing = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        missing += static_cast<int>(std::count(glyphs.begin(), glyphs.end(), quint32(0)));
    }
    return missing;
}
