#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>
#include <vector>

#include "analysis/colour_scheme.h"
#include "analysis/palettes.h"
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
        // Writes k in base 26 with the lowest digit first, so every k gives another word: 0 gives
        // "wo", 1 gives "wob", 26 gives "woab".
        for (int n = k; n > 0; n /= 26) word += QChar('a' + n % 26);
        // The repeats fall by one every ten words and never reach zero. With 160 words the first
        // is written 17 times and the last once.
        for (int r = 0; r <= (distinct - k) / 10; ++r) text += word + QStringLiteral(" ");
    }
    return text;
}

void Prepare(Engine& engine, RecordingHost& host, int32_t pattern, int words) {
    // The engine keeps only a pointer, so the host has to outlive every call on the engine.
    engine.host = &host;
    CloudDocument& doc = *engine.doc;
    // The reset goes before the settings below, which are laid over what it leaves. A test changes
    // its options after Prepare for the same reason.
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
    // A busy machine must not end the layouts early; the time limit has a test of its own.
    engine.settings.LimitTime = 0;
    host.source = ManyWords(words);
}

// Word records are numbered from 1 to CloudWordCount; record 0 is not a word and is not counted.
int HiddenWords(const CloudDocument& doc) {
    int hidden = 0;
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i) hidden += doc.Words[i].Visible == 0;
    return hidden;
}

TEST(FitAllWords, ShrinksTheSizesUntilEveryWordIsPlaced) {
    // Every pattern gets a new host and engine, so no sizes or status text pass from one pattern
    // to the next.
    for (int32_t pattern : {kPatternTight, kPatternRandom, kPatternTightMask}) {
        RecordingHost host{{330, 200}};
        Engine engine;
        Prepare(engine, host, pattern, 160);
        SeedRandom(engine.random, 4);
        CreateCloud(engine);
        const int words = engine.doc->Settings.CloudWordCount;
        ASSERT_GT(words, 100) << pattern;
        // At least 30 % of the words must be left out at full size, or the second run would have
        // nothing to prove. With 150 words that means 45 or more hidden.
        ASSERT_GE(HiddenWords(*engine.doc) * 10, words * 3) << pattern << ": too roomy a test";
        EXPECT_FALSE(host.status.contains("Font Scale")) << pattern;

        // Emptied so that the check for no messages below speaks of the second run alone.
        host.messages.clear();
        engine.doc->Settings.FitAllWords = 1;
        CreateCloud(engine);
        EXPECT_EQ(HiddenWords(*engine.doc), 0) << pattern;
        EXPECT_TRUE(host.messages.empty()) << pattern;
        EXPECT_TRUE(host.status.contains("    Font Scale: "))
            << pattern << ": " << host.status.toStdString();
        // A scale of 100 % would mean that the words were placed without shrinking, although the
        // first run showed that they do not fit at full size.
        EXPECT_FALSE(host.status.contains("Font Scale: 100%")) << pattern;
    }
}

TEST(FitAllWords, StopsWhenTheTimeLimitRunsOutOnACanvasTooSmall) {
    RecordingHost host{{14, 9}};
    Engine engine;
    Prepare(engine, host, kPatternTight, 60);
    engine.doc->Settings.FitAllWords = 1;
    engine.doc->Settings.EdgeMargin = 2;
    engine.settings.LimitTime = 1;
    engine.settings.MaxTime = 7;
    // Each read moves the time on by 5000 ms, so the limit is reached after a few reads and
    // without any real waiting.
    layout_test::SteppingClock clock(5000);
    // The copied function still points to the local clock. Its reads are therefore counted there,
    // and the clock must live until CreateCloud returns.
    engine.ticks = clock.ticks;
    CreateCloud(engine);
    EXPECT_GT(HiddenWords(*engine.doc), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, QString::fromLatin1(kSkipListTitle));
    // Out of time after the first smaller layout.
    EXPECT_TRUE(host.status.contains("Font Scale: 85%")) << host.status.toStdString();
    // A bound on the reads shows that the run ended soon after the limit instead of trying ever
    // smaller sizes.
    EXPECT_LT(clock.reads, 400);
}

