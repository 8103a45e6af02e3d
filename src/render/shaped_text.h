#pragma once
// Words that the chosen font cannot draw alone. A word whose characters the
// font holds is measured by QFontMetrics and drawn as a QStaticText, as every
// word always was. Any other word (a script the font lacks, emoji) goes
// through one shaped line, a QTextLayout: the system's fallback fonts for
// what the font lacks, the colour emoji font for emoji, right-to-left runs in
// their order, combining marks and clusters whole. The same line is measured
// and drawn, so the box fits the ink.

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <memory>

#include "document/measure.h"

// The colour emoji font the emoji of a shaped line are asked for.
extern const char kEmojiFamily[];

// Whether `text` needs a shaped line: `primary` (the font's own glyphs, as
// QRawFont::fromFont gives them) lacks one of its characters, or one of them
// is an emoji.
bool NeedsShapedLine(const QRawFont& primary, QStringView text);

// `text` laid out in `font` as one line, its emoji in the colour emoji font.
std::unique_ptr<QTextLayout> ShapedLine(const QString& text, const QFont& font);

// The cell a shaped line is drawn in: at least the font's own height, and
// holding the ink of every glyph (marks above the font's ascent, tall
// clusters) with the line drawn `offset` from the cell's top-left corner.
struct ShapedCell {
    TextExtent extent;
    QPoint offset;
};
ShapedCell ShapedLineCell(const QTextLayout& line, const QFontMetrics& metrics);

// How many glyphs of the line are the missing glyph of their font (index 0):
// characters no installed font has.
int MissingGlyphs(const QTextLayout& line);
