// Drawing the cloud and highlighting a word.
#include <gtest/gtest.h>

#include <QPainter>
#include <limits>

#include "analysis/colour_scheme.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

// The top byte is the alpha: pixel() reports a picture without transparency as fully opaque, so
// plain white compares equal to this value.
constexpr QRgb kWhite = 0xFFFFFFFF;

// Bounding box and ink centre of every pixel that is not white.
struct Ink {
    // Stays a null rectangle while no ink is found, because uniting a null QRect with another
    // gives just the other one.
    QRect box;
    double cx = 0, cy = 0;
    int64_t count = 0;
};

// Scans the picture, or just the part given, and weights each pixel by its darkness, so pale edge
// pixels of a letter pull the centre less than solid ones. A black pixel weighs 765, pure red 510,
// white nothing. The part must lie inside the picture, since pixel() has no valid answer beyond
// it.
Ink FindInk(const QImage& picture, QRect within = QRect()) {
    if (within.isNull()) within = picture.rect();
    Ink ink;
    double weight = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p == kWhite) continue;
            const double w = 255.0 * 3 - (qRed(p) + qGreen(p) + qBlue(p));
            ink.box = ink.box.united(QRect(x, y, 1, 1));
            ink.cx += w * x, ink.cy += w * y, weight += w;
            ++ink.count;
        }
    // Without ink the weight is zero and the centre stays at 0, 0, so callers check the count or
    // the box before they rely on it.
    if (weight > 0) ink.cx /= weight, ink.cy /= weight;
    return ink;
}

// Fixture for the drawing tests: a document with one fixed font, a white background and turning
// allowed, on a canvas of 320 by 240. A test first changes settings, then places words, because
// the box of a word depends on the settings at that moment, and then draws and inspects the
// pixels.
class RenderDrawTest : public testing::Test {
  protected:
    void SetUp() override {
        // Replaces the size that the host was constructed with. The literals 320, 240 and 319 in
        // the tests below depend on this one.
        host.canvas = QSize(320, 240);
        engine = MakeTestEngine(host);
        CloudSettings& s = Settings();
        StoreText(s.FontName, "DejaVu Sans");
        s.FontBold = 0;
        s.UseBGImage = 0;
        s.ColorBG = 0xFFFFFF;
        s.Pattern = kPatternRandom;
        s.AllowRotation = 1;
    }
    // The reference belongs to the current engine's document, so it must not be kept across a
    // replacement of the engine.
    CloudSettings& Settings() { return engine->doc->Settings; }
    WordEntry& Word(int i) { return engine->doc->Words[i]; }
    // Puts word i at (left, top) with the box its text needs, as placement does.
    WordEntry& PlaceWord(int i, const char* text, int32_t size, int32_t rotation, int left, int top,
                         int32_t colour = 0x000000) {
        // Margins and AllowRotation must be set before this point. With margins 5 and 3 the box is
        // 10 wider and 6 higher than the text. Frequency and Visible are reset as well, so a test
        // that wants other values assigns them after the call.
        WordEntry& w = Word(i);
        StoreText(w.Text, text);
        w.FontSize = size;
        w.Rotation = rotation;
        w.Visible = 1;
        w.Frequency = 1;
        w.ManualColor = colour;
        const TextExtent e = MeasureWordText(engine->render, *engine->doc, text, size);
        // Just these two rotations exchange width and height, and only while turning is allowed. A
        // text of 80 by 20 then gets a box 20 wide and 80 high, before margins.
        const bool turned = Settings().AllowRotation != 0 && (rotation == 5 || rotation == 6);
        const int bw = turned ? e.height : e.width, bh = turned ? e.width : e.height;
        w.Left = left, w.Top = top;
        w.Right = left + bw + 2 * Settings().WordMarginHor;
        w.Bottom = top + bh + 2 * Settings().WordMarginVert;
        // The count only grows here. A test that places fewer words in a later round sets it to 0
        // first, otherwise records of the earlier round would still be drawn.
        Settings().CloudWordCount = std::max(Settings().CloudWordCount, i);
        return w;
    }
    // Right and Bottom are one past the last pixel, while a QRect made of two points includes
    // both. A word with Left 10 and Right 50 covers columns 10 to 49, which is a width of 40.
    QRect Box(const WordEntry& w) {
        return QRect(QPoint(w.Left, w.Top), QPoint(w.Right - 1, w.Bottom - 1));
    }
    // Returns the engine's own picture and not a snapshot. Tests that compare it with a later
    // state take a copy() first.
    const QImage& Drawn() {
        DrawCloud(*engine);
        return engine->render.CanvasPicture;
    }
    // Declared before the engine, so it is destroyed after it: the engine works with this host for
    // as long as it lives.
    RecordingHost host{{200, 100}};
    std::unique_ptr<Engine> engine;
};

struct TurnCase {
    const char* name;
    int32_t rotation;
    // Where the start of the text and the top of its letters lie: the ink
    // centre is nearer to them.
    bool startLeft, startTop, startBottom, topLeft, topRight;
};

