#pragma once
// How a word's text is drawn, and how far its ink reaches beyond its cell:
// the drawing and the measuring for layout go through the same procedures,
// so a box made from the measure holds every pixel the drawing inks.

#include <QStaticText>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "document/ink.h"
#include "document/measure.h"
#include "render/render_state.h"

// Qt keeps glyphs up to this many pixels as ready pictures; words in larger
// glyphs are filled once into a picture of their own (MakeWordPicture),
// unless the draw's budget for such pictures is spent.
constexpr int kLargestGlyphPicture = 64;

// The font's turn: 0 (horizontal), -90 (reads upward) or +90 (downward).
WordTurn TurnOfAngle(int angle);

// `text` laid out in `font` for a painter turned by `angle` degrees.
QStaticText PreparedText(const QString& text, const QFont& font, int angle);

// Whether a word in `font` is drawn from a picture of its own.
bool DrawnAsPicture(const CachedFont& font);

// `text` filled in black into `kept`'s picture, turned as the font says;
// none when the picture would hold more than `budget` pixels.
void MakeWordPicture(WordPicture& kept, const CachedFont& font, const QString& text,
                     int64_t budget);

// The ink of what `paint` draws alone onto a white picture of `size`: every
// pixel it leaves other than white, as bits counted from `origin`. `scratch`
// is the white picture painted on (its top-left part), grown as needed and
// white again afterwards, so that it can serve the next call. None when no
// picture of that size can be made.
std::optional<InkBits> InkPaintedAlone(QImage& scratch, QSize size, QPoint origin,
                                       const std::function<void(QImage& picture)>& paint);

// What a draw has already made for a word, so that measuring its ink does not
// lay it out or fill it again: its text laid out in the font measured, and
// the picture it is drawn from (either may be null).
struct DrawnText {
    const QStaticText* laidOut = nullptr;
    const WordPicture* picture = nullptr;
};

// How far the ink of `text` drawn alone in `font`, turned by `turn`, reaches
// beyond its cell. `scratch` is a white picture kept for the next call, as
// in InkPaintedAlone.
InkReach MeasureInkReach(const CachedFont& font, const QString& text, WordTurn turn,
                         QImage& scratch, DrawnText drawn = {});
