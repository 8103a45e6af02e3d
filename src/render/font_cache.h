#pragma once
// The font cache: every measuring and drawing of a word takes its font from
// here. A font of s points is s * 96 / 72 pixels (rounded), whatever the
// screen, so a cloud looks the same everywhere; 0 points is taken as 8.

#include <cstdint>
#include <string_view>

#include "document/cloud_document.h"
#include "document/measure.h"
#include "render/ink_reach.h"
#include "render/render_state.h"

// Qt keeps glyphs of up to 64 pixels as ready pictures and fills larger ones
// as outlines. With that limit raised (QT_MAX_CACHED_GLYPH_SIZE), it draws
// nothing at all for glyphs between 64 pixels and the new limit, so words
// above 48 points would vanish from the cloud; this lowers a raised limit
// back to 64. Qt reads the setting once, at the first text it draws, and the
// environment may only change while the program runs a single thread: every
// program that draws clouds calls this first thing in main, before the
// application object is made.
void PrepareGlyphCache();

// Pixel sizes are limited to this: beyond it the font layer gives up and
// draws boxes, and no canvas is that large anyway.
constexpr int kMaxFontPixels = 16384;

// round(points * 96 / 72), halves to even; 0 points is 8; the result is
// limited to 1..kMaxFontPixels.
int FontPixelSize(int64_t points);

// Forgets every font and remembers the face, weight, slant and size range of
// `doc`. Fonts are then made on first use. Run it whenever FontName, FontBold,
// FontItalic, FontSizeMin or FontSizeMax changes, and after loading or
// starting a cloud.
void BuildFontCache(FontCache& cache, const CloudDocument& doc);
// Frees every font of the cache.
void ReleaseFontCache(FontCache& cache);

// Rebuilds the cache when it was never built or when the document's face,
// weight or slant differ from the ones it was built for.
void EnsureFontCache(FontCache& cache, const CloudDocument& doc);

// The font of a point size and variant, made now if it is not yet kept. Any
// size is answered; sizes outside the cache's range are kept as well.
const CachedFont& FontFor(FontCache& cache, int32_t pointSize, FontVariant variant);

// A new font of a point size and variant, as the cache makes them, for a
// thread that draws with fonts of its own (Qt fonts are not shared between
// threads).
QFont MakeCacheFont(const FontCache& cache, int32_t points, FontVariant variant);

// Which variant a word is drawn in: turned only while AllowRotation is on.
FontVariant WordFontVariant(const CloudSettings& settings, const WordEntry& word, bool underlined);

// The size of `text` (8-bit code-page text, without surrounding spaces) in
// the regular font of `fontSize`, measured along the text, with the font's
// descent. A word measures the same whatever its turn.
TextExtent MeasureWordText(RenderState& render, const CloudDocument& doc, std::string_view text,
                           int32_t fontSize);

// The same for a cache already built for the document: the size, descent
// and ink of `text` in the regular font of `points`.
TextExtent MeasureTextInCache(FontCache& cache, std::string_view text, int32_t points);

// The same with the ink's reach in `turn` only; the other turns' are left 0.
// `drawn` is what a draw has made for the text, as for TextInkReach.
TextExtent MeasureTextInCache(FontCache& cache, std::string_view text, int32_t points,
                              WordTurn turn, DrawnText drawn = {});

// A measurer for placement that measures through the cache. `render` and
// `doc` must outlive it.
MeasureText MakeFontCacheMeasurer(RenderState& render, const CloudDocument& doc);

// The font variant a text is measured in for `turn`: not underlined.
FontVariant TurnFontVariant(WordTurn turn);

// How far the ink of `text` (UTF-8), drawn in the cache's regular font of
// `points` in `turn`, reaches beyond its cell. Measured once by drawing it
// alone, as the cloud's drawing does (from what a draw already made for it,
// `drawn`, when given: it must be the text laid out or filled in the font of
// TurnFontVariant), then kept in the cache by the font's face, weight and
// slant, so that it outlives a change of font.
InkReach TextInkReach(FontCache& cache, std::string_view text, int32_t points, WordTurn turn,
                      DrawnText drawn = {});