// The wide letters stand at the start of "WWWii" and the thin ones at its end, so the centre of
// the ink is pulled towards the start of the text. Comparing it with the middle of the box shows
// the reading direction without recognising any letter.
TEST_F(RenderDrawTest, InkLiesInsideTheBoxAndReadsInTheWordsDirection) {
    Settings().WordMarginHor = 5;
    Settings().WordMarginVert = 3;
    const TurnCase cases[] = {
        {"horizontal", 0, true, false, false, false, false},
        {"upward", kRotationUp, false, false, true, true, false},
        {"downward", kRotationDown, false, true, false, false, true},
    };
    for (const TurnCase& c : cases) {
        // Word 1 is reused for each case, and the count starts afresh with it.
        Settings().CloudWordCount = 0;
        const WordEntry& w = PlaceWord(1, "WWWii", 40, c.rotation, 60, 30);
        const QImage& picture = Drawn();
        const Ink ink = FindInk(picture);
        ASSERT_GT(ink.count, 100) << c.name;
        EXPECT_TRUE(Box(w).contains(ink.box)) << c.name;
        // The text cell lies inside the margins; the ink fills it along the text.
        const QRect cell = Box(w).adjusted(5, 3, -5, -3);
        // Glyphs may overhang their cell slightly and smoothing spreads their edges, hence two
        // pixels of tolerance on each side. The box check before it has none.
        EXPECT_TRUE(cell.adjusted(-2, -2, 2, 2).contains(ink.box)) << c.name;
        const int along = c.rotation == 0 ? ink.box.width() : ink.box.height();
        const int advance = c.rotation == 0 ? cell.width() : cell.height();
        // Compares along the reading direction: a cell 100 pixels long needs ink over at least 80
        // of them, so text that is cut off or drawn too small fails.
        EXPECT_GE(along, advance * 8 / 10) << c.name;
        // The margins are equal on opposite sides, so the middle of the box is also the middle of
        // the text cell.
        const double midX = (w.Left + w.Right) / 2.0, midY = (w.Top + w.Bottom) / 2.0;
        if (c.startLeft) {
            EXPECT_LT(ink.cx, midX) << c.name;
        }
        if (c.startTop) {
            EXPECT_LT(ink.cy, midY) << c.name;
        }
        if (c.startBottom) {
            EXPECT_GT(ink.cy, midY) << c.name;
        }
        if (c.topLeft) {
            EXPECT_LT(ink.cx, midX) << c.name;
        }
        if (c.topRight) {
            EXPECT_GT(ink.cx, midX) << c.name;
        }
        if (c.rotation == 0) {
            // None of the letters reaches below the baseline, so the descent at the foot of the
            // cell stays empty and the ink lies above the middle.
            EXPECT_LT(ink.cy, midY) << "letters stand on the baseline";
        }
        if (c.rotation != 0) {
            EXPECT_GT(ink.box.height(), ink.box.width()) << c.name;
        }
    }
}

// The rotation is still stored in the word. With the switch off, both the box computed by
// PlaceWord and the drawing must treat it as horizontal, so the ink is wider than high.
TEST_F(RenderDrawTest, TurnsAreIgnoredWhileRotationIsOff) {
    Settings().AllowRotation = 0;
    const WordEntry& w = PlaceWord(1, "downward", 20, kRotationDown, 10, 10);
    const Ink ink = FindInk(Drawn());
    EXPECT_TRUE(Box(w).contains(ink.box));
    EXPECT_GT(ink.box.width(), ink.box.height());
}

// Where the label's digits begin: the first ink row of " 12" in the 8-point font.
int LabelInkTop(const CachedFont& label, const QString& text) {
    // Draws the label alone with its baseline at the font's ascent, which puts the top of the text
    // cell on row 0. The row of the first ink is then the gap between the cell's top and its
    // digits, to be added to an expected cell position.
    QImage probe = SolidPicture(QSize(200, 60), kWhite);
    QPainter painter(&probe);
    painter.setFont(label.font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, label.metrics.ascent()), text);
    // Painting has to be finished before the pixels are read.
    painter.end();
    return FindInk(probe).box.top();
}

// The label is searched right of the column where the word's advance ends, so the word's own ink
// is kept out of the measurement. Its text cell starts 0.7 of the word's font height below the top
// of the word's cell: with a height of 40 that is 28 pixels.
TEST_F(RenderDrawTest, FrequencyStandsAfterTheWordLoweredLikeAnIndex) {
    Settings().ShowFrequency = 1;
    const WordEntry& w = PlaceWord(1, "wisp", 34, 0, 20, 20, 0x0000FF);
    // Set after PlaceWord, which stores a frequency of 1.
    Word(1).Frequency = 12;
    const CachedFont& font = FontFor(engine->render.Fonts, 34, kFontRegular);
    const int h = font.metrics.height();
    const int textEnd = w.Left + Settings().WordMarginHor + font.metrics.horizontalAdvance("wisp");
    const QImage& picture = Drawn();
    const Ink label = FindInk(picture, QRect(textEnd, 0, 320 - textEnd, 240));
    ASSERT_GT(label.count, 0);
    const int inkTop = LabelInkTop(FontFor(engine->render.Fonts, 8, kFontRegular), " 12");
    // Box top, margin, lowering and the blank rows above the digits add up to the first inked row.
    // The last part comes from the separate probe picture.
    EXPECT_EQ(label.box.top(), w.Top + Settings().WordMarginVert + qRound(0.7 * h) + inkTop);
    EXPECT_GT(label.box.left(), textEnd) << "a space comes first";
    EXPECT_EQ(picture.pixel(label.box.center()) | 0xFF000000, picture.pixel(label.box.center()));
    // Mixing red with white in any proportion leaves the red channel at 255, so smoothed edge
    // pixels pass as well, while a label in black would darken the channel.
    EXPECT_EQ(qRed(picture.pixel(FindInk(picture, label.box).box.topLeft())), 255);
}

