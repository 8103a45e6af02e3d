#include "render/draw_cloud.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/document_text.h"
#include "document/word_box.h"
#include "platform/host.h"
#include "platform/numbers.h"
#include "platform/trace.h"
#include "render/background.h"
#include "render/canvas.h"
#include "render/draw_threads.h"
#include "render/font_cache.h"
#include "render/ink_reach.h"
#include "render/shaped_text.h"

namespace {

// The canvas is cut into bands of at least this many rows, two per drawing
// thread, which take the next band as they finish one.
constexpr int kMinBandRows = 48;
constexpr int kBandsPerThread = 2;
// Smaller clouds draw in a millisecond or two on one thread; the other
// threads would first have to make fonts of their own.
constexpr size_t kMinThreadedWords = 200;
// Qt keeps glyphs up to this many pixels as ready pictures; larger ones it
// fills as outlines at every draw, slowly, and a little differently where a
// band's edge cuts them. Words in such glyphs are filled once into a picture
// of their own, which every draw then copies. All such pictures together
// hold at most four canvases' worth of pixels plus kExtraPicturePixels;
// words beyond that are filled as outlines.
constexpr int64_t kExtraPicturePixels = int64_t{2048} * 2048;
// Kept pictures hold at most two draws' allowance: the cloud's and the one
// an undo brings back.
constexpr int64_t kKeptPictureDraws = 2;

using Pen = PenPoint;

// Whether text drawn from `pen` can reach the canvas at all: no run is longer
// than 260 characters of at most two font heights each, plus its label.
bool PenNearCanvas(Pen pen, const CachedFont& font, QSize canvas) {
    const int64_t reach = (int64_t{kTextFieldSize} + 8) * 2 * (font.metrics.height() + 2);
    return pen.x + reach >= 0 && pen.y + reach >= 0 && pen.x - reach <= canvas.width() &&
           pen.y - reach <= canvas.height();
}

// The cache begins a draw: emptied when the fonts were released since the
// last one.
void BeginLaidOutDraw(LaidOutCache& cache, const FontCache& fonts) {
    if (cache.fontGeneration != fonts.generation) {
        cache.words.clear();
        cache.picturePixels = 0;
        cache.fontGeneration = fonts.generation;
    }
    cache.draw += 1;
    cache.found = 0;
    cache.laidOut = 0;
}

int64_t PixelsOf(const WordPicture& p) {
    return int64_t{p.picture.width()} * p.picture.height();
}

// Removes the least recently used entries of `kept` (by lastDraw) until
// `fits` holds for the rest; `forget` is told of each before it goes.
template <typename Map, typename Fits, typename Forget>
void TrimLeastRecent(Map& kept, Fits fits, Forget forget) {
    if (fits()) return;
    std::vector<typename Map::iterator> byAge;
    byAge.reserve(kept.size());
    for (auto it = kept.begin(); it != kept.end(); ++it) byAge.push_back(it);
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a->second.lastDraw < b->second.lastDraw; });
    for (auto it : byAge) {
        if (fits()) return;
        forget(it->second);
        kept.erase(it);
    }
}

// After a draw: at most the cache's keptWords laid-out texts holding at most
// `pixels` picture pixels stay, those drawn last. Trimmed a quarter below the
// limits, so that the next draws do not trim again at once.
void TrimLaidOutCache(LaidOutCache& cache, int64_t pixels) {
    const size_t words = cache.keptWords;
    if (cache.words.size() <= words && cache.picturePixels <= pixels) return;
    TrimLeastRecent(
        cache.words,
        [&] {
            return cache.words.size() <= words - words / 4 &&
                   cache.picturePixels <= pixels - pixels / 4;
        },
        [&](const LaidOutWord& gone) {
            for (const WordPicture& p : gone.pictures) cache.picturePixels -= PixelsOf(p);
        });
}

// The word's text laid out in `font`, kept in `cache` by its text, size and
// font variant.
LaidOutWord& LaidOutText(LaidOutCache& cache, const CachedFont& font, LaidOutKey key) {
    auto [slot, made] = cache.words.try_emplace(std::move(key));
    LaidOutWord& kept = slot->second;
    kept.lastDraw = cache.draw;
    if (!made) {
        cache.found += 1;
        return kept;
    }
    cache.laidOut += 1;
    kept.id = ++cache.lastId;
    const QString& text = slot->first.text;
    if (NeedsShapedLine(font.primary, text)) {
        kept.shaped = ShapedLine(text, font.font);
        const ShapedCell cell = ShapedLineCell(*kept.shaped, font.metrics);
        kept.advance = cell.extent.width;
        kept.shapedOffset = cell.offset;
    } else {
        kept.text = PreparedText(text, font.font, font.angle);
        kept.advance = font.metrics.horizontalAdvance(text);
    }
    return kept;
}