// Fill Canvas runs a trial and a layout, Fit All Words a loop of them: the
// time limit counts from the first, so the clock read by every layout of
// the Create never runs past MaxTime by more than the read that ends it.
TEST(FitAllWords, OneTimeLimitBoundsEveryLayoutOfACreate) {
    struct Case {
        const char* name;
        int32_t pattern;
        QSize canvas;
        int words;
        int32_t fill, fit;
        int64_t stepMs;  // per read: a layout reads once a word
    };
    const Case cases[] = {
        {"fill", kPatternTight, {590, 280}, 99, 1, 0, 20},         // the trial runs out
        {"fill, large", kPatternTight, {1200, 800}, 99, 1, 0, 7},  // the layout after it
        {"fill, mask", kPatternTightMask, {600, 400}, 99, 1, 0, 7},  // the second layout
        {"fit", kPatternTight, {330, 200}, 160, 0, 1, 4},  // no layout alone runs out
    };
    for (const Case& c : cases) {
        RecordingHost host{c.canvas};
        Engine engine;
        Prepare(engine, host, c.pattern, c.words);
        engine.doc->Settings.FillCanvas = c.fill;
        engine.doc->Settings.FitAllWords = c.fit;
        engine.settings.LimitTime = 1;
        engine.settings.MaxTime = 1;
        layout_test::SteppingClock clock(c.stepMs);
        engine.ticks = clock.ticks;
        CreateCloud(engine);
        // The read that starts the clock, those up to 1 s and the one past it,
        // the next layout's first word, and the loop's two last looks.
        EXPECT_LE(clock.reads, 1000 / c.stepMs + 5) << c.name;
        EXPECT_TRUE(engine.placement.PlacementTimedOut) << c.name;
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Ran out of time.")))
            << c.name << ": " << host.messages[0].text.toStdString();
    }
}

// The counterpart of the shrinking test: with room for all 30 words the option must leave no trace
// in the status line.
TEST(FitAllWords, FullSizedCloudsAreLaidOutOnce) {
    RecordingHost host{{900, 700}};
    Engine engine;
    Prepare(engine, host, kPatternTight, 30);
    engine.doc->Settings.FitAllWords = 1;
    CreateCloud(engine);
    EXPECT_EQ(HiddenWords(*engine.doc), 0);
    EXPECT_FALSE(host.status.contains("Font Scale"));
}

// The share of the canvas picture that is not the background colour.
double InkShare(const Engine& engine) {
    const QImage& picture = engine.render.CanvasPicture;
    // The comparison is exact, so the blended pixels at the edges of letters count as ink and a
    // pure white word would not.
    const QRgb background = qRgb(255, 255, 255);
    int64_t inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) inked += picture.pixel(x, y) != background;
    // The product is taken in double. The picture must not be empty, as that would divide zero by
    // zero.
    return double(inked) / (double(picture.width()) * picture.height());
}

TEST(FillCanvas, SizesTheWordsToCoverTheShareAskedForWithEveryWordPlaced) {
    struct Case {
        QSize canvas;
        int32_t pattern;
        int32_t share;
    };
    const Case cases[] = {
        {{590, 280}, kPatternTight, 30},
        {{800, 500}, kPatternTight, 0},  // the default, 50 %
        {{600, 400}, kPatternRandom, 15},
        {{600, 400}, kPatternTightMask, 20},
    };
    for (const Case& c : cases) {
        RecordingHost host{c.canvas};
        Engine engine;
        Prepare(engine, host, c.pattern, 99);
        SeedRandom(engine.random, 3);
        CreateCloud(engine);
        const int32_t largest = engine.doc->Words[1].FontSize;

        host.messages.clear();
        engine.doc->Settings.FillCanvas = 1;
        engine.doc->Settings.FillShare = c.share;
        CreateCloud(engine);
        const double target = FillSharePercent(engine.doc->Settings) / 100.0;
        const double filled = InkShare(engine);
        EXPECT_EQ(HiddenWords(*engine.doc), 0) << c.pattern;
        EXPECT_TRUE(host.messages.empty()) << c.pattern;
        // Close to the share asked for; never far above it (words left
        // out would make it smaller, and the sizes shrink to place them).
        EXPECT_LT(filled, target + 0.03) << c.pattern;
        EXPECT_GT(filled, std::min(target - 0.03, 0.38)) << c.pattern;
        EXPECT_NE(engine.doc->Words[1].FontSize, largest) << c.pattern;
        EXPECT_TRUE(host.status.contains("    Font Scale: ")) << host.status.toStdString();
        // The tries reported are this Create's (its trial's and layouts'), not
        // the last one's too: the same cloud again reports the same.
        if (c.pattern != kPatternRandom) {
            const QString status = host.status;
            CreateCloud(engine);
            EXPECT_EQ(host.status.toStdString(), status.toStdString()) << c.pattern;
        }
    }
}