// An upward word is the horizontal case turned by a quarter: the text advances towards smaller
// rows, and what was down is now right. The lowering therefore shows in the label's left edge.
TEST_F(RenderDrawTest, UpwardWordsLowerTheirFrequencyToTheRight) {
    Settings().ShowFrequency = 1;
    const WordEntry& w = PlaceWord(1, "wisp", 34, kRotationUp, 40, 60);
    Word(1).Frequency = 7;
    const CachedFont& font = FontFor(engine->render.Fonts, 34, kFontUp);
    const int h = font.metrics.height();
    // The text starts at the bottom margin and climbs, so the word ends its advance above that.
    // The label occupies the rows before this one.
    const int textEnd =
        w.Bottom - Settings().WordMarginVert - font.metrics.horizontalAdvance("wisp");
    const Ink label = FindInk(Drawn(), QRect(0, 0, 320, textEnd));
    ASSERT_GT(label.count, 0);
    const int inkTop = LabelInkTop(FontFor(engine->render.Fonts, 8, kFontRegular), " 7");
    // The offset was measured on a horizontal label, and turning may round it differently by a
    // pixel.
    EXPECT_NEAR(label.box.left(), w.Left + Settings().WordMarginHor + qRound(0.7 * h) + inkTop, 1);
    EXPECT_LT(label.box.bottom(), textEnd);
}

// The frame is one pixel wide and lies within the box, on Left, Top, Right - 1 and Bottom - 1.
// Stored colours keep red in the lowest byte, so 0x0000FF has to appear as qRgb(255, 0, 0).
TEST_F(RenderDrawTest, BoundaryIsDrawnInEachWordsColour) {
    Settings().DrawBoundary = 1;
    const WordEntry& red = PlaceWord(1, "red", 12, 0, 10, 10, 0x0000FF);
    const WordEntry& green = PlaceWord(2, "green", 12, 0, 100, 50, 0x00FF00);
    const QImage& picture = Drawn();
    struct Probe {
        const WordEntry& w;
        QRgb colour;
    };
    // Corners and edge middles are sampled, then the pixels just past the right and bottom edges,
    // then one inside the frame that has to stay background.
    for (const Probe& p : {Probe{red, qRgb(255, 0, 0)}, Probe{green, qRgb(0, 255, 0)}}) {
        const int midX = (p.w.Left + p.w.Right) / 2, midY = (p.w.Top + p.w.Bottom) / 2;
        EXPECT_EQ(picture.pixel(p.w.Left, p.w.Top), p.colour);
        EXPECT_EQ(picture.pixel(p.w.Right - 1, p.w.Bottom - 1), p.colour);
        EXPECT_EQ(picture.pixel(midX, p.w.Top), p.colour);
        EXPECT_EQ(picture.pixel(p.w.Left, midY), p.colour);
        EXPECT_EQ(picture.pixel(p.w.Right - 1, midY), p.colour);
        EXPECT_EQ(picture.pixel(midX, p.w.Bottom - 1), p.colour);
        EXPECT_EQ(picture.pixel(p.w.Right, midY), kWhite) << "the right edge is inside the box";
        EXPECT_EQ(picture.pixel(midX, p.w.Bottom), kWhite);
        EXPECT_EQ(picture.pixel(p.w.Left + 2, p.w.Top + 1), kWhite) << "not filled";
    }
}

// Only the top edge, on row 200, crosses the canvas. The left edge is at -50 and the other two are
// far outside, so (319, 239) is inside the box but on no edge and stays white.
TEST_F(RenderDrawTest, BoundaryOfABoxBeyondTheCanvasShowsItsVisibleEdges) {
    Settings().DrawBoundary = 1;
    WordEntry& w = PlaceWord(1, "wide", 12, 0, -50, 200, 0x0000FF);
    // The box is stretched after PlaceWord has computed it, which leaves the text itself at its
    // normal size.
    w.Right = 1000000000;
    w.Bottom = std::numeric_limits<int32_t>::max();
    const QImage& picture = Drawn();
    EXPECT_EQ(picture.pixel(0, 200), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(319, 200), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(319, 239), kWhite);
}