// Recolours the picture in place: its alpha is how much of each pixel the
// text covers. Each of the 256 coverages is premultiplied once, so a pixel
// costs one look-up.
void ColourWordPicture(WordPicture& kept, QRgb color) {
    const QRgb opaque = color | 0xFF000000;
    kept.color = opaque;
    std::array<QRgb, 256> byCoverage;
    for (int a = 0; a < 256; ++a)
        byCoverage[static_cast<size_t>(a)] =
            qPremultiply(qRgba(qRed(opaque), qGreen(opaque), qBlue(opaque), a));
    const int width = kept.picture.width(), height = kept.picture.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(kept.picture.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = byCoverage[qAlpha(line[x])];
    }
}

// A kept picture of the word to paint in `opaque`: one in that colour, else
// one that no word of this draw paints, to be recoloured; else none.
WordPicture* KeptPictureFor(LaidOutWord& kept, QRgb opaque, uint64_t draw) {
    WordPicture* unused = nullptr;
    for (WordPicture& p : kept.pictures) {
        if (p.color == opaque) return &p;
        if (!unused && p.lastDraw != draw) unused = &p;
    }
    return unused;
}

// The kept picture of a word in large glyphs, made or recoloured as needed
// and taken from `budget`; none for smaller glyphs or once the budget is
// spent. Words of the same text, size and turn share the picture of their
// colour.
const WordPicture* LargeWordPicture(LaidOutCache& cache, LaidOutWord& kept, const CachedFont& font,
                                    const QString& text, QRgb color, int64_t& budget) {
    if (!DrawnAsPicture(font)) return nullptr;
    if (kept.shaped) return nullptr;  // drawn from its shaped line, colour glyphs included
    const QRgb opaque = color | 0xFF000000;
    WordPicture* large = KeptPictureFor(kept, opaque, cache.draw);
    if (!large) {
        const int64_t h = font.metrics.height();
        if ((int64_t{kept.advance} + 2 * h) * 2 * h > budget) return nullptr;
        WordPicture made;
        // Another colour's picture has the same coverage.
        if (!kept.pictures.empty() && PixelsOf(kept.pictures.front()) <= budget)
            made = kept.pictures.front();
        else if (kept.pictures.empty())
            MakeWordPicture(made, font, text, budget);
        if (made.picture.isNull()) return nullptr;
        cache.picturePixels += PixelsOf(made);
        large = &kept.pictures.emplace_back(std::move(made));
    }
    const int64_t pixels = PixelsOf(*large);
    if (pixels > budget) return nullptr;
    budget -= pixels;
    if (large->color != opaque) ColourWordPicture(*large, color);
    large->lastDraw = cache.draw;
    return large;
}

// One visible word as it is painted. Everything that needs the font cache
// and its metrics is worked out on the calling thread; painting needs only
// this and fonts of the painting thread.
struct WordDraw {
    int record = 0;
    int32_t encoding = 0;  // the document's TextEncoding
    int32_t points = 0;
    FontVariant variant = kFontRegular;
    int angle = 0;
    QRgb color = 0;
    bool boundary = false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool text = false;    // false when the text cannot reach the canvas
    bool shaped = false;  // drawn from a shaped line (render/shaped_text.h)
    QPoint shapedOffset;  // of that line from the pen, in the text's own frame
    Pen pen{};
    bool label = false;
    int32_t frequency = 0;
    int advance = 0;
    qreal lowered = 0;
    int labelAscent = 0;
    // Canvas rows the word may ink, with a font height to spare on each side.
    int64_t firstRow = 0;
    int64_t lastRow = -1;
    // The cache's fonts and the text's kept layout, for the calling thread only.
    const CachedFont* font = nullptr;
    const CachedFont* labelFont = nullptr;
    const LaidOutWord* laidOut = nullptr;
    uint64_t layout = 0;  // the layout's id, by which the other threads keep theirs
    // The word filled into a picture, read by every drawing thread while a
    // draw lasts; none for words in glyphs Qt keeps as pictures itself.
    const WordPicture* picture = nullptr;
};