TEST(FillCanvas, KeepsTheRatioOfTheSizesAndLeavesRowPatternsAlone) {
    RecordingHost host{{700, 400}};
    Engine engine;
    Prepare(engine, host, kPatternHorizontalFrequency, 40);
    CreateCloud(engine);
    std::vector<int32_t> sized;
    for (int i = 1; i <= engine.doc->Settings.CloudWordCount; ++i)
        sized.push_back(engine.doc->Words[i].FontSize);
    engine.doc->Settings.FillCanvas = 1;
    CreateCloud(engine);
    for (int i = 1; i <= engine.doc->Settings.CloudWordCount; ++i)
        EXPECT_EQ(engine.doc->Words[i].FontSize, sized[size_t(i - 1)]) << i;

    // One scale for every size; a word that fits nowhere at its size shrinks
    // alone, and no later word comes out larger than it.
    engine.doc->Settings.Pattern = kPatternTight;
    CreateCloud(engine);
    const qsizetype at = host.status.indexOf(QStringLiteral("Font Scale: "));
    ASSERT_GE(at, 0) << host.status.toStdString();
    const double scale = host.status.mid(at + 12).chopped(1).toDouble() / 100;
    EXPECT_GT(scale, 1.2);
    for (int i = 1; i <= engine.doc->Settings.CloudWordCount; ++i) {
        const double scaled = sized[size_t(i - 1)] * scale;
        const int32_t size = engine.doc->Words[i].FontSize;
        EXPECT_LE(size, scaled + 1.0) << i;
        if (i > 1) {
            EXPECT_LE(size, engine.doc->Words[i - 1].FontSize) << i;
        }
        // The largest words, laid out first, fit at the scale.
        if (i <= 3) {
            EXPECT_NEAR(size, scaled, 1.0) << i;
        }
    }
}

TEST(FillCanvas, TheShareStaysWithinItsBounds) {
    // Pairs of stored value and share in use. Only 0 selects the default; other values are held
    // between 5 and 90, so -3 gives 5 and not 50.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 50}, {1, 5}, {5, 5}, {40, 40}, {90, 90}, {95, 90}, {-3, 5}, {INT32_MAX, 90},
    };
    CloudSettings s{};
    for (auto [stored, share] : cases) {
        s.FillShare = stored;
        EXPECT_EQ(FillSharePercent(s), share) << stored;
    }
}

TEST(ReadableColours, KeepTheirContrastAgainstTheBackgroundPictureUnderTheWord) {
    for (int32_t scheme : {int32_t{kSchemeBlues}, int32_t{kSchemeRandom}}) {
        RecordingHost host{{500, 350}};
        Engine engine;
        Prepare(engine, host, kPatternTight, 40);
        CloudDocument& doc = *engine.doc;
        doc.Settings.ColorScheme = scheme;  // Blues: its dark end goes to the white ColorBG
        doc.Settings.ReadableColours = 1;
        // Prepare switches the picture off, so this has to follow it.
        doc.Settings.UseBGImage = 1;
        QImage night(64, 64, QImage::Format_RGB32);
        night.fill(qRgb(10, 10, 30));
        engine.render.BackgroundBitmap = night;
        engine.render.BackgroundWidth = engine.render.BackgroundHeight = 64;
        SeedRandom(engine.random, 8);
        CreateCloud(engine);
        int drawn = 0;
        for (int i = 1; i <= doc.Settings.CloudWordCount; ++i) {
            const WordEntry& w = doc.Words[i];
            // Words that found no place are passed over, and the count of the others makes sure
            // that the contrast was really checked on more than 20.
            if (w.Visible == 0) continue;
            ++drawn;
            // Colours are stored as 0x00BBGGRR, so the picture's red 10, green 10, blue 30 is
            // written 0x1E0A0A.
            EXPECT_GE(ContrastRatio(w.DrawColor, 0x1E0A0A), kReadableContrast)
                << scheme << " word " << i << std::hex << " colour " << w.DrawColor;
        }
        EXPECT_GT(drawn, 20) << scheme;
    }
}

// Entry i - 1 is the colour of record i, hidden words included.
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
    // More than ten different colours are needed first: if all were alike, an unchanged list would
    // prove nothing.
    ASSERT_GT(std::set<int32_t>(created.begin(), created.end()).size(), 10u);
    // A redraw, a drag of one word and a recolour of another keep every other colour.
    DrawCloud(engine);
    EXPECT_EQ(Colours(doc), created);
    ShiftWordBox(doc.Words[1], 3, 4);
    doc.Words[2].ManualColor = 0x123456;
    DrawCloud(engine);
    std::vector<int32_t> expected = created;
    // Index 1 is word 2, the one recoloured by hand. The moved word 1 must keep its colour.
    expected[1] = 0x123456;
    EXPECT_EQ(Colours(doc), expected);
    // Word 2 returns to its scheme colour, because a leftover manual colour could by itself make
    // the next list differ.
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
    // The list changes after the Create, with KeepColours on. A colour held from the Create would
    // now be out of date for any word that uses this entry.
    doc.Settings.CustomColors[9] = 0x0A0B0C;
    DrawCloud(engine);
    for (int i = 1; i <= doc.Settings.CloudWordCount; ++i)
        if (doc.Words[i].Visible == 1) {
            // The expected colour is worked out afresh from the changed settings instead of being
            // compared with an earlier draw.
            EXPECT_EQ(doc.Words[i].DrawColor,
                      SchemeColor(doc, engine.analysis, doc.Words[i], engine.random))
                << i;
        }
}

}  // namespace