// One setting of the removal switches and which of the four words is still visible after a draw.
struct RemovalCase {
    const char* name;
    int32_t fastRemoval, pattern, lowest, minWidth;
    std::array<int32_t, 4> visible;  // for "aa" x1, "bbb" x2, "cccc" x3, "d" x5
};

// A word survives if its frequency is at least the lowest allowed one and it has at least the
// minimum number of letters. With limits 2 and 4, "bbb" passes the first but not the second, "d"
// the other way round, and only "cccc" stays.
TEST_F(RenderDrawTest, FastRemovalHidesTooRareOrShortWordsInScatteredPatterns) {
    const RemovalCase cases[] = {
        {"frequency raised", 1, kPatternRandom, 3, 1, {0, 0, 1, 1}},
        {"width raised", 1, kPatternMask, 1, 3, {0, 1, 1, 0}},
        {"both", 1, kPatternRandom, 2, 4, {0, 0, 1, 0}},
        {"switch off", 0, kPatternRandom, 3, 3, {1, 1, 1, 1}},
        {"rows are not touched", 1, kPatternHorizontalAlpha, 3, 3, {1, 1, 1, 1}},
    };
    for (const RemovalCase& c : cases) {
        Settings().CloudWordCount = 0;
        const char* texts[] = {"aa", "bbb", "cccc", "d"};
        const int32_t freqs[] = {1, 2, 3, 5};
        for (int i = 0; i < 4; ++i) {
            // PlaceWord makes the word visible again, so removals of one case do not leak into the
            // next.
            PlaceWord(i + 1, texts[i], 12, 0, 10 + 60 * i, 10);
            Word(i + 1).Frequency = freqs[i];
        }
        Settings().FastRemoval = c.fastRemoval;
        Settings().Pattern = c.pattern;
        Settings().LowestAllowedFrequency = c.lowest;
        Settings().MinWordWidth = c.minWidth;
        // Removal happens during the draw and is stored in the words' Visible fields, which is why
        // they are read afterwards.
        DrawCloud(*engine);
        int shown = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Word(i + 1).Visible, c.visible[i]) << c.name << " word " << i + 1;
            shown += c.visible[i];
        }
        EXPECT_EQ(Settings().VisibleWords, shown) << c.name;
        // Lowering the thresholds again does not bring words back.
        Settings().LowestAllowedFrequency = 1;
        Settings().MinWordWidth = 1;
        DrawCloud(*engine);
        EXPECT_EQ(Settings().VisibleWords, shown) << c.name;
    }
}

TEST_F(RenderDrawTest, HiddenWordsAreNotDrawnNorCounted) {
    PlaceWord(1, "shown", 20, 0, 10, 10);
    WordEntry& hidden = PlaceWord(2, "hidden", 20, 0, 10, 100);
    hidden.Visible = 0;
    // A marker value: it must survive the draw, which shows that a hidden word is not even given a
    // colour.
    hidden.DrawColor = 0x123456;
    const QImage& picture = Drawn();
    EXPECT_EQ(Settings().VisibleWords, 1);
    EXPECT_EQ(FindInk(picture, Box(hidden)).count, 0);
    EXPECT_EQ(hidden.DrawColor, 0x123456);
}

TEST_F(RenderDrawTest, DrawColourComesFromTheWordOrTheScheme) {
    // Every entry gets a different colour, so picking a wrong index of the table shows up as a
    // wrong DrawColor.
    for (int i = 0; i <= 100; ++i) engine->analysis.GradientTable[i] = 0x010000 * i;
    Settings().ColorScheme = kSchemeGradient;
    Settings().MaxFreq = 4, Settings().MinFreq = 1, Settings().FreqRange = 4;
    WordEntry& manual = PlaceWord(1, "own", 12, 0, 10, 10, 0x00AA00);
    // kNoColor hands the choice to the scheme, whereas the word above carries a colour of its own
    // that takes precedence.
    WordEntry& scheme = PlaceWord(2, "scheme", 12, 0, 10, 40, kNoColor);
    scheme.Frequency = 2;
    DrawCloud(*engine);
    EXPECT_EQ(manual.DrawColor, 0x00AA00);
    EXPECT_EQ(scheme.DrawColor,
              SchemeColor(*engine->doc, engine->analysis, scheme, engine->random));
    const QRgb ink = engine->render.CanvasPicture.pixel(
        FindInk(engine->render.CanvasPicture, Box(manual)).box.center());
    EXPECT_NE(ink, kWhite);
    Settings().ColorScheme = kSchemeLast + 1;  // no such scheme: the colour stays
    scheme.DrawColor = 0x0BADED;
    DrawCloud(*engine);
    EXPECT_EQ(scheme.DrawColor, 0x0BADED);
}