// The fonts and text layout one thread paints a word with. A word with
// `plain` text is drawn from that text instead of a laid-out one, its
// baseline `ascent` below the pen.
struct WordInk {
    const QFont* font;
    const QStaticText* text;
    const QFont* label;
    const QString* plain = nullptr;
    int ascent = 0;
    const QTextLayout* shaped = nullptr;  // drawn instead of `text` when set
};

// The rows a word's text and label may ink: along the text from one font
// height before the pen to one after the label, across it from one height
// above the cell to one below the cell or the lowered label.
void InkRows(WordDraw& d, const CachedFont& font, const CachedFont* label) {
    const int64_t h = font.metrics.height();
    int64_t alongEnd = d.advance + h, acrossEnd = 2 * h;
    if (label) {
        alongEnd +=
            label->metrics.horizontalAdvance(QString::fromStdString(LabelText(d.frequency)));
        acrossEnd = std::max<int64_t>(
            acrossEnd, static_cast<int64_t>(d.lowered) + label->metrics.height() + h);
    }
    if (d.angle == 0) {
        d.firstRow = d.pen.y - h, d.lastRow = d.pen.y + acrossEnd;
    } else if (d.angle < 0) {  // reads upward
        d.firstRow = d.pen.y - alongEnd, d.lastRow = d.pen.y + h;
    } else {
        d.firstRow = d.pen.y - h, d.lastRow = d.pen.y + alongEnd;
    }
}

void AddBoundaryRows(WordDraw& d) {
    if (!d.boundary) return;
    d.firstRow = std::min<int64_t>(d.firstRow, d.top);
    d.lastRow = std::max<int64_t>(d.lastRow, d.bottom);
}

// A measurer of texts' cells and their ink in `turn` only.
MeasureText TurnMeasure(FontCache& fonts, WordTurn turn) {
    return [&fonts, turn](std::string_view text, int points) {
        return MeasureTextInCache(fonts, text, points, turn);
    };
}

// The measure of a word's text just laid out for `d`: its cell, and its ink
// in `turn`, taken from what was just made to draw it when that is drawn in
// the font the ink is measured in.
TextExtent MeasureLaidOut(FontCache& fonts, const CloudSettings& s, const WordEntry& w,
                          WordTurn turn, const LaidOutWord& laidOut, const WordDraw& d) {
    const DrawnText drawn = !d.shaped && d.variant == TurnFontVariant(turn)
                                ? DrawnText{&laidOut.text, d.picture}
                                : DrawnText{};
    return MeasureTextInCache(fonts, FieldText(s.TextEncoding, w.Text), w.FontSize, turn, drawn);
}

// The measure of record `record` for `d` (MeasureLaidOut), as the last draw
// in this style took it while the record's text, size and turn are the same.
TextExtent RecordMeasureOf(FontCache& fonts, const CloudSettings& s, const WordEntry& w,
                           int record, WordTurn turn, const LaidOutWord& laidOut,
                           const WordDraw& d) {
    if (!fonts.records || record < 0 || record > kMaxCloudWords)
        return MeasureLaidOut(fonts, s, w, turn, laidOut, d);
    std::vector<RecordMeasure>& records = *fonts.records;
    if (records.size() <= static_cast<size_t>(record))
        records.resize(static_cast<size_t>(record) + 1);
    RecordMeasure& known = records[static_cast<size_t>(record)];
    if (known.taken && known.text == w.Text && known.encoding == s.TextEncoding &&
        known.points == w.FontSize && known.turn == turn)
        return known.extent;
    known = {w.Text, s.TextEncoding, w.FontSize, turn, true,
             MeasureLaidOut(fonts, s, w, turn, laidOut, d)};
    return known.extent;
}

