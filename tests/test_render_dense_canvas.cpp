// The canvas picture drawn again at a screen's device pixel ratio: the same
// cloud as the export at that scale, kept in step with every draw and
// highlight, while the engine itself stays in canvas pixels.
#include <gtest/gtest.h>

#include <QPainter>

#include "document/new_cloud.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "render/dense_canvas.h"
#include "render/picture_export.h"
#include "support/recording_host.h"
#include "support/repeated_words.h"

namespace {

QString SampleText() {
    return RepeatedWords({"sharp", "screen", "pixel", "ratio", "glyph", "cloud", "wisp", "quartz",
                          "jumpy", "fjord", "kiwi", "lilt"},
                         5);
}

// Draws one small cloud with a fixed seed, so two fixtures made with the same flag hold the same
// cloud and can be compared pixel by pixel. The flag turns the frequency labels and the word boxes
// on or off together.
struct DenseFixture {
    RecordingHost host{{300, 200}};
    Engine engine;

    explicit DenseFixture(bool labelsAndBoxes = true) {
        // Source text, host and settings all have to be in place before CreateCloud; the settings
        // come after ResetCloud so that the reset cannot undo them.
        host.source = SampleText();
        engine.host = &host;
        CloudSettings& s = engine.doc->Settings;
        ResetCloud(*engine.doc, TAGWISP_RESOURCES "/");
        StoreText(s.FontName, "DejaVu Sans");
        s.UseBGImage = 0;
        s.ColorBG = 0x00F0F4EC;
        s.AllowRotation = 1;
        s.Pattern = kPatternRandom;
        s.FontSizeMin = 10;
        s.FontSizeMax = 26;
        s.MinWordWidth = 1;
        s.ShowFrequency = labelsAndBoxes ? 1 : 0;
        s.DrawBoundary = labelsAndBoxes ? 1 : 0;
        SeedRandom(engine.random, 5);
        CreateCloud(engine);
    }

    // Gives a reference to a picture the engine owns, which later draws and highlights change.
    // Take a copy() to keep a state for comparison.
    const QImage& At(qreal ratio) { return CanvasPictureAt(engine.render, *engine.doc, ratio); }

    // The picture the export writes at `scale` (the "Export Picture..." scale).
    QImage Export(double scale) {
        ExportOptions options;
        options.format = PictureFormat::Png;
        options.scale = scale;
        // PNG is lossless, so the round trip through the encoder leaves the colours exactly
        // comparable.
        const PictureBytes png = CloudPictureBytes(engine.render, *engine.doc, options);
        return QImage::fromData(png.bytes, "PNG").convertToFormat(QImage::Format_RGB32);
    }

    // Words are numbered from 1, which leaves 0 free to mean that none is visible.
    int FirstVisibleWord() const {
        for (int i = 1; i <= engine.doc->Settings.CloudWordCount; ++i)
            if (engine.doc->Words[i].Visible != 0) return i;
        return 0;
    }
};

// Pixels that differ, and the box around them.
struct Difference {
    int64_t pixels = 0;
    QRect box;
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Different sizes give -1, which fails both a check for 0 and a check for more than 0.
    if (x.size() != y.size()) return {-1, {}};
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row)) {
                ++d.pixels;
                // The box starts out null, and uniting a null QRect with a pixel gives just that
                // pixel.
                d.box |= QRect(col, row, 1, 1);
            }
    return d;
}

// toAlignedRect rounds outwards, so partly covered pixels at the edge belong to the box: at ratio
// 1.5 a left edge of 11 becomes 16.5 and the box starts at 16.
QRect BoxOf(const WordEntry& w, qreal ratio) {
    return QRectF(w.Left * ratio, w.Top * ratio, (w.Right - w.Left) * ratio,
                  (w.Bottom - w.Top) * ratio)
        .toAlignedRect();
}

TEST(DenseCanvas, EqualsTheExportAtTheSameScale) {
    for (const bool labelsAndBoxes : {false, true}) {
        for (const qreal ratio : {2.0, 1.5, 3.0}) {
            SCOPED_TRACE(testing::Message()
                         << "ratio " << ratio << ", labels and boxes " << labelsAndBoxes);
            DenseFixture f(labelsAndBoxes);
            // An almost empty cloud would match its export without proving anything.
            ASSERT_GT(f.engine.doc->Settings.VisibleWords, 5);
            const QImage& shown = f.At(ratio);
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
            EXPECT_EQ(shown.size(), DenseSize(QSize(300, 200), ratio));
            EXPECT_EQ(Compare(shown, f.Export(ratio)).pixels, 0);
            EXPECT_EQ(f.engine.render.CanvasPicture.size(), QSize(300, 200))
                << "the engine's own picture stays in canvas pixels";
        }
    }
}

TEST(DenseCanvas, RatioOneIsTheCanvasPictureItself) {
    DenseFixture f;
    // Addresses are compared, not pixels: ratio 1 must hand out the engine's own picture, and
    // going back to it also frees the dense one.
    EXPECT_EQ(&f.At(1), &f.engine.render.CanvasPicture);
    f.At(2);
    EXPECT_EQ(&f.At(1), &f.engine.render.CanvasPicture) << "back on an ordinary screen";
    EXPECT_TRUE(f.engine.render.Dense.picture.isNull());
}

struct LaterChange {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(CloudDocument& doc, int word);
};