TEST_F(RenderDrawTest, RandomSchemeRecoloursEveryDraw) {
    Settings().ColorScheme = kSchemeRandom;
    PlaceWord(1, "one", 12, 0, 10, 10, kNoColor);
    PlaceWord(2, "two", 12, 0, 10, 40, kNoColor);
    // A fixed seed makes the run repeatable. Either word may get the same colour twice by chance,
    // so the final check asks for a change in at least one of them.
    SeedRandom(engine->random, 7);
    DrawCloud(*engine);
    const int32_t first = Word(1).DrawColor, second = Word(2).DrawColor;
    DrawCloud(*engine);
    EXPECT_TRUE(Word(1).DrawColor != first || Word(2).DrawColor != second);
}

TEST_F(RenderDrawTest, CanvasShowsTheFinishedCloudAtTheHostsSize) {
    PlaceWord(1, "cloud", 20, 0, 10, 10);
    const QImage& picture = Drawn();
    EXPECT_EQ(picture.size(), QSize(320, 240));
    EXPECT_EQ(picture, engine->render.CloudBitmap);
    ASSERT_FALSE(host.changed.empty());
    EXPECT_EQ(host.changed.back(), QRect(0, 0, 320, 240));
    // The host's size is read again at each draw, so both pictures follow it without any further
    // call.
    host.canvas = QSize(100, 50);
    EXPECT_EQ(Drawn().size(), QSize(100, 50));
    EXPECT_EQ(engine->render.CloudBitmap.size(), QSize(100, 50));
    EXPECT_EQ(Word(1).Left, 10) << "drawing never moves a word";
}

// One edit of the document, given as a plain function, so the lambdas in the table cannot capture
// anything.
struct RedrawCase {
    const char* change;
    void (*apply)(CloudDocument&);
};

// Drawing keeps laid-out words between draws; a change must never show the old layout.
TEST_F(RenderDrawTest, RedrawFollowsEveryChangeOfTextAndFont) {
    // The edits add up, because the document is not reset between cases. The order matters: the
    // "large" entries work on the size of 72 set by "grown large".
    const RedrawCase cases[] = {
        {"renamed", [](CloudDocument& d) { StoreText(d.Words[1].Text, "after"); }},
        {"same length", [](CloudDocument& d) { StoreText(d.Words[1].Text, "befork"); }},
        {"resized", [](CloudDocument& d) { d.Words[2].FontSize = 31; }},
        {"turned down", [](CloudDocument& d) { d.Words[2].Rotation = kRotationDown; }},
        {"bold", [](CloudDocument& d) { d.Settings.FontBold = 1; }},
        {"face", [](CloudDocument& d) { StoreText(d.Settings.FontName, "DejaVu Serif"); }},
        {"rotation off", [](CloudDocument& d) { d.Settings.AllowRotation = 0; }},
        {"grown large", [](CloudDocument& d) { d.Words[1].FontSize = 72; }},
        {"large recoloured", [](CloudDocument& d) { d.Words[1].ManualColor = 0x0000FF; }},
        {"large renamed", [](CloudDocument& d) { StoreText(d.Words[1].Text, "large"); }},
        {"large turned",
         [](CloudDocument& d) {
             // Turning was switched off by an earlier entry and has to be on again for the new
             // rotation to show.
             d.Settings.AllowRotation = 1;
             d.Words[1].Rotation = kRotationUp;
         }},
    };
    PlaceWord(1, "before", 20, 0, 10, 10);
    PlaceWord(2, "turned", 20, kRotationUp, 200, 20);
    for (const RedrawCase& c : cases) {
        // Draws the state before the edit, so that there are laid-out words which could wrongly be
        // used again.
        DrawCloud(*engine);
        c.apply(*engine->doc);
        const QImage redrawn = Drawn().copy();
        // An engine that has never drawn holds no earlier layouts, so its picture of the same
        // document is the reference. Both words have fixed colours, so no random choice can make
        // the two pictures differ.
        Engine fresh;
        *fresh.doc = *engine->doc;
        fresh.host = &host;
        DrawCloud(fresh);
        EXPECT_EQ(redrawn, fresh.render.CanvasPicture) << c.change;
    }
}

TEST_F(RenderDrawTest, EmptyCanvasStillCountsAndColoursWords) {
    // Neither side is positive, so there is no picture to draw on. Counting and colouring must not
    // depend on one, and highlighting has nothing to save.
    host.canvas = QSize(0, -4);
    PlaceWord(1, "nowhere", 20, 0, 10, 10, 0x00FF00);
    DrawCloud(*engine);
    EXPECT_EQ(Settings().VisibleWords, 1);
    EXPECT_EQ(Word(1).DrawColor, 0x00FF00);
    EXPECT_TRUE(engine->render.CanvasPicture.isNull());
    HighlightWord(*engine, 1);
    EXPECT_TRUE(engine->render.Highlight.picture.isNull());
}

