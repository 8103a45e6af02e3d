// Laid-out words are kept by what they look like, not by the record that
// holds them: a cloud drawn again from other records (an undo bringing back
// the words before a Create) lays out nothing again and shows the same pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pipeline/engine_drawing.h"
#include "render/draw_cloud.h"
#include "render/font_cache.h"
#include "test_render_support.h"

namespace {

using namespace render_test;

struct ReplaceCase {
    const char* name;
    int threads;
    int32_t showFrequency;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptLayoutsAcrossRecords : public testing::TestWithParam<ReplaceCase> {};

TEST_P(KeptLayoutsAcrossRecords, EqualRecordsDrawTheSamePixelsFromTheCache) {
    const ReplaceCase& c = GetParam();
    RecordingHost host;
    host.canvas = QSize(640, 400);
    auto engine = MakeTestEngine(host);
    ScatterWords(*engine, host.canvas);
    engine->doc->Settings.ShowFrequency = c.showFrequency;
    engine->render.DrawThreadLimit = c.threads;
    DrawCloud(*engine);
    DrawCloud(*engine);  // drawing threads, if any, have their fonts from here on
    const QImage first = engine->render.CanvasPicture.copy();
    const auto before = std::make_unique<CloudDocument>(*engine->doc);
    const LaidOutCache& kept = engine->render.LaidOutWords;

    // Other words in every record, as a Create leaves them.
    for (int i = 1; i <= engine->doc->Settings.CloudWordCount; ++i) {
        WordEntry& w = engine->doc->Words[i];
        StoreText(w.Text, "other" + std::to_string(i));
        w.FontSize = 6 + i % 55;
    }
    DrawCloud(*engine);
    EXPECT_EQ(kept.laidOut, engine->doc->Settings.VisibleWords) << "every new word laid out";

    // Equal copies of the first records, as undo restores them.
    *engine->doc = *before;
    DrawCloud(*engine);
    EXPECT_TRUE(engine->render.CanvasPicture == first);
    EXPECT_EQ(kept.laidOut, 0);
    EXPECT_EQ(kept.found, engine->doc->Settings.VisibleWords);
}

INSTANTIATE_TEST_SUITE_P(Draws, KeptLayoutsAcrossRecords,
                         ::testing::Values(ReplaceCase{"one_thread", 1, 0},
                                           ReplaceCase{"one_thread_labels", 1, 1},
                                           ReplaceCase{"four_threads_labels", 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class KeptLayoutsTest : public testing::Test {
  protected:
    void SetUp() override {
        engine = MakeTestEngine(host);
        CloudSettings& s = engine->doc->Settings;
        StoreText(s.FontName, "DejaVu Sans");
        s.UseBGImage = 0;
        s.ColorBG = 0xFFFFFF;
        s.Pattern = kPatternRandom;
        s.AllowRotation = 1;
        engine->render.DrawThreadLimit = 1;
    }
    // Word i with the box its text needs at (left, top).
    void PlaceWord(int i, const std::string& text, int32_t size, int32_t rotation, int left,
                   int top, int32_t colour) {
        CloudDocument& doc = *engine->doc;
        WordEntry& w = doc.Words[i];
        StoreText(w.Text, text);
        w.FontSize = size, w.Rotation = rotation, w.Visible = 1, w.Frequency = 1;
        w.ManualColor = colour;
        const TextExtent e = MeasureWordText(engine->render, doc, text, size);
        const bool turned = rotation == kRotationUp || rotation == kRotationDown;
        w.Left = left, w.Top = top;
        w.Right = left + (turned ? e.height : e.width) + 2 * doc.Settings.WordMarginHor;
        w.Bottom = top + (turned ? e.width : e.height) + 2 * doc.Settings.WordMarginVert;
        doc.Settings.CloudWordCount = std::max(doc.Settings.CloudWordCount, i);
    }
    // The cloud drawn by an engine of its own, with only word `shown` visible.
    QImage DrawnAlone(int shown) {
        RecordingHost alone{host.canvas};
        Engine fresh;
        *fresh.doc = *engine->doc;
        fresh.host = &alone;
        for (int i = 1; i <= fresh.doc->Settings.CloudWordCount; ++i)
            if (i != shown) fresh.doc->Words[i].Visible = 0;
        DrawCloud(fresh);
        return fresh.render.CanvasPicture.copy();
    }
    QRect Box(int i) const {
        const WordEntry& w = engine->doc->Words[i];
        return QRect(QPoint(w.Left, w.Top), QPoint(w.Right - 1, w.Bottom - 1));
    }
    RecordingHost host{{520, 420}};
    std::unique_ptr<Engine> engine;
};

// Words of one text, size and turn share their layout; large ones, drawn from
// pictures, each keep the colour of their own.
TEST_F(KeptLayoutsTest, OneLargeWordInSeveralColoursShowsEachColour) {
    PlaceWord(1, "Cloud", 60, 0, 10, 10, 0x0000FF);
    PlaceWord(2, "Cloud", 60, 0, 10, 120, 0xFF0000);
    PlaceWord(3, "Cloud", 60, 0, 10, 230, 0x00FF00);
    PlaceWord(4, "Cloud", 60, kRotationUp, 300, 10, 0x00FF00);
    PlaceWord(5, "Cloud", 60, kRotationUp, 410, 10, 0x808080);
    for (int draw = 1; draw <= 3; ++draw) {
        DrawCloud(*engine);
        const QImage& both = engine->render.CanvasPicture;
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(both.copy(Box(i)) == DrawnAlone(i).copy(Box(i)))
                << "draw " << draw << ", word " << i;
        // Colours trade places: the kept pictures are recoloured, not mixed up.
        std::swap(engine->doc->Words[1].ManualColor, engine->doc->Words[3].ManualColor);
        std::swap(engine->doc->Words[4].ManualColor, engine->doc->Words[2].ManualColor);
    }
    EXPECT_EQ(engine->render.LaidOutWords.words.size(), 2u) << "one layout for each turn";
}

// The cache keeps the words of the clouds drawn last and forgets older ones.
TEST_F(KeptLayoutsTest, KeepsTheLayoutsOfTheLastCloudsOnly) {
    LaidOutCache& kept = engine->render.LaidOutWords;
    kept.keptWords = 800;
    auto drawCloudOf = [&](const std::string& prefix) {
        for (int i = 1; i <= 300; ++i)
            PlaceWord(i, prefix + std::to_string(i), 8 + i % 20, i % 7, (i % 10) * 50,
                      (i / 10) * 13, 0);
        DrawCloud(*engine);
        EXPECT_LE(kept.words.size(), 800u) << prefix;
        return kept.laidOut;
    };
    EXPECT_EQ(drawCloudOf("first"), 300);
    EXPECT_EQ(drawCloudOf("second"), 300);
    EXPECT_EQ(drawCloudOf("third"), 300);
    EXPECT_EQ(drawCloudOf("third"), 0);
    EXPECT_EQ(drawCloudOf("second"), 0) << "the last two clouds are kept";
    EXPECT_EQ(drawCloudOf("first"), 300) << "forgotten, as the least recently drawn";
}

// A change back to a style already drawn takes each record's measure from
// that draw only while the record still holds the same text, size and turn:
// records changed meanwhile are drawn as a fresh engine draws them.
TEST_F(KeptLayoutsTest, ChangeBackToAStyleMeasuresChangedRecordsAgain) {
    CloudSettings& s = engine->doc->Settings;
    s.WordMarginHor = 0, s.WordMarginVert = 0;  // the ink's reach places the pen
    const int32_t kTurns[3] = {0, kRotationUp, kRotationDown};
    auto placeCloud = [&](const std::string& prefix, int sizeStep) {
        for (int i = 1; i <= 40; ++i)
            PlaceWord(i, prefix + std::to_string(i), 10 + (i * sizeStep) % 40, kTurns[i % 3],
                      (i % 5) * 100, (i / 5) * 45, 0);
    };
    s.FontItalic = 1;  // whose ink reaches out of the cell
    placeCloud("jolt", 7);  // the hook of j reaches before the cell
    DrawCloud(*engine);
    s.FontItalic = 0;
    DrawCloud(*engine);
    placeCloud("Wafty", 11);  // other texts, sizes and turns in the same records
    s.FontItalic = 1;
    DrawCloud(*engine);
    for (int unchanged = 0; unchanged < 2; ++unchanged) {
        RecordingHost alone{host.canvas};
        Engine fresh;
        *fresh.doc = *engine->doc;
        fresh.host = &alone;
        DrawCloud(fresh);
        EXPECT_TRUE(engine->render.CanvasPicture == fresh.render.CanvasPicture)
            << (unchanged ? "drawn again after another change of style" : "records changed");
        s.FontItalic = 0;
        DrawCloud(*engine);
        s.FontItalic = 1;
        DrawCloud(*engine);
    }
}

}  // namespace