// Chooses the word's font and pen, lays out its text in the cached font and
// measures what the label needs. The text is measured once per layout, after
// its picture is made, so that the measure can be taken from the picture.
WordDraw PrepareWord(FontCache& fonts, const CloudSettings& s, const WordEntry& w, int record,
                     bool underlined, bool withFrequency, bool boundary, QSize canvas,
                     LaidOutCache& laidOutWords, int64_t& pictureBudget) {
    WordDraw d;
    d.record = record;
    d.encoding = s.TextEncoding;
    d.color = RgbFromColor(w.DrawColor);
    d.boundary = boundary;
    d.left = w.Left, d.top = w.Top, d.right = w.Right, d.bottom = w.Bottom;
    d.variant = WordFontVariant(s, w, underlined);
    d.points = w.FontSize;
    const CachedFont& font = FontFor(fonts, w.FontSize, d.variant);
    d.font = &font;
    d.angle = font.angle;
    const WordTurn turn = TurnOfWord(s, w);
    const BoxInsets margins = WordBoxInsets(s, turn, InkReach{});
    if (!PenNearCanvas(PenInBox(w, margins, turn), font, canvas)) {
        AddBoundaryRows(d);
        return d;
    }
    d.text = true;
    const QString text = FieldString(s.TextEncoding, w.Text);
    LaidOutWord& laidOut = LaidOutText(laidOutWords, font, {text, w.FontSize, d.variant});
    d.laidOut = &laidOut;
    d.layout = laidOut.id;
    d.advance = laidOut.advance;
    d.shaped = laidOut.shaped != nullptr;
    d.shapedOffset = laidOut.shapedOffset;
    d.picture = LargeWordPicture(laidOutWords, laidOut, font, text, d.color, pictureBudget);
    if (!laidOut.measured) {
        laidOut.measure = RecordMeasureOf(fonts, s, w, record, turn, laidOut, d);
        laidOut.measured = true;
    }
    const WordGeometry g =
        WordGeometryOfText(s, w, laidOut.measure, TurnMeasure(fonts, turn), turn);
    d.pen = PenInBox(w, g.insets, turn);
    const CachedFont* label = nullptr;
    if (withFrequency) {
        // The label follows the text, lowered by 0.7 of its height, in the 8-point font.
        label = &FontFor(fonts, kLabelPoints, static_cast<FontVariant>(d.variant & ~1));
        d.labelFont = label;
        d.label = true;
        d.frequency = w.Frequency;
        d.lowered = static_cast<qreal>(LabelDrop(font.metrics.height()));
        d.labelAscent = label->metrics.ascent();
    }
    InkRows(d, font, label);
    AddBoundaryRows(d);
    return d;
}

// The box outline: square corners, one pixel wide, right and bottom edges
// on the last column and row inside the box.
void DrawBoundary(QPainter& painter, const WordDraw& d, QSize canvas) {
    const int64_t left = d.left, top = d.top;
    const int64_t right = int64_t{d.right} - 1, bottom = int64_t{d.bottom} - 1;
    if (right < left || bottom < top) return;
    if (right < 0 || bottom < 0 || left >= canvas.width() || top >= canvas.height()) return;
    // Edges beyond the canvas are moved just outside it, where they stay unseen.
    auto clampX = [&](int64_t x) {
        return static_cast<int>(std::clamp<int64_t>(x, -1, canvas.width()));
    };
    auto clampY = [&](int64_t y) {
        return static_cast<int>(std::clamp<int64_t>(y, -1, canvas.height()));
    };
    const int l = clampX(left), t = clampY(top), r = clampX(right), b = clampY(bottom);
    painter.setPen(QPen(QColor::fromRgb(d.color), 0));
    const QLine edges[4] = {{l, t, r, t}, {l, b, r, b}, {l, t, l, b}, {r, t, r, b}};
    painter.drawLines(edges, 4);
}

// Draws the outline (when asked), the word's text and its frequency label
// in the word's colour, each text from its cell's top-left corner.
void PaintWord(QPainter& painter, const WordDraw& d, const WordInk& ink, QSize canvas) {
    if (d.boundary) DrawBoundary(painter, d, canvas);
    if (!d.text) return;
    if (d.picture) {
        const WordPicture& p = *d.picture;
        painter.drawImage(QPoint(static_cast<int>(d.pen.x + p.offset.x()),
                                 static_cast<int>(d.pen.y + p.offset.y())),
                          p.picture);
    }
    painter.setPen(QColor::fromRgb(d.color));
    const bool turned = d.angle != 0;
    if (turned) {
        painter.save();
        painter.translate(static_cast<qreal>(d.pen.x), static_cast<qreal>(d.pen.y));
        painter.rotate(d.angle);
    }
    // In the text's own frame: x runs along the text, y towards its bottom.
    const qreal x = turned ? 0 : static_cast<qreal>(d.pen.x);
    const qreal y = turned ? 0 : static_cast<qreal>(d.pen.y);
    if (!d.picture) {
        painter.setFont(*ink.font);
        if (ink.shaped)
            ink.shaped->draw(&painter, QPointF(x, y) + d.shapedOffset);
        else if (ink.plain)
            painter.drawText(QPointF(x, y + ink.ascent), *ink.plain);
        else
            painter.drawStaticText(QPointF(x, y), *ink.text);
    }
    if (d.label) {
        painter.setFont(*ink.label);
        painter.drawText(QPointF(x + d.advance, y + d.lowered + d.labelAscent),
                         QString::fromStdString(LabelText(d.frequency)));
    }
    if (turned) painter.restore();
}