// Highlighting saves the canvas under the word's box, draws over it and remembers the area.
// Removing it puts the saved pixels back, which only restores the whole canvas if nothing outside
// the box was touched.
TEST_F(RenderDrawTest, HighlightUnderlinesOnTheCanvasAndRestoresIt) {
    const WordEntry& w = PlaceWord(1, "hover", 24, 0, 40, 40, 0x0000FF);
    PlaceWord(2, "other", 24, 0, 40, 120);
    DrawCloud(*engine);
    const QImage before = engine->render.CanvasPicture.copy();
    // Drops the notice of the full draw, so that exactly the one sent by the highlight remains.
    host.changed.clear();
    HighlightWord(*engine, 1);
    const QImage& canvas = engine->render.CanvasPicture;
    EXPECT_EQ(engine->render.CloudBitmap, before) << "the off-screen cloud is not touched";
    EXPECT_NE(canvas, before);
    EXPECT_EQ(engine->render.Highlight.area, Box(w));
    ASSERT_EQ(host.changed.size(), 1u);
    EXPECT_EQ(host.changed[0], Box(w));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!Box(w).contains(x, y)) {
                // Stops at the first differing pixel instead of reporting thousands of them.
                ASSERT_EQ(canvas.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }
    // The underline adds ink below the letters.
    EXPECT_GT(FindInk(canvas, Box(w)).box.bottom(), FindInk(before, Box(w)).box.bottom());
    RemoveHighlight(*engine);
    EXPECT_EQ(engine->render.CanvasPicture, before);
    EXPECT_TRUE(engine->render.Highlight.picture.isNull());
}

// Each highlight must restore the canvas before it saves its own area. If the second call for word
// 2 saved pixels that already carry the underline, the removal would bring the underline back and
// the comparison would fail.
TEST_F(RenderDrawTest, NewHighlightRemovesTheOldOne) {
    PlaceWord(1, "first", 24, 0, 40, 40);
    PlaceWord(2, "second", 24, kRotationDown, 200, 20);
    DrawCloud(*engine);
    const QImage before = engine->render.CanvasPicture.copy();
    HighlightWord(*engine, 1);
    HighlightWord(*engine, 2);
    HighlightWord(*engine, 2);
    RemoveHighlight(*engine);
    EXPECT_EQ(engine->render.CanvasPicture, before);
    // Left in place on purpose: the following draw has to replace the canvas and discard the saved
    // pixels, which are out of date by then.
    HighlightWord(*engine, 1);
    DrawCloud(*engine);
    EXPECT_TRUE(engine->render.Highlight.picture.isNull()) << "a draw forgets the highlight";
    EXPECT_EQ(engine->render.CanvasPicture, before);
}

struct SizeCase {
    int32_t points;
    int32_t rotation;
};

// Large glyphs take another road through the font layer than small ones;
// every size must reach the canvas, turned or not.
TEST_F(RenderDrawTest, WordsOfEverySizeAreDrawnInsideTheirBox) {
    // Large enough to show two letters at 150 points completely, turned or not, so that ink
    // missing from the canvas is not just clipped.
    host.canvas = QSize(900, 900);
    const SizeCase cases[] = {
        {8, 0},
        {48, 0},
        {49, 0},
        {72, 0},
        {150, 0},
        {8, kRotationUp},
        {49, kRotationUp},
        {72, kRotationUp},
        {150, kRotationUp},
        {8, kRotationDown},
        {49, kRotationDown},
        {72, kRotationDown},
        {150, kRotationDown},
    };
    for (const SizeCase& c : cases) {
        Settings().CloudWordCount = 0;
        const WordEntry& w = PlaceWord(1, "Hg", c.points, c.rotation, 30, 20);
        const Ink ink = FindInk(Drawn());
        const std::string name =
            std::to_string(c.points) + " pt, rotation " + std::to_string(c.rotation);
        // The stems of "H" alone cover far more than a tenth of a letter height squared.
        const int64_t letter = FontPixelSize(c.points);
        // Relates the ink to the font's size in pixels: a letter size of 200 asks for more than
        // 4000 inked pixels. A word that is missing or drawn much too small fails.
        EXPECT_GT(ink.count, letter * letter / 10) << name;
        EXPECT_TRUE(Box(w).contains(ink.box)) << name;
    }
}

// Large words are kept as pictures only up to a total size; words beyond
// it are still drawn.
TEST_F(RenderDrawTest, LargeWordsBeyondThePictureAllowanceStillShow) {
    // Thirty black words pile up at one corner to use up the allowance. The two coloured ones come
    // last and are painted over them, so their colours can only appear if words beyond the limit
    // are drawn too.
    for (int i = 1; i <= 30; ++i) PlaceWord(i, "WWWWWWWWWW", 150, i % 2 ? 0 : kRotationUp, 0, 0);
    PlaceWord(31, "WWWWWWWWWW", 150, 0, 0, 0, 0x0000FF);
    PlaceWord(32, "WWWWWWWWWW", 150, kRotationDown, 0, 0, 0xFF0000);
    const QImage& picture = Drawn();
    int red = 0, blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Counts pure colours only, so blended edge pixels do not add to the totals.
            red += picture.pixel(x, y) == qRgb(255, 0, 0);
            blue += picture.pixel(x, y) == qRgb(0, 0, 255);
        }
    EXPECT_GT(red, 1000);
    EXPECT_GT(blue, 1000);
}

// One reading direction. The side on which the ink has to grow is chosen from the rotation in the
// loop.
struct UnderlineCase {
    const char* name;
    int32_t rotation;
};

