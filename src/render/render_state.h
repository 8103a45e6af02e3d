#pragma once
// Run-time state of rendering: fonts, the off-screen cloud picture, the canvas
// picture and the loaded pictures. Never stored in cloud files.

#include <QFont>
#include <QFontMetrics>
#include <QHashFunctions>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QTextLayout>
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/cloud_document.h"
#include "document/ink.h"
#include "document/mask_picture.h"
#include "document/measure.h"

// The six font variants, in the order the cache knows them.
enum FontVariant : int {
    kFontRegular = 0,
    kFontRegularUnderlined = 1,
    kFontUp = 2,  // reads upward (turned 90 degrees counter-clockwise)
    kFontUpUnderlined = 3,
    kFontDown = 4,  // reads downward (turned 90 degrees clockwise)
    kFontDownUnderlined = 5,
};
constexpr int kFontVariantCount = 6;

// One font of the cache with its metrics, so that measuring never goes
// through a fresh QFont.
struct CachedFont {
    QFont font;
    QFontMetrics metrics;
    int angle = 0;     // painter rotation in degrees: 0, -90 (upward) or +90 (downward)
    QRawFont primary;  // the font's own glyphs, without the fallback fonts
};

// A text's cell in a regular font, and whether it is drawn from a shaped
// line (whose ink is not measured).
struct MeasuredCell {
    TextExtent extent;
    bool shaped = false;
};

// A record's measure as a draw in one style last took it (MeasureTextInCache
// in the record's turn), with what it was taken for.
struct RecordMeasure {
    TextField text{};
    int32_t encoding = 0;
    int32_t points = 0;
    WordTurn turn = kTurnNone;
    bool taken = false;
    TextExtent extent;
};

// Fonts are made on first use for the size asked and kept until the cache is
// released, so a huge FontSizeMax costs nothing until a word needs it, and a
// size outside FontSizeMin..FontSizeMax is drawn at the size asked.
struct FontCache {
    bool built = false;
    // The document values the fonts were made from.
    TextField faceField{};
    std::string face;
    bool bold = false;
    bool italic = false;
    int32_t sizeMin = 0;
    int32_t sizeMax = -1;
    uint64_t generation = 0;  // changes whenever the fonts are released
    std::unordered_map<int32_t, std::array<std::unique_ptr<CachedFont>, kFontVariantCount>> fonts;
    // Face, weight and slant as the measures below are kept by: a number for
    // each seen, so that keys stay short.
    uint32_t style = 0;
    std::unordered_map<std::string, uint32_t> styles;
    // How far texts' ink reaches beyond their cells, by style, point size,
    // turn and text (render/ink_reach.h). Kept when the fonts are released,
    // so that changing the font back measures nothing again.
    std::unordered_map<std::string, InkReach> inkReach;
    // Cells of texts in the regular fonts, by style, point size and text,
    // their ink not yet measured: every draw places each word's pen from its
    // measure. Kept like the reaches.
    std::unordered_map<std::string, MeasuredCell> cells;
    // The measures of the last draw in each style seen, by record, so that a
    // change back to that style compares each record with what its measure
    // was taken for instead of building keys and looking them up. At most
    // kKeptRecordStyles styles are kept; `records` is the current style's.
    std::unordered_map<uint32_t, std::vector<RecordMeasure>> recordsByStyle;
    std::vector<RecordMeasure>* records = nullptr;
    QImage inkScratch;  // the white picture ink is measured on
};

// The stretched (and possibly greyed) background, kept between draws while
// the picture, the canvas size and the grey switch stay the same.
struct BackgroundCache {
    QImage picture;
    qint64 sourceKey = 0;
    bool gray = false;
};

// A large word filled once into a picture of its own, in its colour.
struct WordPicture {
    QImage picture;  // premultiplied; its alpha is the text's coverage; null: none kept
    QPoint offset;   // of the picture's top-left corner from the pen
    QRgb color = 0;
    uint64_t lastDraw = 0;  // the draw that last painted it
};

// What a laid-out text depends on besides the font cache's face, weight and
// slant: the text itself, its size and its font variant (turn and underline).
// Records are not part of it, so a word drawn again from other records (an
// undo that brings back the words before a Create) finds its layout kept.
struct LaidOutKey {
    QString text;
    int32_t points = 0;
    FontVariant variant = kFontRegular;
    bool operator==(const LaidOutKey&) const = default;
};