// The calling thread paints with the cache's fonts and kept layouts.
WordInk CacheInk(const WordDraw& d) {
    if (!d.text) return {nullptr, nullptr, nullptr};
    WordInk ink{&d.font->font, &d.laidOut->text, d.labelFont ? &d.labelFont->font : nullptr};
    ink.shaped = d.laidOut->shaped.get();
    return ink;
}

// Fonts and laid-out texts of one drawing thread other than the caller's,
// made from the cache's description and kept while the cache is unchanged.
struct BandInk {
    FontCache style;  // face, weight, slant and generation of the fonts; no fonts held
    bool ready = false;
    std::map<std::pair<int32_t, int>, QFont> fonts;
    struct Text {
        uint64_t lastDraw = 0;
        QStaticText text;
        std::unique_ptr<QTextLayout> shaped;  // this thread's own line of a shaped word
    };
    // By the id of the calling thread's layout of the same text and font.
    std::unordered_map<uint64_t, Text> texts;
    uint64_t draw = 0;  // counts the draws this thread took part in

    void Forget() {
        texts.clear();
        fonts.clear();
        ready = false;
    }

    // Made here only while the calling thread waits for the draw, since
    // making a font is a traced procedure; fonts for the preparing job are
    // made by the calling thread and handed over.
    const QFont& Font(int32_t points, FontVariant variant) {
        auto [slot, made] = fonts.try_emplace({points, variant});
        if (made) slot->second = MakeCacheFont(style, points, variant);
        return slot->second;
    }

    WordInk For(const WordDraw& d, const TextField& source) {
        if (!d.text) return {nullptr, nullptr, nullptr};
        const QFont* label =
            d.label ? &Font(kLabelPoints, static_cast<FontVariant>(d.variant & ~1)) : nullptr;
        if (d.picture) return {nullptr, nullptr, label};
        const QFont& font = Font(d.points, d.variant);
        auto [slot, made] = texts.try_emplace(d.layout);
        Text& kept = slot->second;
        kept.lastDraw = draw;
        if (made) {
            const QString word = FieldString(d.encoding, source);
            if (d.shaped)
                kept.shaped = ShapedLine(word, font);
            else
                kept.text = PreparedText(word, font, d.angle);
        }
        WordInk ink{&font, &kept.text, label};
        ink.shaped = kept.shaped.get();
        return ink;
    }
};

// Each worker thread's own; emptied before the thread ends, while Qt's font
// machinery of that thread still stands.
thread_local BandInk bandInk;

void ForgetBandInk() {
    bandInk.Forget();
}

// `fonts` is the cache itself or a description of it: only its face,
// weight, slant and generation are read. Keeps as many laid-out texts as the
// calling thread's cache does, those drawn last.
void UseBandInk(const FontCache& fonts) {
    FontCache& style = bandInk.style;
    bandInk.draw += 1;
    if (bandInk.ready && style.generation == fonts.generation && style.face == fonts.face &&
        style.bold == fonts.bold && style.italic == fonts.italic) {
        const size_t keep = kKeptLayouts - kKeptLayouts / 4;
        if (bandInk.texts.size() > kKeptLayouts)
            TrimLeastRecent(
                bandInk.texts, [&] { return bandInk.texts.size() <= keep; }, [](const auto&) {});
        return;
    }
    bandInk.Forget();
    style.face = fonts.face;
    style.bold = fonts.bold;
    style.italic = fonts.italic;
    style.generation = fonts.generation;
    bandInk.ready = true;
}

bool WantThreads(RenderState& render, QSize canvas, size_t words) {
    // The trace lists procedures in their order, so traced draws stay on one thread.
    if (TraceEnabled() || render.DrawThreadLimit == 1) return false;
    if (canvas.height() < 2 * kMinBandRows) return false;
    if (render.DrawThreadLimit == 0 && words < kMinThreadedWords) return false;
    if (!render.DrawingThreads)
        render.DrawingThreads = MakeDrawThreads(render.DrawThreadLimit, ForgetBandInk);
    return ThreadCount(*render.DrawingThreads) > 1;
}

