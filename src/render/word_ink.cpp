/*
 * Paints single words off screen to learn which pixels they ink, and keeps the results so that
 * layout and hit-testing share them. Lookups go through WordInkOf, which brings the font cache up
 * to date, drops every kept ink once the font generation has moved, and has MakeWordInk paint what
 * is new or was too large before. The measurer and the point test only call it with different size
 * limits. The mask scan at the end stands apart: it turns matching mask pixels into rows of 64-bit
 * words.
 */
#include "render/word_ink.h"

#include <QPainter>
#include <algorithm>
#include <string>

#include "document/document_text.h"
#include "platform/numbers.h"
#include "platform/trace.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "render/ink_reach.h"

namespace {

// Beyond this many kept inks the cache starts again; a cloud has 1,000 words.
constexpr size_t kMaxKeptInks = 20000;

bool Turned(FontVariant variant) {
    return variant != kFontRegular;
}

// The 0x1f after the text keeps its last digits from running into the size: "sky" at size 24 gives
// sky, 0x1f, 24, a colon and the variant's number.
std::string InkKey(const CloudDocument& doc, const WordEntry& w, FontVariant variant) {
    std::string key = FieldText(doc, w.Text);
    key += '\x1f';
    key += std::to_string(w.FontSize);
    key += ':';
    key += std::to_string(static_cast<int>(variant));
    // The frequency joins the key only while labels are drawn; without them, words of equal text,
    // size and turn share one ink whatever their counts.
    if (doc.Settings.ShowFrequency != 0) {
        key += ':';
        key += std::to_string(w.Frequency);
    }
    return key;
}

// Room around the text cell for overhanging glyphs and the label beside and
// below the text.
int64_t InkPad(const CloudDocument& doc, const WordEntry& w, int64_t height) {
    // A text 40 high gets 40 / 2 + 8 = 28 pixels on each side; with a label of 125 another 40 + 8
    // * (3 + 2) = 80 are added, 108 in all.
    int64_t pad = height / 2 + 8;
    if (doc.Settings.ShowFrequency != 0)
        pad += height + 8 * (static_cast<int64_t>(std::to_string(w.Frequency).size()) + 2);
    return pad;
}

InkShape MakeWordInk(RenderState& render, const CloudDocument& doc, const WordEntry& w,
                     FontVariant variant, QSize largest) {
    const TextExtent text = MeasureWordText(render, doc, FieldText(doc, w.Text), w.FontSize);
    InkShape word;
    word.cellWidth = Turned(variant) ? text.height : text.width;
    word.cellHeight = Turned(variant) ? text.width : text.height;
    // The cell size goes back with `painted` still false, which lets WordInkOf see later whether a
    // larger limit would help.
    if (word.cellWidth > largest.width() || word.cellHeight > largest.height()) return word;
    const int64_t pad = InkPad(doc, w, text.height);
    const int64_t width = word.cellWidth + 2 * pad, height = word.cellHeight + 2 * pad;
    if (width > kMaxFontPixels * 2 || height > kMaxFontPixels * 2) return word;
    const QPoint cell(static_cast<int>(pad), static_cast<int>(pad));
    const CloudSettings& s = doc.Settings;
    // The box corner lies one margin outside the cell: a pad of 28 and a margin of 5 put it at 23.
    // The clamp keeps the int subtraction from overflowing on extreme margins.
    const QPoint box = cell - QPoint(std::clamp(s.WordMarginHor, -1000000, 1000000),
                                     std::clamp(s.WordMarginVert, -1000000, 1000000));
    // The box the word gets for this cell, whatever box it had before.
    WordEntry sized = w;
    sized.Left = 0, sized.Top = 0;
    sized.Right = SaturateToInt32(int64_t{word.cellWidth} + 2 * int64_t{s.WordMarginHor});
    sized.Bottom = SaturateToInt32(int64_t{word.cellHeight} + 2 * int64_t{s.WordMarginVert});
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    std::optional<InkBits> ink =
        InkPaintedAlone(render.Inks.scratch, size, cell,
                        [&](QImage& picture) { PaintWordAlone(render, doc, sized, picture, box); });
    if (!ink) return word;
    word.ink = std::move(*ink);
    word.painted = true;
    return word;
}

}  // namespace

const InkShape& WordInkOf(RenderState& render, const CloudDocument& doc, const WordEntry& w,
                          QSize largest) {
    EnsureFontCache(render.Fonts, doc);
    InkCache& cache = render.Inks;
    // This test runs before the lookup, so emptying a full cache also drops a word it held, and
    // references returned earlier end here.
    if (cache.fontGeneration != render.Fonts.generation || cache.inks.size() >= kMaxKeptInks) {
        cache.inks.clear();
        cache.fontGeneration = render.Fonts.generation;
    }
    const FontVariant variant = WordFontVariant(doc.Settings, w, false);
    auto [slot, made] = cache.inks.try_emplace(InkKey(doc, w, variant));
    const InkShape& kept = slot->second;
    // A cell 900 wide asked for with a limit of 800 stays unpainted; a later call allowing 1000
    // finds its size kept here and paints it.
    const bool roomNow = kept.cellWidth <= largest.width() && kept.cellHeight <= largest.height();
    if (made || (!kept.painted && roomNow))
        slot->second = MakeWordInk(render, doc, w, variant, largest);
    return slot->second;
}

MeasureInk MakeInkMeasurer(RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    return [&render, &doc](const WordEntry& w, QSize largest) -> const InkShape& {
        return WordInkOf(render, doc, w, largest);
    };
}

bool WordInksPoint(RenderState& render, const CloudDocument& doc, const WordEntry& w, QPoint p) {
    const QSize canvas = render.CanvasPicture.size();
    const InkShape& word = WordInkOf(render, doc, w, canvas * 2);
    // Kept inks count from the text cell, not the box: with Left 50 and a margin of 5, canvas x 60
    // is ink x 5.
    const int64_t cellLeft = int64_t{w.Left} + doc.Settings.WordMarginHor;
    const int64_t cellTop = int64_t{w.Top} + doc.Settings.WordMarginVert;
    return InkAt(word.ink, p.x() - cellLeft, p.y() - cellTop);
}

BlockedPixels MaskBlockedPixels(const MaskPicture& mask, int32_t maskColor, QRect area) {
    TRACE_ENTRY();
    BlockedPixels blocked;
    blocked.area = area;
    const int32_t words = InkWordsPerRow(area.width());
    blocked.rows.assign(
        static_cast<size_t>(words) * static_cast<size_t>(std::max(area.height(), 0)), 0);
    for (int y = 0; y < area.height(); ++y) {
        uint64_t* row = blocked.rows.data() + static_cast<size_t>(y) * words;
        for (int x = 0; x < area.width(); ++x) {
            const int32_t color = MaskColorAt(mask, area.left() + x, area.top() + y);
            // The first test keeps a `maskColor` equal to kInvalidColor from blocking anything.
            // Pixel x = 70 sets bit 6 of the row's word 1.
            if (color != kInvalidColor && color == maskColor)
                row[x / 64] |= uint64_t{1} << (x % 64);
        }
    }
    return blocked;
}