void MoveWord(WordEntry& w, int dx, int dy) {
    w.Left += dx, w.Right += dx, w.Top += dy, w.Bottom += dy;
}

const LaterChange kLaterChanges[] = {
    {"a word dragged", [](CloudDocument& doc, int word) { MoveWord(doc.Words[word], 7, 3); }},
    {"a word dragged off the canvas",
     [](CloudDocument& doc, int word) { MoveWord(doc.Words[word], -400, 0); }},
    {"a word recoloured",
     [](CloudDocument& doc, int word) { doc.Words[word].ManualColor = 0x0000FF; }},
    {"a word hidden", [](CloudDocument& doc, int word) { doc.Words[word].Visible = 0; }},
    {"a word hidden and another moved",
     [](CloudDocument& doc, int word) {
         doc.Words[word].Visible = 0;
         MoveWord(doc.Words[word + 2], 0, 5);
     }},

    {"every word moved",
     [](CloudDocument& doc, int) {
         for (WordEntry& w : doc.Words) MoveWord(w, 1, 0);
     }},
    {"the background colour", [](CloudDocument& doc, int) { doc.Settings.ColorBG = 0x203040; }},
    {"the boxes drawn", [](CloudDocument& doc, int) { doc.Settings.DrawBoundary = 1; }},
};

TEST(DenseCanvas, EveryLaterDrawKeepsInStep) {
    for (const qreal ratio : {2.0, 1.5}) {
        for (const LaterChange& c : kLaterChanges) {
            SCOPED_TRACE(testing::Message() << c.what << " at ratio " << ratio);
            // Each change needs an untouched cloud, and the boxes start switched off so that the
            // last table row really changes something.
            DenseFixture f(false);
            // Makes the dense picture exist first; DrawCloud then has one to keep in step.
            f.At(ratio);
            HighlightWord(f.engine, f.FirstVisibleWord());  // a highlight goes with the draw
            c.change(*f.engine.doc, f.FirstVisibleWord());
            DrawCloud(f.engine);
            // QImage gives a new cacheKey when its pixels change, so equal keys mean the dense
            // picture belongs to the current canvas picture. This is checked before At, which
            // could catch up by itself and hide a missed update.
            EXPECT_EQ(f.engine.render.Dense.shows, f.engine.render.CanvasPicture.cacheKey())
                << "drawn with the cloud, not at the next paint";
            EXPECT_EQ(Compare(f.At(ratio), f.Export(ratio)).pixels, 0);
        }
    }
    // A hidden word shown again, as undo of Delete does.
    {
        DenseFixture f(false);
        f.At(2);
        const int word = f.FirstVisibleWord();
        f.engine.doc->Words[word].Visible = 0;
        // This draw takes the word out of the dense picture; without it the second draw would have
        // nothing to restore.
        DrawCloud(f.engine);
        f.engine.doc->Words[word].Visible = 1;
        DrawCloud(f.engine);
        EXPECT_EQ(Compare(f.At(2), f.Export(2)).pixels, 0);
    }
    // The next screen has another ratio.
    DenseFixture f;
    f.At(2);
    EXPECT_EQ(Compare(f.At(3), f.Export(3)).pixels, 0);
}

TEST(DenseCanvas, HighlightTouchesOnlyTheWordsBoxAndGoesAway) {
    DenseFixture f(false);
    const int word = f.FirstVisibleWord();
    const QImage plain = f.At(2).copy();
    HighlightWord(f.engine, word);
    const Difference highlighted = Compare(f.At(2), plain);
    EXPECT_GT(highlighted.pixels, 0) << "the underline shows";
    EXPECT_TRUE(BoxOf(f.engine.doc->Words[word], 2).contains(highlighted.box));
    RemoveHighlight(f.engine);
    EXPECT_EQ(Compare(f.At(2), plain).pixels, 0);

    // A highlight already on the canvas when the screen's ratio is first
    // asked is drawn as one made afterwards.
    HighlightWord(f.engine, word);
    const QImage madeAfter = f.At(2).copy();
    // Same seed and flag, so g holds the same cloud as f; only the order differs, with the
    // highlight before the first At.
    DenseFixture g(false);
    HighlightWord(g.engine, word);
    EXPECT_EQ(Compare(g.At(2), madeAfter).pixels, 0);
}

TEST(DenseCanvas, ForeignChangesToTheCanvasPictureShowEnlarged) {
    DenseFixture f;
    f.At(2);
    // A plain fill, as a new empty cloud clears the canvas.
    f.engine.render.CanvasPicture.fill(qRgb(10, 120, 200));
    const QImage& shown = f.At(2);
    ASSERT_EQ(shown.size(), QSize(600, 400));
    QImage blue(600, 400, QImage::Format_RGB32);
    blue.fill(qRgb(10, 120, 200));
    EXPECT_EQ(Compare(shown, blue).pixels, 0);
    // Hovering over the cleared canvas changes it again, still not as the
    // cloud would be drawn.
    HighlightWord(f.engine, f.FirstVisibleWord());
    RemoveHighlight(f.engine);
    EXPECT_EQ(Compare(f.At(2), blue).pixels, 0);
    // A new size of canvas starts white.
    f.host.canvas = QSize(120, 80);
    MakeCloudBitmap(f.engine.render, f.host.canvas);
    // 120 x 80 at ratio 2 is 240 x 160, and nothing of the old 600 x 400 picture may remain.
    QImage white(240, 160, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(Compare(f.At(2), white).pixels, 0);
}

}  // namespace
