/*
 * Checks the two steps of colouring a word: filling the gradient table from two end colours, and
 * choosing an entry by the word's frequency. Colours keep red in the low byte, then green, then
 * blue, so 0x0000FF is red. The tests of the choice fill the tables with marker numbers instead of
 * colours, so a wrong result shows which index was taken.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "analysis/colour_scheme.h"
#include "document/new_cloud.h"
#include "platform/random.h"

namespace {

TEST(Gradient, DefaultRedToBlack) {
    AnalysisState a;
    BuildGradient(a, 0x0000FF, 0x000000);
    // The index is a percentage of the way to the second colour. At 10 an exact tenth would leave
    // 255 * 0.9 = 229.5, a tie that goes to the even 230 (0xE6); the slightly larger t falls below
    // the tie and gives 229 (0xE5).
    struct {
        int index;
        int32_t colour;
    } const cases[] = {
        {0, 0x0000FF},
        {50, 0x000080},  // 127.5 rounds to the even 128
        {10, 0x0000E5},  // t is the single-precision 0.1, a hair above a tenth
        {100, 0x000000},
    };
    for (auto c : cases) EXPECT_EQ(a.GradientTable[c.index], c.colour) << c.index;
}

TEST(Gradient, ChannelsMoveIndependentlyAndIgnoreTheTopByte) {
    AnalysisState a;
    // Red falls from 0x30 to 0x10, blue rises from 0x10 to 0x30 and green stays at 0x20, so all
    // three meet at 0x20 halfway. The set top byte must not leak into any entry.
    BuildGradient(a, int32_t(0xFF000000u | 0x102030), 0x302010);
    EXPECT_EQ(a.GradientTable[0], 0x102030);
    EXPECT_EQ(a.GradientTable[100], 0x302010);
    EXPECT_EQ(a.GradientTable[50], 0x202020);
    for (int32_t c : a.GradientTable) EXPECT_EQ(c & ~0xFFFFFF, 0);
}

TEST(Gradient, SpectrumSchemeUsesVioletToRed) {
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/p/");
    AnalysisState a;
    doc->Settings.ColorScheme = kSchemeSpectrum;
    BuildGradientForScheme(a, *doc);
    EXPECT_EQ(a.GradientTable[0], 0xEE82EE);
    EXPECT_EQ(a.GradientTable[100], 0x0000FF);
    doc->Settings.ColorScheme = kSchemeCustomList;
    // The same state is filled again, so this also shows that the spectrum's entries are
    // overwritten when the scheme changes.
    BuildGradientForScheme(a, *doc);
    EXPECT_EQ(a.GradientTable[0], doc->Settings.ColorLo);
}

class SchemeColorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        doc = std::make_unique<CloudDocument>();
        ResetCloud(*doc, "/p/");
        // Gradient entries start at 1000 and custom ones at 2000, so a result names its table as
        // well as its index.
        for (int i = 0; i <= 100; ++i)
            analysis.GradientTable[i] = 1000 + i;  // colour tells the index
        for (int i = 0; i < 10; ++i) doc->Settings.CustomColors[i] = 2000 + i;
    }
    std::unique_ptr<CloudDocument> doc;
    AnalysisState analysis;
};

TEST_F(SchemeColorTest, IndexIntoTheTables) {
    RandomSource random;
    struct Case {
        int32_t scheme, minFreq, freqRange, maxFreq, frequency, colour;
    };
    // With MinFreq 1 the gradient index is frequency * 100 / FreqRange; the spectrum divides by
    // MaxFreq instead, and the custom list takes frequency * 10 / MaxFreq. Ties go to the even
    // number: 19 * 10 / 20 = 9.5 becomes 10, then is limited to 9. Over zero, a positive frequency
    // gives the last index and zero gives the first.
    const Case cases[] = {
        {kSchemeGradient, 1, 20, 20, 1, 1005},
        {kSchemeGradient, 1, 8, 8, 1, 1012},  // 12.5 rounds to 12
        {kSchemeGradient, 1, 20, 20, 20, 1100},
        {kSchemeSpectrum, 1, 20, 20, 1, 1005},
        {kSchemeSpectrum, 1, 40, 40, 1, 1002},    // 2.5 rounds to 2
        {kSchemeCustomList, 1, 20, 20, 1, 2000},  // 0.5 rounds to 0
        {kSchemeCustomList, 1, 20, 20, 3, 2002},  // 1.5 rounds to 2
        {kSchemeCustomList, 1, 20, 20, 19, 2009},
        {kSchemeCustomList, 1, 20, 20, 20, 2009},  // 10 is limited to 9
        // Values a cloud file can hold: every index stays inside its table.
        {kSchemeGradient, 1, 0, 0, 5, 1100},
        {kSchemeGradient, 1, 0, 0, 0, 1000},
        {kSchemeGradient, 1, 10, 10, -7, 1000},
        {kSchemeGradient, INT_MIN, 1, 1, INT_MAX, 1100},
        {kSchemeGradient, 1, -5, 1, 3, 1000},
        {kSchemeSpectrum, 1, 1, 0, 3, 1100},
        {kSchemeSpectrum, 1, 1, -4, 3, 1000},
        {kSchemeSpectrum, 1, 1, INT_MIN, INT_MIN, 1100},
        {kSchemeCustomList, 1, 1, 0, 0, 2000},
        {kSchemeCustomList, 1, 1, 0, 9, 2009},
        {kSchemeCustomList, 1, 1, 5, INT_MIN, 2000},
    };
    for (const Case& c : cases) {
        // Every case sets all four settings, so none depends on the case before it.
        doc->Settings.ColorScheme = c.scheme;
        doc->Settings.MinFreq = c.minFreq;
        doc->Settings.FreqRange = c.freqRange;
        doc->Settings.MaxFreq = c.maxFreq;
        WordEntry w{};
        w.Frequency = c.frequency;
        EXPECT_EQ(SchemeColor(*doc, analysis, w, random), c.colour)
            << "scheme " << c.scheme << " range " << c.freqRange << " max " << c.maxFreq << " f "
            << c.frequency;
    }
}

TEST_F(SchemeColorTest, RandomDrawsRedGreenBlueInThatOrder) {
    RandomSource random;
    doc->Settings.ColorScheme = kSchemeRandom;
    WordEntry w{};
    SeedRandom(random, 42);
    int32_t colour = SchemeColor(*doc, analysis, w, random);
    // The same seed replays the three draws made inside SchemeColor.
    SeedRandom(random, 42);
    // Declarators in one declaration are evaluated from left to right, which fixes the order of
    // the draws; function arguments would not.
    int64_t red = RandomInt(random, 0, 255), green = RandomInt(random, 0, 255),
            blue = RandomInt(random, 0, 255);
    EXPECT_EQ(colour, red + 256 * green + 65536 * blue);
    EXPECT_NE(SchemeColor(*doc, analysis, w, random), colour);  // drawn anew each time
}

TEST_F(SchemeColorTest, UnknownSchemeKeepsTheLastDrawColour) {
    RandomSource random;
    WordEntry w{};
    // This value is in neither table, so it can only come from the word itself.
    w.DrawColor = 0x123456;
    for (int32_t scheme : {kSchemeLast + 1, -1, INT_MAX, INT_MIN}) {
        doc->Settings.ColorScheme = scheme;
        EXPECT_EQ(SchemeColor(*doc, analysis, w, random), 0x123456) << scheme;
    }
}

}  // namespace
