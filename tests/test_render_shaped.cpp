// Words in scripts the chosen font lacks, right-to-left words and emoji:
// measured and drawn through one shaped line.
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QRawFont>

#include "document/document_text.h"
#include "pipeline/engine_drawing.h"
#include "platform/text_codec.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "render/shaped_text.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

// One row of the script table. The word is drawn upright and turned both ways, and the two flags
// say whether its picture must hold colour and whether its shaped line must contain a
// right-to-left run.
struct ScriptCase {
    const char* script;
    const char* word;
    bool rightToLeft;
    bool colour;
};

// The order matters: TallScriptsGetTallerBoxes takes the Thai row by its index, 6, so a row added
// above it would make that test measure another script.
const ScriptCase kScripts[] = {
    {"Latin with accents", "na\u00efve\u0301", false, false},
    {"Greek", "\u03bb\u03cc\u03b3\u03bf\u03c2", false, false},
    {"Cyrillic", "\u0441\u043b\u043e\u0432\u043e", false, false},
    {"Arabic", "\u0645\u0631\u062d\u0628\u0627", true, false},
    {"Hebrew", "\u05e9\u05dc\u05d5\u05dd", true, false},
    {"Devanagari", "\u0928\u092e\u0938\u094d\u0924\u0947", false, false},
    {"Thai", "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35", false, false},
    {"Chinese", "\u8bcd\u4e91", false, false},
    {"Japanese", "\u3053\u3068\u3070", false, false},
    {"Korean", "\ud55c\uad6d\uc5b4", false, false},
    {"emoji", "\U0001F600\u2764\uFE0F", false, true},
    {"emoji sequence", "\U0001F469\u200D\U0001F4BB", false, true},
};

// Black text smoothed in greys on a white ground has three equal channels in every pixel, so
// unequal channels, such as 255, 204, 0, mark a glyph that brings its own colours.
bool IsColour(QRgb p) {
    return qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
}

class RenderShapedTest : public testing::Test {
  protected:
    void SetUp() override {
        host.canvas = QSize(400, 300);
        engine = MakeTestEngine(host);
        CloudSettings& s = engine->doc->Settings;
        s.UseBGImage = 0;  // "Cooper Black" is missing: Qt's stand-in is DejaVu Sans Bold
        // The ink scan counts every pixel other than opaque white as part of the word, so the
        // ground has to be plain white.
        s.ColorBG = 0xFFFFFF;
        s.Pattern = kPatternRandom;
        s.AllowRotation = 1;
        s.WordMarginHor = 2;
        s.WordMarginVert = 2;
        // PlaceWord measures text, and some tests make fonts, before any DrawCloud has run, so the
        // cache is matched to the document here, after the settings are in place.
        EnsureFontCache(engine->render.Fonts, *engine->doc);
    }
    // Makes entry 1 the only word of the cloud and sizes its box from MeasureWordText, so a draw
    // gets exactly the room the measurement promised plus the margins. A second call overwrites
    // the same entry, and the returned reference points into the document.
    WordEntry& PlaceWord(const char* text, int32_t size, int32_t rotation) {
        CloudDocument& doc = *engine->doc;
        WordEntry& w = doc.Words[1];
        SetFieldText(doc, w.Text, text);
        w.FontSize = size, w.Rotation = rotation, w.Visible = 1, w.Frequency = 1;
        w.ManualColor = 0x000000;
        const TextExtent e = MeasureWordText(engine->render, doc, text, size);
        const bool turned = rotation == kRotationUp || rotation == kRotationDown;
        w.Left = 40, w.Top = 20;
        // A turned word runs vertically, so width and height change places. The 4 is the margin of
        // 2 on both sides: an extent of 100 by 40 gives a box of 104 by 44 upright and 44 by 104
        // turned.
        w.Right = w.Left + (turned ? e.height : e.width) + 4;
        w.Bottom = w.Top + (turned ? e.width : e.height) + 4;
        doc.Settings.CloudWordCount = 1;
        return w;
    }
    // The engine keeps a bare pointer to the host, so the host is declared first and therefore
    // destroyed last.
    RecordingHost host{{400, 300}};
    std::unique_ptr<Engine> engine;
};

