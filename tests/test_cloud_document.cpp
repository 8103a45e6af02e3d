/*
 * Checks a freshly reset cloud document twice, first as raw bytes at fixed offsets and then as
 * named settings, and after that the padding rules of its text fields. The byte test guards the
 * layout that saved files depend on; the settings test guards the values a new cloud starts with.
 * Both begin from the same reset with a fixed program folder, so default paths can be compared
 * literally.
 */
#include <gtest/gtest.h>

#include <memory>

#include "document/cloud_document.h"
#include "document/new_cloud.h"

namespace {

// Allocates on the heap because the document, with all its word records, takes more than half a
// megabyte.
std::unique_ptr<CloudDocument> NewResetDocument() {
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/opt/tagwisp/");
    return doc;
}

// Returns the stored bytes with their padding, which ReadText would strip.
std::string FieldBytes(const TextField& f) { return std::string(f.begin(), f.end()); }

TEST(CloudDocument, ResetLeavesZeroOutsideTheFieldsWithDefaults) {
    auto doc = NewResetDocument();
    auto bytes = DocumentBytes(*doc);
    // Every text field of every record is 260 spaces; every other record byte is zero.
    for (int i = 0; i < kWordRecords; ++i) {
        // The records follow the settings block without a gap, so record 2 starts two entry sizes
        // past its end.
        size_t base = kCloudSettingsSize + size_t(i) * kWordEntrySize;
        for (size_t k = 0; k < kWordEntrySize; ++k) {
            // Each record begins with two text fields of 260 bytes, hence 520 bytes of spaces; the
            // numeric fields after them are zero.
            char expected = k < 520 ? ' ' : 0;
            ASSERT_EQ(static_cast<char>(bytes[base + k]), expected) << "record " << i << " byte " << k;
        }
    }
    // The reserved settings are zero.
    for (size_t k = 1704; k < 1708; ++k) EXPECT_EQ(static_cast<int>(bytes[k]), 0);
    // A new cloud counts letters of every language: 1 at 1712, the one default beyond them.
    const int letters[4] = {1, 0, 0, 0};
    // The 32-bit value 1 is stored low byte first: byte 1712 is 1, and bytes 1713 to 1715 are 0.
    for (size_t k = 1712; k < 1716; ++k) EXPECT_EQ(static_cast<int>(bytes[k]), letters[k - 1712]);
    for (size_t k = 1716; k < 1736; ++k) EXPECT_EQ(static_cast<int>(bytes[k]), 0);
    for (size_t k = 1776; k < 1780; ++k) EXPECT_EQ(static_cast<int>(bytes[k]), 0);
    EXPECT_EQ(FieldBytes(doc->Settings.ReservedText1), std::string(260, ' '));
    EXPECT_EQ(FieldBytes(doc->Settings.ReservedText2), std::string(260, ' '));
}

TEST(CloudDocument, ResetDefaults) {
    auto doc = NewResetDocument();
    const CloudSettings& s = doc->Settings;
    EXPECT_EQ(ReadText(s.BackgroundImage), "/opt/tagwisp/files/tagwisps.jpg");
    EXPECT_EQ(ReadText(s.AllowedCharacters), "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_");
    EXPECT_EQ(ReadText(s.FontName), "Cooper Black");
    EXPECT_EQ(ReadText(s.MaskName), "/opt/tagwisp/masks/circle.bmp");
    // Pairs each value with its name, so a failure in the shared loop below tells which setting
    // differs.
    struct Expect {
        const char* name;
        int32_t actual, expected;
    };
    const Expect table[] = {
        {"LowestAllowedFrequency", s.LowestAllowedFrequency, 1}, {"HideExcludedWords", s.HideExcludedWords, 0},
        {"FontItalic", s.FontItalic, 0}, {"FontBold", s.FontBold, 1}, {"ColorHi", s.ColorHi, 0},
        {"ColorLo", s.ColorLo, 0x0000FF}, {"ColorBG", s.ColorBG, 0xFFFFFF}, {"MinWordWidth", s.MinWordWidth, 2},
        {"MaxWordCount", s.MaxWordCount, 99}, {"AllowRotation", s.AllowRotation, 0},
        {"ShowFrequency", s.ShowFrequency, 0}, {"FontSizeMin", s.FontSizeMin, 8},
        {"FontSizeMax", s.FontSizeMax, 48}, {"MaxFreq", s.MaxFreq, 1}, {"MinFreq", s.MinFreq, 1},
        {"FreqRange", s.FreqRange, 0}, {"UseBGImage", s.UseBGImage, 1}, {"CloudWordCount", s.CloudWordCount, 0},
        {"GrayScale", s.GrayScale, 0}, {"ColorScheme", s.ColorScheme, 0}, {"WordMarginHor", s.WordMarginHor, 5},
        {"WordMarginVert", s.WordMarginVert, 0}, {"DrawBoundary", s.DrawBoundary, 0},
        {"ColorList", s.ColorList, 0}, {"Pattern", s.Pattern, 5}, {"EdgeMargin", s.EdgeMargin, 10},
        {"Baseline", s.Baseline, 0}, {"MaskAsBGImage", s.MaskAsBGImage, 0},
        {"WordsInSource", s.WordsInSource, 0}, {"UniqueWordsInSource", s.UniqueWordsInSource, 0},
        {"VisibleWords", s.VisibleWords, 0}, {"MaskColor", s.MaskColor, 0xFFFFFF},
        {"FastRemoval", s.FastRemoval, 0}, {"FixedFont", s.FixedFont, 0}, {"FixedFontSize", s.FixedFontSize, 18},
        {"SettingsManualColor", s.SettingsManualColor, -1}, {"CloudLock", s.CloudLock, 0},
    };
    for (const Expect& e : table) EXPECT_EQ(e.actual, e.expected) << e.name;
    const int32_t colors[10] = {0x0000CC, 0x0B94FB, 0x00FFFF, 0x00CC00, 0xC60003,
                                0xFF0000, 0xA72C76, 0xBF98FF, 0x999999, 0x000000};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.CustomColors[i], colors[i]) << i;
}

TEST(CloudDocument, TextFieldsPadCutAndTrim) {
    TextField f;
    // Text beyond 260 characters is cut without an error. A full field has no terminator, so
    // reading must stop at the field's length.
    StoreText(f, std::string(300, 'x'));
    EXPECT_EQ(ReadText(f), std::string(260, 'x'));

    StoreText(f, "  word  ");
    EXPECT_EQ(ReadText(f), "word");
    // Spaces are stripped on reading, not on storing: the two leading ones are still in the field,
    // and 6 characters plus 254 spaces fill the 260. Trailing spaces cannot be told from the
    // padding.
    EXPECT_EQ(FieldBytes(f), "  word" + std::string(254, ' '));

    StoreText(f, "\tword\t");  // only spaces are stripped
    EXPECT_EQ(ReadText(f), "\tword\t");

    // The field still holds the previous word, so storing an empty text must overwrite all 260
    // bytes with spaces.
    StoreText(f, "");
    EXPECT_EQ(FieldBytes(f), std::string(260, ' '));
    EXPECT_EQ(ReadText(f), "");
}

}  // namespace
