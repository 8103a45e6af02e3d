/*
 * Lays out a sample text with CreateCloud under a table of pattern and font settings, then redraws
 * the placed words one at a time with DrawCloud and counts the pixels that are not white. A word
 * passes when it leaves some ink and none of it falls outside its stored box. Layout and drawing
 * share the engine's document, so the placed state is copied before the Visible flags are changed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/draw_cloud.h"
#include "render/render_state.h"
#include "support/recording_host.h"

namespace {

// Words with ascenders, descenders and wide or overhanging letters, at several frequencies.
QString SampleText() {
    const char* words[] = {"jumpy", "fjord", "quartz", "glyph", "wavy", "mmm", "kiwi", "jigsaw",
                           "foxy",  "bulky", "pygmy",  "query", "lilt", "wow", "yj"};
    QString text;
    int n = 0;
    for (const char* w : words) {
        // The word at index n is written n % 5 + 1 times: jumpy once, wavy five times, mmm once
        // again. Odd repeats end in a line break and even ones in a space.
        for (int r = 0; r <= n % 5; ++r) text += QString::fromLatin1(w) + (r % 2 ? "\r\n" : " ");
        ++n;
    }
    return text;
}

struct InkCase {
    const char* what;
    int32_t pattern;
    int32_t bold;
    int32_t italic = 0;
    int32_t labels = 0;
    int32_t largest = 36;  // points; words above 48 are drawn from pictures of their own
    QSize canvas{520, 420};
};

// Draws each word alone on a white canvas and looks for ink outside its box;
// with labels shown, the label is part of the word's ink.
TEST(CreateInk, EveryWordsInkLiesInsideItsOwnBox) {
    const InkCase cases[] = {
        {"random pattern, turned and plain words", kPatternRandom, 1},
        {"mask pattern", kPatternMask, 1},
        {"random pattern, regular weight", kPatternRandom, 0},
        {"rows by frequency", kPatternHorizontalFrequency, 1},
        {"rows in random order", kPatternHorizontalRandom, 0},
        {"random pattern, italic", kPatternRandom, 0, 1},
        {"random pattern, bold italic", kPatternRandom, 1, 1},
        {"rows by frequency, italic", kPatternHorizontalFrequency, 0, 1},
        {"mask pattern, bold italic", kPatternMask, 1, 1},
        {"random pattern, labels", kPatternRandom, 0, 0, 1},
        {"random pattern, italic labels", kPatternRandom, 0, 1, 1},
        {"rows by length, bold labels", kPatternHorizontalLength, 1, 0, 1},
        {"rows in random order, bold italic labels", kPatternHorizontalRandom, 1, 1, 1},
        {"random pattern, large italic words", kPatternRandom, 0, 1, 0, 72, {1200, 900}},
        {"rows by frequency, large bold italic words with labels",
         kPatternHorizontalFrequency,
         1,
         1,
         1,
         72,
         {1200, 900}},
    };
    for (const InkCase& c : cases) {
        RecordingHost host{c.canvas};
        host.source = SampleText();
        Engine engine;
        engine.host = &host;
        CloudDocument& doc = *engine.doc;
        // The reset comes first because it fills in default settings and would overwrite the ones
        // below.
        ResetCloud(doc, TAGWISP_RESOURCES "/");
        StoreText(doc.Settings.FontName, "DejaVu Sans");
        StoreText(doc.Settings.MaskName, TAGWISP_RESOURCES "/masks/circle.bmp");
        // A reset turns the background image on; its pixels could then be counted as ink.
        doc.Settings.UseBGImage = 0;
        doc.Settings.AllowRotation = 1;
        doc.Settings.Pattern = c.pattern;
        doc.Settings.FontBold = c.bold;
        doc.Settings.FontItalic = c.italic;
        doc.Settings.ShowFrequency = c.labels;
        doc.Settings.FontSizeMin = 10;
        doc.Settings.FontSizeMax = c.largest;
        doc.Settings.MinWordWidth = 1;
        // A fixed seed starts each case from the same random numbers, so a failure can be
        // repeated.
        SeedRandom(engine.random, 5);
        CreateCloud(engine);
        // The sample holds fifteen distinct words. If one is missing the test ends here, without
        // running the later cases.
        ASSERT_EQ(doc.Settings.CloudWordCount, 15) << c.what;

        int turned[7] = {};
        // Boxes and visibility are read from this copy, since the loop overwrites Visible in the
        // live document before each drawing.
        const CloudDocument placed = doc;
        for (int i = 1; i <= placed.Settings.CloudWordCount; ++i) {
            const WordEntry& word = placed.Words[i];
            if (word.Visible == 0) continue;
            // Slot 5 counts words turned up, slot 6 words turned down, slot 0 the rest.
            ++turned[word.Rotation == kRotationUp ? 5 : word.Rotation == kRotationDown ? 6 : 0];
            for (int k = 1; k <= placed.Settings.CloudWordCount; ++k) doc.Words[k].Visible = k == i;
            DrawCloud(engine);
            const QImage& picture = engine.render.CloudBitmap;
            int ink = 0, outside = 0;
            for (int y = 0; y < picture.height(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                for (int x = 0; x < picture.width(); ++x) {
                    // The mask drops the alpha byte, so white is recognised whatever its opacity;
                    // a pale smoothed edge still counts as ink.
                    if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
                    ++ink;
                    // Right and Bottom lie just outside the box: one from 10 to 30 covers columns
                    // 10 to 29.
                    bool inside =
                        x >= word.Left && x < word.Right && y >= word.Top && y < word.Bottom;
                    outside += !inside;
                }
            }
            EXPECT_GT(ink, 0) << c.what << ": " << ReadText(word.Text);
            EXPECT_EQ(outside, 0) << c.what << ": " << ReadText(word.Text) << " rotation "
                                  << word.Rotation << " box " << word.Left << "," << word.Top << " "
                                  << word.Right << "," << word.Bottom;
        }
        EXPECT_GT(turned[0], 0) << c.what;
        // Patterns numbered from kPatternRandom up must turn words both ways; for lower numbers
        // just the unturned words are checked.
        if (c.pattern >= kPatternRandom) {
            EXPECT_GT(turned[5], 0) << c.what;
            EXPECT_GT(turned[6], 0) << c.what;
        }
        doc = placed;
    }
}

}  // namespace
