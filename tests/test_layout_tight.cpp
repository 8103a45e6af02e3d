/*
 * Checks the tight word layout from two sides. Some tests fill an engine through PrepareCloud, run
 * CreateCloud and inspect the drawn pixels, for which DrawEachWordAlone redraws the cloud one word
 * at a time and records who owns each pixel. Others call PlaceTight directly with invented ink
 * shapes from FakeInk, so that the expected positions can be worked out by hand. The last two
 * cover what depends on the placed ink: picking a word under the pointer, and drawing a saved
 * cloud again. Words are indexed from 1 throughout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/cloud_file.h"
#include "document/new_cloud.h"
#include "editing/word_edit.h"
#include "layout/tight.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/background.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "render/word_ink.h"
#include "support/recording_host.h"
#include "test_layout_fixtures.h"

namespace {

using layout_test::CloudOf;

// A text of many words at falling frequencies: enough to crowd a small canvas.
QString CrowdingText(int distinct) {
    // The modulus and the division by 20 below must match the number of stems; a shorter list
    // would be read past its end.
    const char* stems[] = {"jumpy",  "fjord", "quartz", "glyph", "wavy",   "mmm",  "kiwi",
                           "jigsaw", "foxy",  "bulky",  "pygmy", "query",  "lilt", "wow",
                           "yj",     "Ahoy",  "WAVE",   "tilt",  "zigzag", "I"};
    QString text;
    for (int k = 0; k < distinct; ++k) {
        // Letters, not digits, tell the words apart: digits are separators.
        QString word = QString::fromLatin1(stems[k % 20]);
        // The first 20 words keep the bare stem, later rounds get letters for k / 20, lowest digit
        // first. For k = 45 the stem is "mmm" and n is 2, giving "mmmc"; the suffix "a" alone
        // never occurs, because n = 0 ends the loop.
        for (int n = k / 20; n > 0; n /= 26) word += QChar('a' + n % 26);
        // Frequencies fall in steps of eight words: with 160 distinct words the first appears 1 +
        // 160 / 8 = 21 times and the last 1 + 1 / 8 = 1 time.
        const int repeats = 1 + (distinct - k) / 8;
        // Copies 0, 3, 6 and so on end in a line break and the others in a space, so the text
        // holds both kinds of separator.
        for (int r = 0; r < repeats; ++r) text += word + (r % 3 ? " " : "\r\n");
    }
    return text;
}

// Scenes are written as bare value lists, so the order of the fields matters: most are plain
// integers, and a field inserted among them would shift the later values without a compile error.
struct TightScene {
    const char* what;
    QSize canvas;
    const char* font;
    int32_t bold, italic;
    int32_t rotation;
    int32_t pattern;
    int32_t labels;
    int32_t marginHor, marginVert, edge;
    int32_t sizeMin, sizeMax;
    // Serves twice in PrepareCloud: as the number of distinct words in the text and as
    // MaxWordCount.
    int words;
};

// Fills the engine but creates nothing, so a test can still change settings or the random seed
// before CreateCloud. The engine keeps a pointer to the host, which therefore has to outlive it;
// the tests declare the host first for that reason.
void PrepareCloud(Engine& engine, RecordingHost& host, const TightScene& c) {
    engine.host = &host;
    CloudDocument& doc = *engine.doc;
    // The reset comes first so that the scene's values are written over the reset document and not
    // the other way round.
    ResetCloud(doc, TAGWISP_RESOURCES "/");
    StoreText(doc.Settings.FontName, c.font);
    StoreText(doc.Settings.MaskName, TAGWISP_RESOURCES "/masks/circle.bmp");
    doc.Settings.UseBGImage = 0;
    // White is what DrawEachWordAlone takes for "no ink"; another background would make each pixel
    // count as inked.
    doc.Settings.ColorBG = 0xFFFFFF;
    doc.Settings.FontBold = c.bold;
    doc.Settings.FontItalic = c.italic;
    doc.Settings.AllowRotation = c.rotation;
    doc.Settings.Pattern = c.pattern;
    doc.Settings.ShowFrequency = c.labels;
    doc.Settings.WordMarginHor = c.marginHor;
    doc.Settings.WordMarginVert = c.marginVert;
    doc.Settings.EdgeMargin = c.edge;
    doc.Settings.FontSizeMin = c.sizeMin;
    doc.Settings.FontSizeMax = c.sizeMax;
    doc.Settings.MinWordWidth = 1;
    doc.Settings.MaxWordCount = c.words;
    host.source = CrowdingText(c.words);
}

// Where each placed word alone puts ink, drawn by the real draw on white:
// every pixel's owner, the first pixel two words share, and the first pixel
// of a word next to (or diagonally next to) another word's ink.
struct InkOwners {
    // One entry per canvas pixel, row after row: 0 for no ink, otherwise the index of the last
    // word that inked it.
    std::vector<int> owner;
    std::string clash;
    std::string touch;
    int words = 0;
    // Counts pixels, not words, and a pixel inked by two words counts twice; the same holds for
    // onMask.
    int outsideEdge = 0;
    int onMask = 0;
};

// Needs a cloud that is already placed. It costs a full draw and a full scan of the picture for
// each visible word, and although the document is put back at the end, CloudBitmap is left showing
// the last word alone.
InkOwners DrawEachWordAlone(Engine& engine) {
    CloudDocument& doc = *engine.doc;
    // The loop below overwrites the Visible flags in doc, so which words were placed has to be
    // read from this copy; doc itself would show just the word drawn last.
    const CloudDocument placed = doc;
    const QSize canvas = engine.host->CanvasSize();
    const int edge = doc.Settings.EdgeMargin;
    const bool mask = doc.Settings.Pattern == kPatternTightMask;
    InkOwners result;
    result.owner.assign(static_cast<size_t>(canvas.width() * canvas.height()), 0);
    const int count = placed.Settings.CloudWordCount;
    for (int i = 1; i <= count; ++i) {
        if (placed.Words[i].Visible == 0) continue;
        ++result.words;
        for (int k = 1; k <= count; ++k) {
            doc.Words[k].Visible = k == i;
            doc.Words[k].ManualColor = 0;  // black on white
        }
        DrawCloud(engine);
        const QImage& picture = engine.render.CloudBitmap;
        for (int y = 0; y < picture.height(); ++y) {
            // Reading the row as QRgb relies on the bitmap having 32 bits per pixel.
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                // The alpha byte is ignored, and the faintest grey of a smoothed glyph edge
                // already counts as ink.
                if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
                const auto where = [&](int other) {
                    return ReadText(placed.Words[other].Text) + " and " +
                           ReadText(placed.Words[i].Text) + " at " + std::to_string(x) + "," +
                           std::to_string(y);
                };
                // Words are drawn in index order, so each pair is compared when its later word is
                // drawn. The 3 x 3 search includes the pixel itself, which means an overlap is
                // reported as a touch too.
                for (int dy = -1; dy <= 1 && result.touch.empty(); ++dy)
                    for (int dx = -1; dx <= 1 && result.touch.empty(); ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // Without this check a neighbour left of column 0 would wrap to the end of
                        // the row above, and one beyond the first or last row would index outside
                        // the vector.
                        if (nx < 0 || ny < 0 || nx >= canvas.width() || ny >= canvas.height())
                            continue;
                        const int near =
                            result.owner[static_cast<size_t>(ny * canvas.width() + nx)];
                        if (near != 0 && near != i) result.touch = where(near);
                    }
                int& owner = result.owner[static_cast<size_t>(y * canvas.width() + x)];
                // Has to come before the owner is overwritten, or the earlier word would be lost.
                if (owner != 0 && result.clash.empty()) result.clash = where(owner);
                owner = i;
                // With an edge of 6 on a 420 x 300 canvas, ink may lie in columns 6 to 413 and
                // rows 6 to 293.
                if (x < edge || y < edge || x >= canvas.width() - edge ||
                    y >= canvas.height() - edge)
                    ++result.outsideEdge;
                // Pixels of MaskColor are the closed part of the mask. Outside the mask pattern
                // the count stays 0, so the caller can expect 0 for each scene.
                if (mask && MaskColorAt(engine.render.MaskBitmap, x, y) == doc.Settings.MaskColor)
                    ++result.onMask;
            }
        }
    }
    doc = placed;
    return result;
}

TEST(TightLayout, InkOfTwoPlacedWordsNeverOverlaps) {
    const TightScene scenes[] = {
        {"crowded, no margins",
         {360, 200},
         "DejaVu Sans",
         0,
         0,
         0,
         kPatternTight,
         0,
         0,
         0,
         0,
         8,
         40,
         160},
        {"bold, turned words, margins",
         {420, 300},
         "DejaVu Sans",
         1,
         0,
         1,
         kPatternTight,
         0,
         2,
         1,
         6,
         8,
         48,
         140},
        {"italic serif with labels",
         {400, 260},
         "DejaVu Serif",
         0,
         1,
         1,
         kPatternTight,
         1,
         1,
         1,
         4,
         8,
         36,
         120},
        {"large glyphs filled as pictures",
         {640, 360},
         "DejaVu Sans",
         1,
         0,
         1,
         kPatternTight,
         0,
         1,
         0,
         0,
         20,
         80,
         40},
        {"inside the circle mask",
         {400, 300},
         "DejaVu Sans",
         0,
         0,
         1,
         kPatternTightMask,
         0,
         1,
         1,
         0,
         8,
         40,
         150},
        {"inside the circle mask, no margins",
         {400, 300},
         "DejaVu Sans",
         0,
         0,
         0,
         kPatternTightMask,
         0,
         0,
         0,
         0,
         8,
         40,
         150},
    };
    for (const TightScene& c : scenes) {
        RecordingHost host{c.canvas};
        Engine engine;
        PrepareCloud(engine, host, c);
        // A fixed seed gives the random draws the same sequence on each run.
        SeedRandom(engine.random, 11);
        CreateCloud(engine);
        ASSERT_GT(engine.doc->Settings.CloudWordCount, 0) << c.what;
        const InkOwners ink = DrawEachWordAlone(engine);
        EXPECT_TRUE(ink.clash.empty()) << c.what << ": " << ink.clash;
        // A pixel at least between two words' inks, at a margin of 0 too
        // (glyphs above 64 pixels, filled as pictures, can still draw a
        // pixel beyond the ink they were measured by).
        if (c.sizeMax <= 48) {
            // Only the scene with sizes up to 80 skips this check; the overlap check above still
            // covers it.
            EXPECT_TRUE(ink.touch.empty()) << c.what << ": " << ink.touch;
        }
        EXPECT_EQ(ink.outsideEdge, 0) << c.what;
        EXPECT_EQ(ink.onMask, 0) << c.what;
        // The checks above would also pass on a nearly empty cloud, so a minimum number of placed
        // words is required.
        EXPECT_GE(ink.words, 12) << c.what;
    }
}

// The share of the canvas's pixels the drawn cloud inks.
double InkShare(const Engine& engine) {
    const QImage& picture = engine.render.CanvasPicture;
    // The top left pixel stands for the background, so the share is meaningful only while no word
    // inks that corner.
    const QRgb background = picture.pixel(0, 0);
    int64_t inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) inked += picture.pixel(x, y) != background;
    // The conversion to double comes before the division, which would otherwise be cut to 0.
    return double(inked) / (double(picture.width()) * picture.height());
}

// Runs with FillCanvas on and expects all 99 words to be visible on both canvases, with font sizes
// that never rise from one word to the next. No seed is set, so the bounds must hold for the state
// a new Engine starts with.
TEST(TightLayout, FillCanvasShrinksOnlyTheWordsThatFitNowhere) {
    struct Case {
        QSize canvas;
        bool drawEachWord;  // the ink-overlap check, costly on a large canvas
    };
    for (const Case& c : {Case{{590, 280}, true}, Case{{1200, 800}, false}}) {
        const TightScene scene{
            "filled", c.canvas, "DejaVu Sans", 0, 0, 0, kPatternTight, 0, 1, 1, 0, 8, 48, 99};
        RecordingHost host{scene.canvas};
        Engine engine;
        PrepareCloud(engine, host, scene);
        engine.settings.LimitTime = 0;
        engine.doc->Settings.FillCanvas = 1;
        CreateCloud(engine);
        const CloudDocument& doc = *engine.doc;
        const int count = doc.Settings.CloudWordCount;
        ASSERT_EQ(count, 99);
        EXPECT_EQ(doc.Settings.VisibleWords, count) << c.canvas.width();
        // Words left out would be reported through the host, as the crowded test below shows, so
        // silence means none were.
        EXPECT_TRUE(host.messages.empty()) << c.canvas.width();
        // Most frequent first, and never a larger word after a smaller one.
        for (int i = 2; i <= count; ++i)
            EXPECT_LE(doc.Words[i].FontSize, doc.Words[i - 1].FontSize) << i;
        // Shrinking the word that fits nowhere, and not every word, keeps
        // more ink: one scale for all covered 33 % of the large canvas.
        EXPECT_GT(InkShare(engine), 0.35) << c.canvas.width();
        // On the 1200 x 800 canvas, 960,000 pixels, the two bounds are 336,000 and 508,800 inked
        // pixels.
        EXPECT_LT(InkShare(engine), 0.53) << c.canvas.width();
        if (c.drawEachWord) {
            const InkOwners ink = DrawEachWordAlone(engine);
            EXPECT_TRUE(ink.clash.empty()) << ink.clash;
            EXPECT_EQ(ink.words, count);
        }
    }
}

// Both runs share the text, canvas, seed and iteration limit; the pattern is the one difference,
// so the counts can be compared directly.
TEST(TightLayout, PlacesFarMoreWordsThanTheRandomPatternOnACrowdedCanvas) {
    const TightScene scene{
        "crowded", {360, 220}, "DejaVu Sans", 1, 0, 0, kPatternTight, 0, 1, 1, 0, 8, 40, 300};
    int placed[2] = {};
    const int32_t patterns[2] = {kPatternRandom, kPatternTight};
    for (int k = 0; k < 2; ++k) {
        RecordingHost host{scene.canvas};
        Engine engine;
        PrepareCloud(engine, host, scene);
        // Replaces the pattern PrepareCloud took from the scene, and so has to follow that call.
        engine.doc->Settings.Pattern = patterns[k];
        engine.settings.MaxIterations = 2000;
        SeedRandom(engine.random, 3);
        CreateCloud(engine);
        placed[k] = engine.doc->Settings.VisibleWords;
        if (patterns[k] == kPatternTight) {
            // Every word left out is in the skip report.
            ASSERT_EQ(host.messages.size(), 1u);
            // The size assertion must stop the test first, since messages[0] does not exist when
            // nothing was reported.
            EXPECT_EQ(host.messages[0].title, QString::fromLatin1(kSkipListTitle));
        }
    }
    // Integer arithmetic: if the random pattern places 41 words, 41 * 3 / 2 is 61 and the tight
    // one needs at least 62.
    EXPECT_GT(placed[1], placed[0] * 3 / 2);
}

// A fixed ink for the layout alone: solid cells, or an L whose corner leaves
// room for a small word inside the box.
// A cell of width x height whose ink is the pixels `inked` says.
template <typename Inked>
InkShape ShapeOf(int width, int height, Inked inked) {
    InkShape shape{width, height, true, {0, 0, width, height, {}}};
    const int words = InkWordsPerRow(width);
    // Rows are packed 64 pixels to a value with the lowest bit leftmost: pixel (70, 2) is bit 6 of
    // rows[2 * words + 1]. They start at zero because the loop only sets bits.
    shape.ink.rows.assign(static_cast<size_t>(words * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(x, y))
                shape.ink.rows[static_cast<size_t>(y * words + x / 64)] |= uint64_t{1} << (x % 64);
    return shape;
}

// Stands in for real glyph measuring. A word listed in shapes gets that ink whatever its font
// size; any other gets a solid block of 2 x FontSize by FontSize, so size 4 gives 8 x 4. The block
// lives in the one member solid, so a returned reference to it changes with the next unlisted
// word.
struct FakeInk {
    std::map<std::string, InkShape, std::less<>> shapes;
    InkShape solid;
    const InkShape& operator()(const WordEntry& w) {
        auto found = shapes.find(ReadText(w.Text));
        if (found != shapes.end()) return found->second;
        solid = ShapeOf(w.FontSize * 2, w.FontSize, [](int, int) { return true; });
        return solid;
    }
};

MeasureInk Inks(FakeInk& fake) {
    // The fake is captured by reference and must outlive the callback. The spelled-out return type
    // matters as well: without it the lambda would return a copy, and a reference to that copy
    // would dangle.
    return [&fake](const WordEntry& w, QSize) -> const InkShape& { return fake(w); };
}

InkShape LShape(int size, int thickness) {
    // A left bar and a bottom bar: LShape(40, 6) inks columns 0 to 5 and rows 34 to 39, leaving 34
    // x 34 pixels open at the top right.
    return ShapeOf(size, size,
                   [=](int x, int y) { return x < thickness || y >= size - thickness; });
}

TEST(TightLayout, SmallWordSitsInsideTheBoxOfABigWordsLetters) {
    auto doc = CloudOf({"ell", "dot"});
    doc->Settings.WordMarginHor = 0;
    doc->Settings.WordMarginVert = 0;
    doc->Settings.EdgeMargin = 0;
    doc->Words[2].FontSize = 4;  // an 8 x 4 block
    FakeInk fake;
    fake.shapes["ell"] = LShape(40, 6);
    PlacementState placement;
    AppSettings settings;
    // A pixel around the L's ink even at margins of 0.
    PlaceTight(*doc, placement, settings, Inks(fake), {42, 42}, TickSource{});
    const WordEntry& ell = doc->Words[1];
    const WordEntry& dot = doc->Words[2];
    EXPECT_EQ(ell.Visible, 1);
    EXPECT_EQ(dot.Visible, 1);
    EXPECT_EQ(ell.Left, 1);
    EXPECT_EQ(ell.Top, 1);
    // Inside the L's box, a pixel off its ink.
    EXPECT_GE(dot.Left, 1 + 6 + 1);
    EXPECT_LE(dot.Bottom, 1 + 34 - 1);
    EXPECT_TRUE(placement.UnplacedWords.empty());
}

TEST(TightLayout, WordsThatFitNowhereAreHiddenAndListed) {
    auto doc = CloudOf({"wide", "huge", "fits"});
    doc->Settings.WordMarginHor = 1;
    doc->Settings.WordMarginVert = 1;
    doc->Settings.EdgeMargin = 5;
    doc->Words[1].FontSize = 20;  // 40 x 20 plus margins: fills the width
    doc->Words[2].FontSize = 60;  // taller than the canvas
    doc->Words[3].FontSize = 5;
    FakeInk fake;
    PlacementState placement;
    AppSettings settings;
    // The edge of 5 leaves 42 x 40 open. The first word with its margins takes 42 x 22, and the 18
    // rows left are ample for the third, a 10 x 5 block.
    PlaceTight(*doc, placement, settings, Inks(fake), {52, 50}, TickSource{});
    EXPECT_EQ(doc->Words[1].Visible, 1);
    EXPECT_EQ(doc->Words[2].Visible, 0);
    EXPECT_EQ(doc->Words[3].Visible, 1);
    // Each entry is preceded by a line break, so the list begins with one.
    EXPECT_EQ(placement.UnplacedWords, "\r\nhuge");
    EXPECT_FALSE(placement.PlacementTimedOut);

    // A trial run gives every word after the first miss up at once.
    PlaceTight(*doc, placement, settings, Inks(fake), {52, 50}, TickSource{}, nullptr, nullptr,
               TightMiss::GiveUpTheRest);
    EXPECT_EQ(doc->Words[1].Visible, 1);
    // The default run found room for this word; it is hidden here because it comes after the one
    // that missed.
    EXPECT_EQ(doc->Words[3].Visible, 0);
    // The placement object is reused, and "huge" appearing once shows that each run starts a new
    // list.
    EXPECT_EQ(placement.UnplacedWords, "\r\nhuge\r\nfits");
    // Back to the default handling, so that the third word has a position again for the checks
    // below.
    PlaceTight(*doc, placement, settings, Inks(fake), {52, 50}, TickSource{});
    // The edge margin holds for the grown ink.
    for (int i : {1, 3}) {
        // The bounds allow one pixel of slack: Left and Top from 4, Right up to 48 and Bottom up
        // to 46.
        EXPECT_GE(doc->Words[i].Left, 5 - 1) << i;
        EXPECT_GE(doc->Words[i].Top, 5 - 1) << i;
        EXPECT_LE(doc->Words[i].Right, 52 - 5 + 1) << i;
        EXPECT_LE(doc->Words[i].Bottom, 50 - 5 + 1) << i;
    }
}

TEST(TightLayout, BlockedPixelsKeepInkOut) {
    auto doc = CloudOf({"a", "b", "c"});
    doc->Settings.WordMarginHor = 0;
    doc->Settings.WordMarginVert = 0;
    doc->Settings.EdgeMargin = 0;
    for (int i = 1; i <= 3; ++i) doc->Words[i].FontSize = 4;
    // Only the right half of a 64 x 16 canvas is open.
    BlockedPixels blocked{QRect(0, 0, 64, 16), std::vector<uint64_t>(16, (uint64_t{1} << 32) - 1)};
    FakeInk fake;
    PlacementState placement;
    AppSettings settings;
    // The mask's rows have bits 0 to 31 set, which closes columns 0 to 31. Three 8 x 4 blocks fit
    // easily in the 32 x 16 left open, so each must be visible as well as clear of the closed
    // half.
    PlaceTight(*doc, placement, settings, Inks(fake), {64, 16}, TickSource{}, &blocked);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(doc->Words[i].Visible, 1) << i;
        EXPECT_GE(doc->Words[i].Left, 32) << i;
    }
}

// With MaxTime at 0 the run ends before the first word is placed, so all three are hidden and
// listed in their order.
TEST(TightLayout, TimeLimitEndsTheRunAndListsTheRest) {
    auto doc = CloudOf({"one", "two", "three"});
    FakeInk fake;
    PlacementState placement;
    AppSettings settings;
    settings.MaxTime = 0;
    // Time comes from this clock and not from the system, so the outcome does not depend on the
    // speed of the machine.
    layout_test::SteppingClock clock(5);
    RecordingHost host;
    PlaceTight(*doc, placement, settings, Inks(fake), {300, 200}, clock.ticks, nullptr, &host);
    EXPECT_TRUE(placement.PlacementTimedOut);
    // One beep for the whole run, not one per word left out.
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(placement.UnplacedWords, "\r\none\r\ntwo\r\nthree");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(doc->Words[i].Visible, 0) << i;
}

// Finds a canvas point where `w` inks, scanning its box.
bool InkPoint(Engine& engine, const WordEntry& w, QPoint& found) {
    // Goes row by row from the top left, with Right and Bottom exclusive, and stops at the first
    // inked pixel. When there is none, found keeps its old value.
    for (int y = w.Top; y < w.Bottom; ++y)
        for (int x = w.Left; x < w.Right; ++x)
            if (WordInksPoint(engine.render, *engine.doc, w, {x, y})) return found = {x, y}, true;
    return false;
}

TEST(TightLayout, PointerPicksTheWordWhoseInkIsUnderIt) {
    Engine engine;
    CloudDocument& doc = *engine.doc;
    ResetCloud(doc, TAGWISP_RESOURCES "/");
    StoreText(doc.Settings.FontName, "DejaVu Sans");
    doc.Settings.Pattern = kPatternTight;
    doc.Settings.CloudWordCount = 2;
    doc.Settings.WordMarginHor = 0;
    doc.Settings.WordMarginVert = 0;
    // The font, pattern and margins are set before this, as the measuring works from the document.
    const MeasureText measure = MakeFontCacheMeasurer(engine.render, doc);
    // Index 0 is a filler, because the document's words start at 1.
    const char* texts[] = {"", "LOW", "x"};
    const int sizes[] = {0, 60, 8};
    for (int i = 1; i <= 2; ++i) {
        WordEntry& w = doc.Words[i];
        StoreText(w.Text, texts[i]);
        w.FontSize = sizes[i];
        w.Visible = 1;
        w.ManualColor = kNoColor;
        // Both words start at the origin, so an offset found between their inks can be used
        // unchanged as the shift of the second word.
        w.Left = w.Top = 0;
        MeasureWordBox(doc, i, measure);
    }
    // The small word stands in the big one's box where their inks do not meet.
    const InkShape& bigInk = WordInkOf(engine.render, doc, doc.Words[1], {4000, 4000});
    // bigInk stays a reference across this second call, while the small ink is copied.
    const InkBits smallInk = WordInkOf(engine.render, doc, doc.Words[2], {4000, 4000}).ink;
    // Tells whether the inks share a pixel once the small word is moved by (dx, dy). InkAt takes
    // cell coordinates, hence the left and top offsets added to the row and column of the ink.
    auto meets = [&](int dx, int dy) {
        for (int y = 0; y < smallInk.height; ++y)
            for (int x = 0; x < smallInk.width; ++x)
                if (InkAt(smallInk, x + smallInk.left, y + smallInk.top) &&
                    InkAt(bigInk.ink, x + smallInk.left + dx, y + smallInk.top + dy))
                    return true;
        return false;
    };
    // Tries (4, 4), (6, 10), (8, 4), (10, 6), (12, 8) and so on until the inks are apart, giving
    // up at half the big word's width. The assertion after it tells a found place from a search
    // that ran out.
    int dx = 4, dy = 4;
    while (meets(dx, dy) && dx < bigInk.cellWidth / 2) dx += 2, dy = 4 + (dx % 8);
    ASSERT_FALSE(meets(dx, dy));
    ShiftWordBox(doc.Words[2], dx, dy);
    // The small box has to lie within the big one's right and bottom sides, or the points below
    // would not test two boxes at once.
    ASSERT_LE(doc.Words[2].Right, doc.Words[1].Right);
    ASSERT_LE(doc.Words[2].Bottom, doc.Words[1].Bottom);
    QPoint big, small;
    ASSERT_TRUE(InkPoint(engine, doc.Words[1], big));
    ASSERT_TRUE(InkPoint(engine, doc.Words[2], small));
    // Makes sure the big word has no ink at this point, so that picking word 2 there follows from
    // its ink.
    ASSERT_FALSE(WordInksPoint(engine.render, doc, doc.Words[1], small));
    EXPECT_EQ(WordUnderPoint(engine, big), 1);
    EXPECT_EQ(WordUnderPoint(engine, small), 2);
    // No ink under the pointer: the smaller box holding it wins.
    const QPoint inBoth(doc.Words[2].Right - 1, doc.Words[2].Top);
    ASSERT_FALSE(WordInksPoint(engine.render, doc, doc.Words[1], inBoth));
    ASSERT_FALSE(WordInksPoint(engine.render, doc, doc.Words[2], inBoth));
    EXPECT_EQ(WordUnderPoint(engine, inBoth), 2);
    const QPoint onlyBig(doc.Words[1].Right - 2, doc.Words[1].Top + 1);
    EXPECT_EQ(WordUnderPoint(engine, onlyBig), 1);
    EXPECT_EQ(WordUnderPoint(engine, {doc.Words[1].Right + 5, 2}), kNoWord);
    // Other patterns keep the first box holding the point.
    doc.Settings.Pattern = kPatternRandom;
    // The small word inks this point, yet the answer is 1, because word 1's box holds it too and
    // comes first.
    EXPECT_EQ(WordUnderPoint(engine, small), 1);
}

// The scene turns on bold, rotation and frequency labels, so a value lost in the file is likelier
// to show in the pixels.
TEST(TightLayout, SavedAndOpenedCloudDrawsTheSamePixels) {
    const TightScene scene{
        "saved", {420, 280}, "DejaVu Sans", 1, 0, 1, kPatternTight, 1, 1, 1, 4, 8, 40, 120};
    RecordingHost host{scene.canvas};
    Engine engine;
    PrepareCloud(engine, host, scene);
    SeedRandom(engine.random, 8);
    CreateCloud(engine);
    // A deep copy, independent of later changes to the engine's bitmap.
    const QImage drawn = engine.render.CloudBitmap.copy();
    QTemporaryDir folder;
    const QString path = folder.filePath("tight.twc");
    ASSERT_TRUE(WriteCloudFile(*engine.doc, "text", path, FileOwner::User));

    RecordingHost otherHost{scene.canvas};
    Engine opened;
    opened.host = &otherHost;
    std::string text;
    // The second engine does not go through PrepareCloud, so its font, margins and word positions
    // have to come from the file; just the canvas size is given by the host.
    ASSERT_EQ(ReadCloudFile(*opened.doc, text, path), CloudFileRead::Loaded);
    EXPECT_EQ(opened.doc->Settings.Pattern, kPatternTight);
    // Only draws. Calling CreateCloud here would lay the words out anew and could hide positions
    // lost in saving.
    DrawCloud(opened);
    EXPECT_EQ(opened.render.CloudBitmap, drawn);
}

}  // namespace
