/*
 * Checks the text that lists the cloud settings, line by line after a reset, and the message box
 * that shows it. CloudSettingsText pads its strings to a fixed width and puts CR LF between lines;
 * SplitLines and Padded mirror that layout so that whole lines can be compared. The last test goes
 * through ShowCloudSettings and compares the box with the same text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/cloud_settings_display.h"
#include "document/new_cloud.h"
#include "platform/codepage.h"
#include "platform/text_codec.h"
#include "test_dialogs_support.h"

namespace {

using namespace dialogs_testing;

// A text ending in CR LF would yield an empty last line, and an empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find("\r\n", start);
        // On the last line at is npos; npos - start is still no less than what is left, and substr
        // stops at the end of the string.
        lines.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return lines;
        start = at + 2;
    }
}

// The text must not exceed 260 bytes, or the unsigned difference would wrap to a huge count.
// Cooper Black, 12 bytes long, gets 248 blanks.
std::string Padded(const std::string& text) {
    return text + std::string(260 - text.size(), ' ');
}

TEST(CloudSettingsDisplay, FortyLinesAfterReset) {
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/opt/tagwisp/");
    const std::string text = CloudSettingsText(doc->Settings);
    EXPECT_FALSE(text.ends_with("\r\n"));
    // A number brings its own sign position: a blank from zero up, a minus below. Hence Cloud Lock
    // has two blanks before 0 and Manual Color one before -1.
    const std::vector<std::string> expected = {
        "Background Image " + Padded("/opt/tagwisp/files/tagwisps.jpg"),
        "Allowed Character List:  " +
            Padded("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_"),
        "Mask Name:  " + Padded("/opt/tagwisp/masks/circle.bmp"),
        "Font Name:  " + Padded("Cooper Black"),
        "Lowest Allowed Frequency  1",
        "Hide Excluded Words  0",
        "Font Italic  0",
        "Font Bold  1",
        "ColorHi  0",
        "ColorLo  255",
        "ColorBG  16777215",
        "Min Word Width  2",
        "Max Word Count  99",
        "Rotation  0",
        "Show Frequency  0",
        "FontSize Min  8",
        "FontSize Max  48",
        "Max Freq  1",
        "Min Freq  1",
        "Use BG Image  1",
        "Max CWords  0",
        "GrayScale  0",
        "Theme Color  0",
        "Word Margin (Hor) 5",
        "Word Margin (Vert)  0",
        "Draw Boundary  0",
        "Color List  0",
        "Patterns  5",
        "Edge Margin  10",
        "Baseline  0",
        "Mask As BG Image  0",
        "Words in Source  0",
        "Unique Words in Source  0",
        "Visible Words  0",
        "MaskColor  16777215 255 255 255",
        "Fast Removal  0",
        "Fixed Font  0",
        "Fixed Font Size  18",
        "Cloud Lock  0",
        "Manual Color -1",
    };
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(CloudSettingsDisplay, MaskColorShowsItsThreeComponents) {
    struct Case {
        int32_t color;
        const char* line;
    };
    // The components are red, green and blue from the low byte up: 0x123456 gives 0x56 = 86, 0x34
    // = 52 and 0x12 = 18. With -1 all bits are set, so each is 255.
    const Case cases[] = {
        {0xFF0000, "MaskColor  16711680 0 0 255"},
        {0x00FF00, "MaskColor  65280 0 255 0"},
        {0x123456, "MaskColor  1193046 86 52 18"},
        {-1, "MaskColor -1 255 255 255"},
    };
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/");
    for (const Case& c : cases) {
        doc->Settings.MaskColor = c.color;
        // Index 34 is the thirty-fifth line, the one for MaskColor.
        EXPECT_EQ(SplitLines(CloudSettingsText(doc->Settings))[34], c.line) << c.color;
    }
}

TEST(CloudSettingsDisplay, ShownInTheReadoutBox) {
    DialogsFixtureEngine f;
    ScriptedBoxes boxes;
    // The name is stored with one byte, 0xE9, for the accented letter; the box has to show it as
    // that letter.
    StoreText(f.engine.doc->Settings.FontName, "Caf\xE9 Sans");
    ShowCloudSettings(f.engine, boxes.Handler());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Display Cloud Settings");
    EXPECT_EQ(boxes.shown[0].style, 64);  // OK, information icon
    EXPECT_EQ(boxes.shown[0].text, FromUtf8(CloudSettingsText(f.engine.doc->Settings)));
    EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8("Font Name:  Café Sans   ")));
}

}  // namespace