// No word draws the missing-glyph box: every glyph of its line (the very line
// the draw uses) has an index other than the missing glyph's, 0.
TEST_F(RenderShapedTest, EveryScriptDrawsWithRealGlyphsInsideItsBox) {
    for (const ScriptCase& c : kScripts) {
        for (int32_t rotation : {0, kRotationUp, kRotationDown}) {
            const WordEntry& w = PlaceWord(c.word, 40, rotation);
            DrawCloud(*engine);
            const CloudDocument& doc = *engine->doc;
            const FontVariant variant = WordFontVariant(doc.Settings, w, false);
            // The draw's own layout is looked up by text, size and variant. If the draw kept none
            // under that key, at() throws and the test fails, instead of a line laid out afresh
            // being checked.
            const LaidOutWord& laidOut = engine->render.LaidOutWords.words.at(
                {FieldString(doc, w.Text), w.FontSize, variant});
            const QImage& picture = engine->render.CanvasPicture;
            // A default QRect is null, and uniting it with a pixel's rectangle gives that
            // rectangle. The result is the smallest rectangle round all ink, and it stays empty
            // when nothing was drawn.
            QRect ink;
            int64_t colour = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    if (p == 0xFFFFFFFF) continue;
                    ink = ink.united(QRect(x, y, 1, 1));
                    colour += IsColour(p) ? 1 : 0;
                }
            // Right and Bottom lie one past the box, while a QRect made from two corners includes
            // both. With Left 40 and Right 144 the box covers columns 40 to 143, which is 104
            // pixels.
            const QRect box(QPoint(w.Left, w.Top), QPoint(w.Right - 1, w.Bottom - 1));
            EXPECT_FALSE(ink.isEmpty()) << c.script << " " << rotation;
            EXPECT_TRUE(box.contains(ink))
                << c.script << " " << rotation << ": ink " << ink.left() << "," << ink.top() << " "
                << ink.width() << "x" << ink.height() << " box " << box.left() << "," << box.top()
                << " " << box.width() << "x" << box.height();
            // This is checked both ways: an emoji must show colour, and a word in any other script
            // must show none.
            EXPECT_EQ(colour > 0, c.colour) << c.script << " " << rotation;
            // Without a shaped line there are no glyph runs to inspect, so the font is asked about
            // each character instead and the direction check is skipped.
            if (!laidOut.shaped) {
                // Drawn by the font alone: it holds every character.
                const QRawFont primary =
                    QRawFont::fromFont(FontFor(engine->render.Fonts, w.FontSize, variant).font);
                // The word is split into code points, because a character above U+FFFF takes two
                // units in a QString and neither half means anything to the font alone.
                for (uint u : FromUtf8(c.word).toUcs4())
                    EXPECT_TRUE(primary.supportsCharacter(u)) << c.script;
                continue;
            }
            EXPECT_EQ(MissingGlyphs(*laidOut.shaped), 0) << c.script;
            bool rightToLeft = false;
            // One right-to-left run marks the whole line, so a left-to-right word passes only if
            // it has no such run.
            for (const QGlyphRun& run : laidOut.shaped->glyphRuns())
                rightToLeft = rightToLeft || run.isRightToLeft();
            EXPECT_EQ(rightToLeft, c.rightToLeft) << c.script;
        }
    }
}

// Accented Latin stays with the plain font, while a single character the font lacks is enough to
// send the whole word through shaping, as the letter followed by an emoji shows.
TEST_F(RenderShapedTest, OnlyWordsTheFontCannotDrawAloneAreShaped) {
    const QFont font = MakeCacheFont(engine->render.Fonts, 24, kFontRegular);
    const QRawFont primary = QRawFont::fromFont(font);
    EXPECT_FALSE(NeedsShapedLine(primary, u"caf\u00e9 \u0152uvre"));
    EXPECT_TRUE(NeedsShapedLine(primary, u"\u8bcd"));
    EXPECT_TRUE(NeedsShapedLine(primary, u"a\U0001F600")) << "emoji come from the colour font";
    // A code-page word measures exactly as the font's metrics say.
    const QFontMetrics metrics(font);
    const TextExtent e = MeasureWordText(engine->render, *engine->doc, "Wisp\u00e9", 24);
    EXPECT_EQ(e.width, metrics.horizontalAdvance(QStringLiteral("Wisp\u00e9")));
    EXPECT_EQ(e.height, metrics.height());
    EXPECT_EQ(e.descent, metrics.descent());
}

// Each sequence is several code points that must join into one picture: a woman, a zero-width
// joiner and a laptop; a thumbs-up and a skin tone; two regional indicators that form a flag.
// Glyphs are summed over all runs, so a sequence split between two runs fails as well.
TEST_F(RenderShapedTest, EmojiSequencesAreOneColourGlyph) {
    const QFont font = MakeCacheFont(engine->render.Fonts, 24, kFontRegular);
    for (const char* sequence :
         {"\U0001F469\u200D\U0001F4BB", "\U0001F44D\U0001F3FD", "\U0001F1E9\U0001F1EA"}) {
        const auto line = ShapedLine(FromUtf8(sequence), font);
        int glyphs = 0;
        for (const QGlyphRun& run : line->glyphRuns()) {
            EXPECT_EQ(run.rawFont().familyName(), QString::fromLatin1(kEmojiFamily)) << sequence;
            glyphs += static_cast<int>(run.glyphIndexes().size());
        }
        EXPECT_EQ(glyphs, 1) << sequence;
    }
}

TEST_F(RenderShapedTest, TallScriptsGetTallerBoxes) {
    const QFontMetrics metrics(MakeCacheFont(engine->render.Fonts, 24, kFontRegular));
    const TextExtent thai = MeasureWordText(engine->render, *engine->doc, kScripts[6].word, 24);
    // The height must be strictly larger than the plain font's, but the descent may be equal,
    // since the extra room can lie entirely above the baseline.
    EXPECT_GT(thai.height, metrics.height());
    EXPECT_GE(thai.descent, metrics.descent());
}

}  // namespace
