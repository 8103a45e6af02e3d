/*
 * Turns a document's font settings into Qt fonts and keeps both the fonts and the measures taken
 * with them. EnsureFontCache or BuildFontCache fixes the face, weight and slant first; FontFor
 * then makes each size and variant on first request. Measuring goes through CellInCache for the
 * cell and TextInkReach for the ink, both keyed by a style number, so a rebuild drops the fonts
 * while these measures stay. The functions taking just a FontCache rely on it being built already;
 * MeasureWordText sees to that itself.
 */
#include "render/font_cache.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/document_text.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "render/ink_reach.h"
#include "render/shaped_text.h"

namespace {

constexpr int kDefaultPoints = 8;
// Qt's own limit for glyphs kept as pictures.
constexpr int kLargestCachedGlyph = 64;
// Ink reaches kept for the texts of ten clouds in their three turns, in
// whatever styles; beyond that the cache starts again.
constexpr size_t kKeptInkReaches = size_t{30} * kMaxCloudWords;
// Cells of the texts of ten clouds.
constexpr size_t kKeptCells = size_t{10} * kMaxCloudWords;
// Styles whose measures by record are kept (FontCache::recordsByStyle).
constexpr size_t kKeptRecordStyles = 8;

struct VariantStyle {
    bool underline;
    // Degrees for QPainter::rotate, where positive is clockwise: -90 reads upward, 90 downward.
    int angle;
};

// Variant -> underline and painter rotation.
constexpr VariantStyle kVariantStyles[kFontVariantCount] = {
    {false, 0}, {true, 0}, {false, -90}, {true, -90}, {false, 90}, {true, 90},
};

QFont MakeQFont(const FontCache& cache, int32_t points, FontVariant variant) {
    const VariantStyle style = kVariantStyles[variant];
    QFont font(QString::fromStdString(cache.face));
    // With no face named, the application's default font is used; it is replaced here, before the
    // size and style are set on it.
    if (cache.face.empty()) font = QFont();
    font.setPixelSize(FontPixelSize(points));
    font.setWeight(cache.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(cache.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(false);
    return font;
}

std::unique_ptr<CachedFont> MakeFont(const FontCache& cache, int32_t points, FontVariant variant) {
    const QFont font = MakeQFont(cache, points, variant);
    // The metrics and the raw font are taken from the finished font, so all three agree on size
    // and style.
    return std::make_unique<CachedFont>(CachedFont{
        font, QFontMetrics(font), kVariantStyles[variant].angle, QRawFont::fromFont(font)});
}

}  // namespace

QFont MakeCacheFont(const FontCache& cache, int32_t points, FontVariant variant) {
    TRACE_ENTRY();
    return MakeQFont(cache, points, variant);
}

void PrepareGlyphCache() {
    TRACE_ENTRY();
    if (qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE")) return;
    // A value that is not a number reads as 0 and is left as it stands.
    if (qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE") > kLargestCachedGlyph)
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", QByteArray::number(kLargestCachedGlyph));
}

int FontPixelSize(int64_t points) {
    TRACE_ENTRY();
    if (points == 0) points = kDefaultPoints;
    // Worked in double and clamped before the cast, so a huge size cannot overflow int. 10 points
    // give 13.33, so 13 pixels; 48 give exactly 64; 0 becomes 8 and gives 11; a negative size ends
    // at 1.
    const double pixels = RoundHalfEven(static_cast<double>(points) * 96.0 / 72.0);
    return static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kMaxFontPixels)));
}

void BuildFontCache(FontCache& cache, const CloudDocument& doc) {
    TRACE_ENTRY();
    ReleaseFontCache(cache);
    const CloudSettings& s = doc.Settings;
    cache.faceField = s.FontName;
    cache.face = FieldText(doc, s.FontName);
    cache.bold = s.FontBold != 0;
    cache.italic = s.FontItalic != 0;
    cache.sizeMin = s.FontSizeMin;
    cache.sizeMax = s.FontSizeMax;
    const std::string style =
        cache.face + '\x1f' + (cache.bold ? 'b' : '-') + (cache.italic ? 'i' : '-');
    // A new style takes the next number and a known one keeps its own, so going back to an earlier
    // face finds its measures again.
    cache.style = cache.styles.try_emplace(style, cache.styles.size()).first->second;
    // Clearing happens just when a new style would exceed the limit; the records pointer is set
    // again right after, as clearing ends what it pointed to.
    if (cache.recordsByStyle.size() >= kKeptRecordStyles &&
        !cache.recordsByStyle.contains(cache.style))
        cache.recordsByStyle.clear();
    cache.records = &cache.recordsByStyle[cache.style];
    cache.built = true;
}

void ReleaseFontCache(FontCache& cache) {
    TRACE_ENTRY();
    // References handed out by FontFor end here.
    cache.fonts.clear();
    cache.built = false;
    cache.generation += 1;
}

void EnsureFontCache(FontCache& cache, const CloudDocument& doc) {
    TRACE_ENTRY();
    const CloudSettings& s = doc.Settings;
    // The size range is not compared: a changed range alone keeps the fonts, since FontFor makes
    // any size on demand.
    const bool same = cache.built && cache.faceField == s.FontName &&
                      cache.bold == (s.FontBold != 0) && cache.italic == (s.FontItalic != 0);
    if (!same) BuildFontCache(cache, doc);
}

const CachedFont& FontFor(FontCache& cache, int32_t pointSize, FontVariant variant) {
    TRACE_ENTRY();
    auto& slot = cache.fonts[pointSize][variant];
    if (!slot) slot = MakeFont(cache, pointSize, variant);
    return *slot;
}

FontVariant WordFontVariant(const CloudSettings& settings, const WordEntry& word, bool underlined) {
    TRACE_ENTRY();
    int variant = kFontRegular;
    if (settings.AllowRotation != 0 && word.Rotation == kRotationDown) variant = kFontDown;
    if (settings.AllowRotation != 0 && word.Rotation == kRotationUp) variant = kFontUp;
    // Relies on each underlined variant standing directly after its plain one, as in
    // kVariantStyles.
    return static_cast<FontVariant>(variant + (underlined ? 1 : 0));
}

TextExtent MeasureWordText(RenderState& render, const CloudDocument& doc, std::string_view text,
                           int32_t fontSize) {
    TRACE_ENTRY();
    EnsureFontCache(render.Fonts, doc);
    return MeasureTextInCache(render.Fonts, text, fontSize);
}

namespace {

// The key of a measure of `text` in the cache's style at `points`; `turn`
// for an ink reach.
std::string MeasureKey(const FontCache& cache, std::string_view text, int32_t points,
                       std::optional<WordTurn> turn = {}) {
    // Style 3 at 12 points gives "3/12 sky" for a cell, and "3/12/1 sky" for an ink reach in the
    // turn numbered 1. The text comes last, after the first space, so digits or slashes in it
    // cannot be mistaken for the numbers.
    std::string key = std::to_string(cache.style);
    key += '/';
    key += std::to_string(points);
    if (turn) key += '/' + std::to_string(int{*turn});
    key += ' ';
    key.append(text);
    return key;
}

const MeasuredCell& CellInCache(FontCache& cache, std::string_view text, int32_t points) {
    std::string key = MeasureKey(cache, text, points);
    // A text already kept never causes clearing. Clearing comes before the insertion, so the new
    // entry survives it; references returned earlier do not.
    if (cache.cells.size() >= kKeptCells && !cache.cells.contains(key)) cache.cells.clear();
    auto [slot, made] = cache.cells.try_emplace(std::move(key));
    if (!made) return slot->second;
    // The regular font serves every turn, because the cell is measured along the text.
    const CachedFont& font = FontFor(cache, points, kFontRegular);
    const QFontMetrics& metrics = font.metrics;
    const QString word = FromUtf8(text);
    // A word drawn from its shaped line keeps the line's cell; its ink is
    // not measured.
    if (NeedsShapedLine(font.primary, word)) {
        slot->second = {ShapedLineCell(*ShapedLine(word, font.font), metrics).extent, true};
    } else {
        slot->second = {{metrics.horizontalAdvance(word), metrics.height(), metrics.descent()},
                        false};
    }
    return slot->second;
}

}  // namespace

TextExtent MeasureTextInCache(FontCache& cache, std::string_view text, int32_t points) {
    TRACE_ENTRY();
    // The reference stays good through the ink measuring below, which adds to the fonts and ink
    // reaches but not to the cells.
    const MeasuredCell& cell = CellInCache(cache, text, points);
    TextExtent extent = cell.extent;
    if (!cell.shaped)
        for (const WordTurn turn : {kTurnNone, kTurnUp, kTurnDown})
            extent.ink[turn] = TextInkReach(cache, text, points, turn);
    return extent;
}

TextExtent MeasureTextInCache(FontCache& cache, std::string_view text, int32_t points,
                              WordTurn turn, DrawnText drawn) {
    TRACE_ENTRY();
    const MeasuredCell& cell = CellInCache(cache, text, points);
    TextExtent extent = cell.extent;
    // A shaped text keeps the extent its line gave, and `drawn` goes unused.
    if (!cell.shaped) extent.ink[turn] = TextInkReach(cache, text, points, turn, drawn);
    return extent;
}

MeasureText MakeFontCacheMeasurer(RenderState& render, const CloudDocument& doc) {
    TRACE_ENTRY();
    // Checks the cache against the document at each call, so a face changed between calls is
    // picked up.
    return [&render, &doc](std::string_view text, int fontSize) {
        return MeasureWordText(render, doc, text, fontSize);
    };
}

FontVariant TurnFontVariant(WordTurn turn) {
    return turn == kTurnUp ? kFontUp : turn == kTurnDown ? kFontDown : kFontRegular;
}

InkReach TextInkReach(FontCache& cache, std::string_view text, int32_t points, WordTurn turn,
                      DrawnText drawn) {
    TRACE_ENTRY();
    // `drawn` is no part of the key: it just saves work on the first measuring and is ignored once
    // a reach is kept.
    std::string key = MeasureKey(cache, text, points, turn);
    if (cache.inkReach.size() >= kKeptInkReaches && !cache.inkReach.contains(key))
        cache.inkReach.clear();
    auto [slot, made] = cache.inkReach.try_emplace(std::move(key));
    if (made)
        slot->second = MeasureInkReach(FontFor(cache, points, TurnFontVariant(turn)),
                                       FromUtf8(text), turn, cache.inkScratch, drawn);
    return slot->second;
}