struct LaidOutKeyHash {
    size_t operator()(const LaidOutKey& key) const noexcept {
        return qHash(key.text, static_cast<size_t>(key.points) * kFontVariantCount + key.variant);
    }
};

// One text laid out in one font of the cache, so a redraw does not shape it again.
struct LaidOutWord {
    uint64_t id = 0;        // never given twice: the drawing threads key their own layouts by it
    uint64_t lastDraw = 0;  // the draw that last used it
    QStaticText text;
    // The shaped line of a word the font cannot draw alone (render/shaped_text.h);
    // null for every other word, which `text` draws.
    std::shared_ptr<const QTextLayout> shaped;
    QPoint shapedOffset;  // of the shaped line from the text cell's corner
    int advance = 0;
    // The text's cell in the regular font and its ink in the variant's turn
    // (MeasureTextInCache), measured at the first draw that lays it out, so
    // that later draws place the pen without measuring.
    TextExtent measure;
    bool measured = false;
    // Words in glyphs above Qt's picture limit: one picture for each colour
    // the same text is drawn in at once; a list, so that a draw holding one
    // keeps it while another is added.
    std::list<WordPicture> pictures;
};

// Laid-out texts are kept for the words of a few clouds, so that drawing the
// cloud an undo brings back lays out nothing again.
constexpr size_t kKeptLayouts = size_t{4} * kMaxCloudWords;

// The laid-out texts of recent draws, kept while the fonts stay the same and
// trimmed after each draw to the most recently used ones.
struct LaidOutCache {
    size_t keptWords = kKeptLayouts;  // at most this many stay after a draw
    uint64_t fontGeneration = 0;
    uint64_t draw = 0;    // counts the draws
    uint64_t lastId = 0;  // the last LaidOutWord id given
    std::unordered_map<LaidOutKey, LaidOutWord, LaidOutKeyHash> words;
    int64_t picturePixels = 0;  // in all kept pictures
    // Of the current or last draw: words found kept, and words laid out anew.
    int64_t found = 0;
    int64_t laidOut = 0;
};

// The ink of words as they are drawn (render/word_ink.h), by text, size,
// turn and label, kept while the fonts stay the same.
struct InkCache {
    uint64_t fontGeneration = 0;
    std::unordered_map<std::string, InkShape> inks;
    QImage scratch;  // white picture the words are painted on, one at a time
};

struct DrawThreads;  // render/draw_threads.h
struct CloudScene;   // render/cloud_scene.h

// The part of the canvas picture under a highlighted word.
struct HighlightSave {
    QImage picture;  // null: no word is highlighted
    QRect area;      // canvas pixels it came from, always inside the canvas
    int word = 0;    // the record highlighted
};

// The canvas picture again for a screen of high density (render/dense_canvas.h).
struct DenseCanvas {
    qreal ratio = 1;  // device pixels per canvas pixel of `picture`; 1: none kept
    QImage picture;   // devicePixelRatio `ratio`
    // CanvasPicture.cacheKey() as `picture` last matched it, and as the
    // engine's own drawing last left it: a picture changed by anyone else
    // (a plain fill) is enlarged instead of drawn again.
    qint64 shows = 0;
    qint64 drawn = 0;
    QImage highlightSave;  // the part of `picture` under the highlight
    QRect highlightArea;   // device pixels it came from
    // The scene `picture` was drawn from, so that the next draw repaints
    // only where words changed.
    std::shared_ptr<const CloudScene> scene;
};

struct RenderState {
    FontCache Fonts;
    // The cloud is drawn here first, then copied to CanvasPicture in one step.
    QImage CloudBitmap;    // Format_RGB32, canvas size
    QImage CanvasPicture;  // what the canvas shows: the cloud plus any highlight
    HighlightSave Highlight;
    DenseCanvas Dense;
    LaidOutCache LaidOutWords;

    QImage BackgroundBitmap;  // Format_RGB32 at its own size; null until the first load
    int32_t BackgroundWidth = 0;
    int32_t BackgroundHeight = 0;
    MaskPicture MaskBitmap;
    InkCache Inks;
    BackgroundCache StretchedBackground;

    // Threads that draw parts of the cloud side by side, made at the first
    // draw that uses them. DrawThreadLimit 0 lets the machine's processors
    // decide how many; 1 draws everything on the calling thread.
    std::shared_ptr<DrawThreads> DrawingThreads;
    int DrawThreadLimit = 0;
    uint64_t DrawingThreadsFonts = 0;  // the font generation the workers were prepared for
};