// The highlight adds the underline on the text's bottom side: below a
// horizontal word, right of one reading upward, left of one reading downward.
TEST_F(RenderDrawTest, HighlightUnderlinesTurnedWordsOnTheirBottomSide) {
    const UnderlineCase cases[] = {
        {"horizontal", 0},
        {"upward", kRotationUp},
        {"downward", kRotationDown},
    };
    for (const UnderlineCase& c : cases) {
        Settings().CloudWordCount = 0;
        const WordEntry& w = PlaceWord(1, "hover", 24, c.rotation, 40, 40);
        DrawCloud(*engine);
        // Only the bounding box of the ink is kept, as a value, so the canvas may change
        // afterwards.
        const QRect before = FindInk(engine->render.CanvasPicture, Box(w)).box;
        HighlightWord(*engine, 1);
        const QRect after = FindInk(engine->render.CanvasPicture, Box(w)).box;
        RemoveHighlight(*engine);
        ASSERT_FALSE(before.isEmpty()) << c.name;
        if (c.rotation == 0) {
            EXPECT_GT(after.bottom(), before.bottom()) << c.name;
        } else if (c.rotation == kRotationUp) {
            EXPECT_GT(after.right(), before.right()) << c.name;
        } else {
            // Text that reads downward has its letters' feet on the left, so the ink box grows
            // towards smaller columns.
            EXPECT_LT(after.left(), before.left()) << c.name;
        }
        // The underline runs along the text, nearly its whole length.
        const int along = c.rotation == 0 ? before.width() : before.height();
        const int alongAfter = c.rotation == 0 ? after.width() : after.height();
        EXPECT_GE(alongAfter, along) << c.name;
    }
}

// Where the word's top left corner is put in relation to the canvas of 320 by 240.
struct ClipCase {
    const char* name;
    int left, top;
};

TEST_F(RenderDrawTest, HighlightSaveIsClippedToTheCanvas) {
    const ClipCase cases[] = {
        {"past the right edge", 290, 40},
        {"past the bottom", 40, 225},
        {"above and left", -30, -10},
        {"entirely outside", 400, 300},
    };
    for (const ClipCase& c : cases) {
        const WordEntry& w = PlaceWord(1, "clipped", 24, 0, c.left, c.top, 0x0000FF);
        DrawCloud(*engine);
        const QImage before = engine->render.CanvasPicture.copy();
        HighlightWord(*engine, 1);
        // The saved area is the visible part of the box. For a word placed at (400, 300) nothing
        // remains, and the intersection is a null rectangle.
        const QRect expected = Box(w).intersected(QRect(0, 0, 320, 240));
        EXPECT_EQ(engine->render.Highlight.area, expected) << c.name;
        // contains() is false for a null rectangle, so the word that is entirely outside needs the
        // second condition.
        EXPECT_TRUE(QRect(0, 0, 320, 240).contains(engine->render.Highlight.area) ||
                    engine->render.Highlight.area.isNull())
            << c.name;
        RemoveHighlight(*engine);
        EXPECT_EQ(engine->render.CanvasPicture, before) << c.name;
    }
}

TEST_F(RenderDrawTest, HighlightIndexOutsideTheTableDoesNothing) {
    PlaceWord(1, "word", 24, 0, 40, 40);
    DrawCloud(*engine);
    const QImage before = engine->render.CanvasPicture.copy();
    // Words are numbered from 1 to 1000, so 0 and 1001 are the nearest invalid neighbours on
    // either side.
    for (int index : {0, -1, 1001, std::numeric_limits<int>::max()}) HighlightWord(*engine, index);
    EXPECT_EQ(engine->render.CanvasPicture, before);
    EXPECT_TRUE(engine->render.Highlight.picture.isNull());
}

// Documents with values at their 32-bit extremes: drawing, highlighting and
// measuring finish without reading outside anything.
struct HostileCase {
    const char* name;
    void (*spoil)(CloudDocument&);
};

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Record 0 is left alone, since the words of a cloud start at index 1.
void EveryWord(CloudDocument& doc, void (*f)(WordEntry&, int)) {
    for (int i = 1; i <= kMaxCloudWords; ++i) f(doc.Words[i], i);
}