// A worker's first words in new fonts cost far more than drawing them: Qt
// sets up each font anew on every thread, one thread at a time, and renders
// every glyph again. So the draw that meets new fonts is done on the calling
// thread alone, and the workers meanwhile make their fonts and layouts and
// render the glyphs by painting the same words onto a one-pixel picture.
struct Preparation {
    FontCache style;  // face, weight, slant and generation only
    std::vector<std::pair<WordDraw, TextField>> words;
    // For each worker, fonts of its own for every size and variant the words
    // use, made here on the calling thread and used only by that worker.
    std::vector<std::map<std::pair<int32_t, int>, QFont>> fonts;
};

std::map<std::pair<int32_t, int>, QFont> FontsOfWords(const FontCache& cache,
                                                      const Preparation& job) {
    std::map<std::pair<int32_t, int>, QFont> fonts;
    auto add = [&](int32_t points, FontVariant variant) {
        auto [slot, made] = fonts.try_emplace({points, variant});
        if (made) slot->second = MakeCacheFont(cache, points, variant);
    };
    for (const auto& [d, source] : job.words) {
        add(d.points, d.variant);
        if (d.label) add(kLabelPoints, static_cast<FontVariant>(d.variant & ~1));
    }
    return fonts;
}

void PrepareWorkers(RenderState& render, const CloudDocument& doc,
                    const std::vector<WordDraw>& draws) {
    DrawThreads& threads = *render.DrawingThreads;
    if (!WorkersIdle(threads)) return;  // still preparing for earlier fonts: try at the next draw
    auto job = std::make_shared<Preparation>();
    job->style.face = render.Fonts.face;
    job->style.bold = render.Fonts.bold;
    job->style.italic = render.Fonts.italic;
    job->style.generation = render.Fonts.generation;
    job->words.reserve(draws.size());
    for (const WordDraw& d : draws)
        if (d.text) job->words.emplace_back(d, doc.Words[static_cast<size_t>(d.record)].Text);
    for (int worker = 1; worker < ThreadCount(threads); ++worker)
        job->fonts.push_back(FontsOfWords(render.Fonts, *job));
    const bool posted = TryPostToWorkers(threads, [job](int worker, const std::atomic<bool>& stop) {
        UseBandInk(job->style);
        bandInk.fonts.merge(job->fonts[static_cast<size_t>(worker - 1)]);
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter;
        if (!painter.begin(&scratch)) return;
        for (auto [d, source] : job->words) {
            if (stop) return;
            d.boundary = false;
            // The kept pictures may be remade by the next draw meanwhile.
            if (d.picture) {
                d.picture = nullptr;
                continue;
            }
            PaintWord(painter, d, bandInk.For(d, source), scratch.size());
        }
    });
    if (posted) render.DrawingThreadsFonts = render.Fonts.generation;
}

// The workers have their fonts, and the pictures are the plain 32-bit ones
// the bands are painted and copied as.
bool WorkersReady(const RenderState& render) {
    const QImage& bitmap = render.CloudBitmap;
    return render.DrawingThreadsFonts == render.Fonts.generation &&
           bitmap.format() == QImage::Format_RGB32 &&
           render.CanvasPicture.format() == QImage::Format_RGB32 &&
           render.CanvasPicture.size() == bitmap.size();
}

