#include <gtest/gtest.h>

#include <QString>
#include <set>
#include <vector>

#include "analysis/colour_scheme.h"
#include "editing/word_edit.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/random.h"
#include "support/recording_host.h"
#include "test_layout_fixtures.h"

namespace {

// Words at falling frequencies, letters only (digits separate words).
QString ManyWords(int distinct) {
    QString text;
    for (int k = 0; k < distinct; ++k) {
        QString word = QStringLiteral("wo");
        for (int n = k; n > 0; n /= 26) word += QChar('a' + n % 26);
        for (int r = 0; r <= (distinct - k) / 10; ++r) text += word + QStringLiteral(" ");
    }
    return text;
}

void Prepare(Engine& engine, RecordingHost& host, int32_t pattern, int words) {
    engine.host = &host;
    CloudDocument& doc = *engine.doc;
    ResetCloud(doc, TAGWISP_RESOURCES "/");
    StoreText(doc.Settings.FontName, "DejaVu Sans");
    StoreText(doc.Settings.MaskName, TAGWISP_RESOURCES "/masks/circle.bmp");
    doc.Settings.UseBGImage = 0;
    doc.Settings.Pattern = pattern;
    doc.Settings.MaxWordCount = words;
    doc.Settings.MinWordWidth = 1;
    doc.Settings.WordMarginHor = 1;
    doc.Settings.WordMarginVert = 1;
    engine.settings.MaxIterations = 3000;
    host.source = ManyWords(words);
}

int HiddenWords(const CloudDocument& doc) {
    int hidden = 0;
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i) hidden += doc.Words[i].Visible == 0;
    return hidden;
}

TEST(FitAllWords, ShrinksTheSizesUntilEveryWordIsPlaced) {
    for (int32_t pattern : {kPatternTight, kPatternRandom, kPatternTightMask}) {
        RecordingHost host{{330, 200}};
        Engine engine;
        Prepare(engine, host, pattern, 160);
        SeedRandom(engine.random, 4);
        CreateCloud(engine);
        const int words = engine.doc->Settings.CloudWordCount;
        ASSERT_GT(words, 100) << pattern;
        ASSERT_GE(HiddenWords(*engine.doc) * 10, words * 3) << pattern << ": too roomy a test";
        EXPECT_FALSE(host.status.contains("Font Scale")) << pattern;

        host.messages.clear();
        engine.doc->Settings.FitAllWords = 1;
        CreateCloud(engine);
        EXPECT_EQ(HiddenWords(*engine.doc), 0) << pattern;
        EXPECT_TRUE(host.messages.empty()) << pattern;
        EXPECT_TRUE(host.status.contains("    Font Scale: "))
            << pattern << ": " << host.status.toStdString();
        EXPECT_FALSE(host.status.contains("Font Scale: 100%")) << pattern;
    }
}

TEST(FitAllWords, StopsWhenTheTimeLimitRunsOutOnACanvasTooSmall) {
    RecordingHost host{{14, 9}};
    Engine engine;
    Prepare(engine, host, kPatternTight, 60);
    engine.doc->Settings.FitAllWords = 1;
    engine.doc->Settings.EdgeMargin = 2;
    engine.settings.MaxTime = 7;
    layout_test::SteppingClock clock(5000);
    engine.ticks = clock.ticks;
    CreateCloud(engine);
    EXPECT_GT(HiddenWords(*engine.doc), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, QString::fromLatin1(kSkipListTitle));
    // Out of time after the first smaller layout.
    EXPECT_TRUE(host.status.contains("Font Scale: 85%")) << host.status.toStdString();
    EXPECT_LT(clock.reads, 400);
}

TEST(FitAllWords, FullSizedCloudsAreLaidOutOnce) {
    RecordingHost host{{900, 700}};
    Engine engine;
    Prepare(engine, host, kPatternTight, 30);
    engine.doc->Settings.FitAllWords = 1;
    CreateCloud(engine);
    EXPECT_EQ(HiddenWords(*engine.doc), 0);
    EXPECT_FALSE(host.status.contains("Font Scale"));
}

std::vector<int32_t> Colours(const CloudDocument& doc) {
    std::vector<int32_t> colours;
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i)
        colours.push_back(doc.Words[i].DrawColor);
    return colours;
}

TEST(KeepColours, RandomColoursLastUntilTheNextCreate) {
    RecordingHost host{{500, 350}};
    Engine engine;
    Prepare(engine, host, kPatternRandom, 40);
    CloudDocument& doc = *engine.doc;
    doc.Settings.ColorScheme = kSchemeRandom;
    doc.Settings.KeepColours = 1;
    SeedRandom(engine.random, 21);
    CreateCloud(engine);
    const std::vector<int32_t> created = Colours(doc);
    ASSERT_GT(std::set<int32_t>(created.begin(), created.end()).size(), 10u);
    // A redraw, a drag of one word and a recolour of another keep every other colour.
    DrawCloud(engine);
    EXPECT_EQ(Colours(doc), created);
    ShiftWordBox(doc.Words[1], 3, 4);
    doc.Words[2].ManualColor = 0x123456;
    DrawCloud(engine);
    std::vector<int32_t> expected = created;
    expected[1] = 0x123456;
    EXPECT_EQ(Colours(doc), expected);
    doc.Words[2].ManualColor = kNoColor;
    // The next Create picks new ones.
    CreateCloud(engine);
    EXPECT_NE(Colours(doc), created);
    // Switched off, every draw picks again, as before.
    doc.Settings.KeepColours = 0;
    const std::vector<int32_t> before = Colours(doc);
    DrawCloud(engine);
    EXPECT_NE(Colours(doc), before);
}

TEST(KeepColours, OtherSchemesFollowTheirRulesAtEveryDraw) {
    RecordingHost host{{500, 350}};
    Engine engine;
    Prepare(engine, host, kPatternRandom, 40);
    CloudDocument& doc = *engine.doc;
    doc.Settings.KeepColours = 1;
    doc.Settings.ColorScheme = kSchemeCustomList;
    CreateCloud(engine);
    doc.Settings.CustomColors[9] = 0x0A0B0C;
    DrawCloud(engine);
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i)
        if (doc.Words[i].Visible == 1) {
            EXPECT_EQ(doc.Words[i].DrawColor,
                      SchemeColor(doc, engine.analysis, doc.Words[i], engine.random))
                << i;
        }
}

}  // namespace