TEST_F(RenderDrawTest, HostileDocumentsDrawWithoutHarm) {
    const HostileCase cases[] = {
        {"huge sizes",
         [](CloudDocument& d) {
             // Odd words get the largest size and even ones the most negative, so one draw covers
             // both ends.
             EveryWord(d, [](WordEntry& w, int i) { w.FontSize = i % 2 ? kMax : kMin; });
         }},
        {"huge boxes",
         [](CloudDocument& d) {
             EveryWord(d, [](WordEntry& w, int i) {
                 // The width of such a box, nearly 2 to the power of 32, does not fit into 32
                 // bits.
                 w.Left = kMin + i;
                 w.Top = kMin;
                 w.Right = kMax;
                 w.Bottom = kMax - i;
             });
         }},
        {"boxes far away",
         [](CloudDocument& d) {
             EveryWord(d, [](WordEntry& w, int i) {
                 // These boxes are inside out: Right is less than Left, and the difference is too
                 // large for 32 bits in the negative direction.
                 w.Left = kMax - i;
                 w.Top = kMax;
                 w.Right = kMin;
                 w.Bottom = kMin;
             });
         }},
        {"margins",
         [](CloudDocument& d) {
             // A box has a margin on both sides, and twice either of these values exceeds 32 bits.
             d.Settings.WordMarginHor = kMin;
             d.Settings.WordMarginVert = kMax;
         }},
        {"margins negative",
         [](CloudDocument& d) {
             d.Settings.WordMarginHor = kMax;
             d.Settings.WordMarginVert = kMin;
         }},
        {"word count above the table", [](CloudDocument& d) { d.Settings.CloudWordCount = kMax; }},
        {"word count negative", [](CloudDocument& d) { d.Settings.CloudWordCount = kMin; }},
        {"frequencies",
         [](CloudDocument& d) {
             // A zero range together with a minimum above the maximum leaves no usable scale for
             // turning frequencies into colours.
             d.Settings.FreqRange = 0;
             d.Settings.MaxFreq = kMin;
             d.Settings.MinFreq = kMax;
             EveryWord(d, [](WordEntry& w, int i) { w.Frequency = i % 2 ? kMin : kMax; });
         }},
        {"schemes", [](CloudDocument& d) { d.Settings.ColorScheme = kMin; }},
        {"colours",
         [](CloudDocument& d) {
             d.Settings.ColorBG = kMin;
             EveryWord(d, [](WordEntry& w, int) { w.ManualColor = kMax; });
         }},
        {"rotations",
         [](CloudDocument& d) {
             d.Settings.AllowRotation = kMin;
             EveryWord(d, [](WordEntry& w, int i) {
                 // Alternates between 5 and 6, the two rotations for which PlaceWord exchanges
                 // width and height.
                 w.Rotation = 5 + i % 2;
                 w.FontSize = 2000000000;
             });
         }},
        {"thresholds",
         [](CloudDocument& d) {
             d.Settings.FastRemoval = 1;
             d.Settings.LowestAllowedFrequency = kMax;
             d.Settings.MinWordWidth = kMin;
         }},
        {"patterns and switches",
         [](CloudDocument& d) {
             d.Settings.Pattern = kMin;
             d.Settings.UseBGImage = kMin;
             d.Settings.GrayScale = kMax;
             d.Settings.MaskAsBGImage = kMax;
         }},
    };
    for (const HostileCase& c : cases) {
        // A new engine for each case keeps the damage of one from reaching the next. The settings
        // made in SetUp are gone with the old engine, so the ones needed here are set again below.
        engine = MakeTestEngine(host);
        CloudDocument& doc = *engine->doc;
        doc.Settings.CloudWordCount = kMaxCloudWords;
        doc.Settings.ShowFrequency = 1;
        doc.Settings.DrawBoundary = 1;
        doc.Settings.AllowRotation = 1;
        EveryWord(doc, [](WordEntry& w, int i) {
            // Text lengths run from 1 letter, for word 260, to 260 letters, for word 259.
            StoreText(w.Text, std::string(static_cast<size_t>(1 + i % 260), 'W'));
            w.Visible = 1;
            w.FontSize = 8 + i % 40;
            w.Rotation = i % 7;
            w.Frequency = i;
            w.ManualColor = kNoColor;
            // Left runs from -20 to 279 and Top from -20 to 199, so many boxes lie across the
            // left, top or right edge of the canvas.
            w.Left = (i * 37) % 300 - 20, w.Top = (i * 53) % 220 - 20;
            w.Right = w.Left + 100, w.Bottom = w.Top + 30;
        });
        // Runs after the ordinary values are filled in, so that it overrides just the fields it is
        // about.
        c.spoil(doc);
        DrawCloud(*engine);
        EXPECT_GE(doc.Settings.VisibleWords, 0) << c.name;
        EXPECT_LE(doc.Settings.VisibleWords, kMaxCloudWords) << c.name;
        // Exactly the shown records of 1..1000 that the stored count names.
        int shown = 0;
        // The stored count itself may be extreme: the largest value counts as 1000 and a negative
        // one as 0. Visible is read after the draw, which may have hidden words.
        for (int i = 1; i <= std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords); ++i)
            shown += doc.Words[i].Visible != 0;
        EXPECT_EQ(doc.Settings.VisibleWords, shown) << c.name;
        for (int i : {1, 2, 500, 1000}) {
            HighlightWord(*engine, i);
            EXPECT_TRUE(QRect(QPoint(0, 0), host.canvas).contains(engine->render.Highlight.area) ||
                        engine->render.Highlight.area.isNull())
                << c.name;
        }
        RemoveHighlight(*engine);
        // With the last highlight removed, the canvas has to match the off-screen cloud again,
        // even for damaged boxes.
        EXPECT_EQ(engine->render.CanvasPicture, engine->render.CloudBitmap) << c.name;
    }
}

}  // namespace