// Paints every prepared word over the background, the canvas cut into
// horizontal bands that the drawing threads paint side by side, each band
// then copied to the canvas picture. Within a band the words keep their
// table order and each is painted whole, clipped to the band, so every pixel
// comes out as if the cloud were drawn in one pass.
void PaintBands(RenderState& render, const CloudDocument& doc, const std::vector<WordDraw>& draws) {
    QImage& bitmap = render.CloudBitmap;
    const QSize canvas = bitmap.size();
    // Both pictures are detached here, so no thread touches a QImage but its own.
    uchar* const pixels = bitmap.bits();
    uchar* const shown = render.CanvasPicture.bits();
    const qsizetype stride = bitmap.bytesPerLine();
    const int dotsX = bitmap.dotsPerMeterX(), dotsY = bitmap.dotsPerMeterY();
    const qreal ratio = bitmap.devicePixelRatio();
    const FontCache& fonts = render.Fonts;
    const int threads = ThreadCount(*render.DrawingThreads);
    const int bands = std::clamp(canvas.height() / kMinBandRows, 1, threads * kBandsPerThread);
    std::vector<char> painted(static_cast<size_t>(bands), 0);
    std::vector<int>& painters = BandPainters(*render.DrawingThreads);
    painters.assign(static_cast<size_t>(bands), -1);
    auto paintBand = [&](int band, int thread) {
        const bool calling = thread == 0;
        const int first = static_cast<int>(int64_t{canvas.height()} * band / bands);
        const int end = static_cast<int>(int64_t{canvas.height()} * (band + 1) / bands);
        QImage target(pixels, canvas.width(), canvas.height(), stride, QImage::Format_RGB32);
        target.setDotsPerMeterX(dotsX);
        target.setDotsPerMeterY(dotsY);
        target.setDevicePixelRatio(ratio);
        QPainter painter;
        if (!painter.begin(&target)) return;
        painter.setClipRect(QRect(0, first, canvas.width(), end - first));
        for (const WordDraw& d : draws) {
            if (d.lastRow < first || d.firstRow >= end) continue;
            const auto record = static_cast<size_t>(d.record);
            PaintWord(painter, d, calling ? CacheInk(d) : bandInk.For(d, doc.Words[record].Text),
                      canvas);
        }
        painter.end();
        const auto offset = static_cast<size_t>(stride) * static_cast<size_t>(first);
        std::memcpy(shown + offset, pixels + offset,
                    static_cast<size_t>(stride) * static_cast<size_t>(end - first));
        painted[static_cast<size_t>(band)] = 1;
        painters[static_cast<size_t>(band)] = thread;
    };
    // Each thread starts on a band of its own, so every thread takes part
    // however late it wakes, then takes the next band left.
    std::atomic<int> next{threads};
    RunOnThreads(*render.DrawingThreads, [&](int thread) {
        if (thread != 0) UseBandInk(fonts);
        for (int band = thread; band < bands; band = next++) paintBand(band, thread);
    });
    for (int band = 0; band < bands; ++band)
        if (!painted[static_cast<size_t>(band)]) paintBand(band, 0);
}

bool FastRemovalHides(const CloudSettings& s, const WordEntry& w) {
    if (s.FastRemoval == 0) return false;
    if (!IsScatteredPattern(s.Pattern)) return false;
    if (w.Frequency < s.LowestAllowedFrequency) return true;
    return static_cast<int64_t>(FieldText(s.TextEncoding, w.Text).size()) < int64_t{s.MinWordWidth};
}

void ChooseDrawColor(const CloudDocument& doc, const WordColour& schemeColour, WordEntry& w) {
    if (w.ManualColor != kNoColor) {
        w.DrawColor = w.ManualColor;
        return;
    }
    const int32_t scheme = doc.Settings.ColorScheme;
    if (IsColouringScheme(scheme)) w.DrawColor = schemeColour(w);
}

void CopyWholePicture(const QImage& from, QImage& to) {
    std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(to.sizeInBytes()));
}

QRect CanvasRect(const RenderState& render) {
    return QRect(QPoint(0, 0), render.CanvasPicture.size());
}

// The word's box intersected with the canvas.
QRect ClippedBox(const WordEntry& w, QSize canvas) {
    const int64_t left = std::max<int64_t>(w.Left, 0);
    const int64_t top = std::max<int64_t>(w.Top, 0);
    const int64_t right = std::min<int64_t>(w.Right, canvas.width());
    const int64_t bottom = std::min<int64_t>(w.Bottom, canvas.height());
    if (right <= left || bottom <= top) return QRect();
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

}  // namespace

void DrawCloud(RenderState& render, CloudDocument& doc, EngineHost* host,
               const WordColour& schemeColour) {
    TRACE_ENTRY();
    CloudSettings& s = doc.Settings;
    render.Highlight = HighlightSave{};
    const QSize canvas = CanvasSize(render, host);
    if (render.CloudBitmap.size() != canvas || render.CanvasPicture.size() != canvas)
        MakeCloudBitmap(render, canvas);
    EnsureFontCache(render.Fonts, doc);
    PaintBackground(render, doc);
    s.VisibleWords = 0;

    QPainter painter;
    const bool painting = !render.CloudBitmap.isNull() && !render.CanvasPicture.isNull() &&
                          painter.begin(&render.CloudBitmap);
    const int count = std::clamp(s.CloudWordCount, 0, kMaxCloudWords);
    BeginLaidOutDraw(render.LaidOutWords, render.Fonts);
    std::vector<WordDraw> draws;
    const int64_t pictureAllowance =
        4 * int64_t{canvas.width()} * canvas.height() + kExtraPicturePixels;
    int64_t pictureBudget = pictureAllowance;
    if (painting) draws.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        WordEntry& w = doc.Words[i];
        if (FastRemovalHides(s, w)) w.Visible = 0;
        if (w.Visible == 0) continue;
        s.VisibleWords += 1;
        ChooseDrawColor(doc, schemeColour, w);
        if (!painting) continue;
        draws.push_back(PrepareWord(render.Fonts, s, w, i, false, s.ShowFrequency != 0,
                                    s.DrawBoundary != 0, canvas, render.LaidOutWords,
                                    pictureBudget));
    }
    if (!painting) return;
    const bool threads = WantThreads(render, canvas, draws.size());
    if (threads && WorkersReady(render)) {
        painter.end();
        PaintBands(render, doc, draws);
    } else {
        for (const WordDraw& d : draws) PaintWord(painter, d, CacheInk(d), canvas);
        painter.end();
        CopyWholePicture(render.CloudBitmap, render.CanvasPicture);
        if (render.DrawingThreads) BandPainters(*render.DrawingThreads).clear();
        if (threads) PrepareWorkers(render, doc, draws);
    }
    TrimLaidOutCache(render.LaidOutWords, kKeptPictureDraws * pictureAllowance);
    if (host) host->CanvasChanged(CanvasRect(render));
}

