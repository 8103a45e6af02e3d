/*
 * Checks the palette table, the contrast arithmetic and the colours that SchemeColor gives to
 * words. The first tests tie each palette to its scheme value and its menu command, and try
 * ContrastRatio and ReadableOn alone. The fixture tests then set a scheme and a background in the
 * document and ask SchemeColor for words of chosen text and frequency. Palette lists hold 0xRRGGBB
 * while SchemeColor answers 0x00BBGGRR, so expected colours pass through Bgr first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "analysis/colour_scheme.h"
#include "analysis/palettes.h"
#include "document/new_cloud.h"
#include "platform/random.h"
#include "shell/command_table.h"

namespace {

// Swaps the outer bytes and keeps green in place: 0x440154 becomes 0x540144. Applying it twice
// gives the first value back.
int32_t Bgr(int32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

class PaletteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetCloud(*doc, "/p/");
        // These three values belong together: the range is MaxFreq - MinFreq + 1, here 10 - 1 + 1
        // = 10, and SchemeColor places a word's frequency on that scale.
        doc->Settings.MinFreq = 1;
        doc->Settings.MaxFreq = 10;
        doc->Settings.FreqRange = 10;
    }
    WordEntry Word(const char* text, int32_t frequency) const {
        WordEntry w{};
        StoreText(w.Text, text);
        w.Frequency = frequency;
        w.DrawColor = 0x123456;
        return w;
    }
    std::unique_ptr<CloudDocument> doc = std::make_unique<CloudDocument>();
    AnalysisState analysis;
    RandomSource random;
};

TEST(Palettes, EachSchemeValueFindsItsListAndItsMenuItem) {
    const auto palettes = Palettes();
    ASSERT_EQ(palettes.size(), size_t(kSchemeLast - kSchemeViridis + 1));
    for (size_t i = 0; i < palettes.size(); ++i) {
        // The reference matters: the address of p is compared with the pointer from
        // PaletteOfScheme, which matches only while Palettes() hands out a view of the lasting
        // table and not a copy.
        const Palette& p = palettes[i];
        EXPECT_EQ(p.scheme, kSchemeViridis + int32_t(i)) << p.name;
        EXPECT_EQ(PaletteOfScheme(p.scheme), &p) << p.name;
        EXPECT_GE(p.colours.size(), 8u) << p.name;
        // Menu commands run in step with the table, so a palette inserted in the middle shifts the
        // scheme values and the commands behind it together.
        const ChoiceSpec* choice = FindChoice(kCmdFirstPalette + int(i));
        ASSERT_NE(choice, nullptr) << p.name;
        EXPECT_EQ(choice->value, p.scheme) << p.name;
    }
    EXPECT_EQ(kCmdFirstPalette + int(palettes.size()) - 1, kCmdLastPalette);
    for (int32_t other :
         {int32_t{kSchemeGradient}, int32_t{kSchemeRandom}, int32_t{kSchemeSpectrum},
          int32_t{kSchemeCustomList}, kSchemeLast + 1, -1})
        EXPECT_EQ(PaletteOfScheme(other), nullptr) << other;
    // The published ends of two lists.
    EXPECT_EQ(PaletteOfScheme(kSchemeViridis)->colours.front(), 0x440154);
    EXPECT_EQ(PaletteOfScheme(kSchemeViridis)->colours.back(), 0xFDE725);
    EXPECT_EQ(PaletteOfScheme(kSchemeSet1)->colours.front(), 0xE41A1C);
}

TEST(Palettes, ContrastRatioFollowsRelativeLuminance) {
    // White has luminance 1 and black 0, which gives (1 + 0.05) / (0 + 0.05) = 21. The order of
    // the arguments does not matter, and a colour against itself gives 1.
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0xFFFFFF, 0x000000), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x336699, 0x336699), 1.0);
    // Pure green is far lighter than pure blue (0x00BBGGRR).
    EXPECT_GT(ContrastRatio(0x00FF00, 0x000000), ContrastRatio(0xFF0000, 0x000000));
    EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
}

TEST(Palettes, ReadableOnKeepsReadableColoursAndMendsTheOthers) {
    // The pairs include colours equal to their background, where the ratio is 1 and a change is
    // unavoidable. Middle greys leave less room than black or white: on 0x808080 white reaches
    // about 3.9 and black about 5.3.
    const int32_t backgrounds[] = {0xFFFFFF, 0x000000, 0x808080, 0x00FFFF, 0x7F0000, 0x5A5A5A};
    for (int32_t background : backgrounds)
        for (int32_t colour : {0xFFFFFF, 0x000000, 0x808080, 0x00FFFF, 0x10F0F0, 0x777777}) {
            const int32_t readable = ReadableOn(colour, background);
            EXPECT_GE(ContrastRatio(readable, background), kReadableContrast)
                << std::hex << colour << " on " << background;
            if (ContrastRatio(colour, background) >= kReadableContrast) {
                // A colour that already meets the limit must come back bit for bit, not merely as
                // another readable one.
                EXPECT_EQ(readable, colour);
            }
        }
}

TEST_F(PaletteTest, SequentialListsGiveTheFrequentWordsTheEndThatStandsOut) {
    struct Case {
        int32_t scheme;
        int32_t background;
        bool firstForFrequent;  // the list's first colour goes to the most frequent word
    };
    const Case cases[] = {
        {kSchemeViridis, 0xFFFFFF, true},   // dark purple on white
        {kSchemeViridis, 0x000000, false},  // yellow on black
        {kSchemeBlues, 0xFFFFFF, false},    // the lists of blues run light to dark
        {kSchemeBlues, 0x000000, true},
    };
    for (const Case& c : cases) {
        doc->Settings.ColorScheme = c.scheme;
        doc->Settings.ColorBG = c.background;
        const auto colours = PaletteOfScheme(c.scheme)->colours;
        // The end of the list that contrasts more with the background goes to the most frequent
        // word, so the same list is read from opposite ends on white and on black.
        const int32_t top = Bgr(c.firstForFrequent ? colours.front() : colours.back());
        const int32_t bottom = Bgr(c.firstForFrequent ? colours.back() : colours.front());
        EXPECT_EQ(SchemeColor(*doc, analysis, Word("most", 10), random), top) << c.scheme;
        EXPECT_NE(SchemeColor(*doc, analysis, Word("least", 1), random), top) << c.scheme;
        // Frequency 1 lies at (1 - 1 + 1) / 10 = 0.1 of the scale, close to the far end but not on
        // it, so neither end colour may appear.
        EXPECT_NE(SchemeColor(*doc, analysis, Word("least", 1), random), bottom) << c.scheme;
        doc->Settings.MinFreq = 2;  // (f - MinFreq + 1) is 0: the other end
        EXPECT_EQ(SchemeColor(*doc, analysis, Word("below", 1), random), bottom) << c.scheme;
        doc->Settings.MinFreq = 1;
    }
}

TEST_F(PaletteTest, QualitativeListsGiveAWordTheSameColourAtEveryDraw) {
    doc->Settings.ColorScheme = kSchemeDark2;
    const auto colours = PaletteOfScheme(kSchemeDark2)->colours;
    std::set<int32_t> seen;
    for (const char* text : {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta",
                             "iota", "kappa", "lambda", "mu"}) {
        const int32_t first = SchemeColor(*doc, analysis, Word(text, 3), random);
        // The frequency changes from 3 to 9 between the two calls while the text stays, so the
        // colour has to follow from the text and not from the count or a random draw.
        EXPECT_EQ(SchemeColor(*doc, analysis, Word(text, 9), random), first) << text;
        bool listed = false;
        for (int32_t rgb : colours) listed = listed || Bgr(rgb) == first;
        EXPECT_TRUE(listed) << text;
        seen.insert(first);
    }
    // Twelve words may share colours, but at least four different ones must turn up; a constant
    // answer would pass the checks above.
    EXPECT_GE(seen.size(), 4u);
}

TEST_F(PaletteTest, ReadableColoursKeepThreeToOneOnEveryBackground) {
    doc->Settings.ReadableColours = 1;
    // A fixed seed makes the random scheme draw the same colours in each run, so a failing
    // combination can be repeated.
    SeedRandom(random, 7);
    for (int32_t background : {0xFFFFFF, 0x000000, 0x808080, 0xE0F0FF, 0x202040}) {
        doc->Settings.ColorBG = background;
        for (int32_t scheme = kSchemeRandom; scheme <= kSchemeLast; ++scheme) {
            if (scheme == kSchemeSpectrum || scheme == kSchemeCustomList) continue;
            doc->Settings.ColorScheme = scheme;
            for (int32_t f = 1; f <= 10; ++f) {
                const int32_t colour = SchemeColor(*doc, analysis, Word("word", f), random);
                ASSERT_GE(ContrastRatio(colour, background), kReadableContrast)
                    << "scheme " << scheme << " frequency " << f << " on " << std::hex
                    << background;
            }
        }
    }
}

TEST_F(PaletteTest, WithoutReadableColoursTheRandomSchemeDrawsAsBefore) {
    doc->Settings.ColorScheme = kSchemeRandom;
    SeedRandom(random, 11);
    const int32_t drawn = SchemeColor(*doc, analysis, Word("word", 1), random);
    SeedRandom(random, 11);
    // Initialisers in one declaration run from left to right, so the draws come in the order red,
    // green, blue. Another order, or an extra draw inside SchemeColor, would break the match after
    // the same seed.
    const int64_t red = RandomInt(random, 0, 255), green = RandomInt(random, 0, 255),
                  blue = RandomInt(random, 0, 255);
    EXPECT_EQ(drawn, int32_t(red + 256 * green + 65536 * blue));
    // Readable random colours still spread over many colours.
    doc->Settings.ReadableColours = 1;
    std::set<int32_t> colours;
    for (int k = 0; k < 50; ++k)
        colours.insert(SchemeColor(*doc, analysis, Word("word", 1), random));
    // Fifty draws may repeat a colour up to four times. Mending unreadable colours by turning them
    // all into black or white would leave far fewer.
    EXPECT_GT(colours.size(), 45u);
}

}  // namespace