PenPoint WordPen(FontCache& fonts, const CloudSettings& s, const WordEntry& w) {
    const WordTurn turn = TurnOfWord(s, w);
    return PenInBox(w, MeasureWordGeometry(s, w, TurnMeasure(fonts, turn), turn).insets, turn);
}

void PaintWordAlone(RenderState& render, const CloudDocument& doc, const WordEntry& w,
                    QImage& target, QPoint boxTopLeft) {
    TRACE_ENTRY();
    EnsureFontCache(render.Fonts, doc);
    WordEntry placed = w;
    placed.Right = SaturateToInt32(int64_t{w.Right} - w.Left + boxTopLeft.x());
    placed.Bottom = SaturateToInt32(int64_t{w.Bottom} - w.Top + boxTopLeft.y());
    placed.Left = boxTopLeft.x();
    placed.Top = boxTopLeft.y();
    placed.DrawColor = 0;
    LaidOutCache laidOut;
    BeginLaidOutDraw(laidOut, render.Fonts);
    // As large a picture as a draw would make for it.
    int64_t budget = std::numeric_limits<int64_t>::max();
    const WordDraw d =
        PrepareWord(render.Fonts, doc.Settings, placed, 0, false, doc.Settings.ShowFrequency != 0,
                    false, target.size(), laidOut, budget);
    QPainter painter;
    if (!painter.begin(&target)) return;
    PaintWord(painter, d, CacheInk(d), target.size());
}

void HighlightWord(RenderState& render, const CloudDocument& doc, EngineHost* host, int index) {
    TRACE_ENTRY();
    if (index < 1 || index > kMaxCloudWords) return;
    RemoveHighlight(render, host);
    if (render.CanvasPicture.isNull()) return;
    const WordEntry& w = doc.Words[index];
    const QRect area = ClippedBox(w, render.CanvasPicture.size());
    if (area.isEmpty()) return;
    EnsureFontCache(render.Fonts, doc);
    render.Highlight.picture = render.CanvasPicture.copy(area);
    render.Highlight.area = area;
    render.Highlight.word = index;
    QPainter painter(&render.CanvasPicture);
    painter.setClipRect(area);
    LaidOutCache laidOut;  // the underlined fonts serve the highlight only
    BeginLaidOutDraw(laidOut, render.Fonts);
    int64_t noPictures = 0;
    const WordDraw d = PrepareWord(render.Fonts, doc.Settings, w, index, true, false, false,
                                   render.CanvasPicture.size(), laidOut, noPictures);
    // Text laid out for a turned painter loses its underline, so the
    // highlight is drawn from the plain text.
    const QString plain = FieldString(doc, w.Text);
    WordInk ink = CacheInk(d);
    if (d.text) ink.plain = &plain, ink.ascent = d.font->metrics.ascent();
    PaintWord(painter, d, ink, render.CanvasPicture.size());
    painter.end();
    if (host) host->CanvasChanged(area);
}

void RemoveHighlight(RenderState& render, EngineHost* host) {
    TRACE_ENTRY();
    HighlightSave& save = render.Highlight;
    if (save.picture.isNull()) return;
    const QRect area = save.area;
    if (!render.CanvasPicture.isNull() && CanvasRect(render).contains(area)) {
        QPainter painter(&render.CanvasPicture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(area.topLeft(), save.picture);
        painter.end();
        if (host) host->CanvasChanged(area);
    }
    save = HighlightSave{};
}
