/*
 * Builds a fixed text report of a cloud's settings and shows it in a message box. A table pairs
 * each label with a function that turns one setting into text. One loop walks the table from top
 * to bottom and joins the results, so table order is output order. The text is built as UTF-8 and
 * converted to a QString just before the box opens.
 */
#include "dialogs/cloud_settings_display.h"

#include <cstdint>

#include "dialogs/dialog_box.h"
#include "pipeline/engine.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

// All 260 bytes of the field, its padding included, as UTF-8.
std::string Whole(const CloudSettings& s, const TextField& field) {
    // The explicit length keeps the view from stopping at the first zero byte. TextEncoding
    // decides how those bytes are read: as UTF-8, or through the code page otherwise.
    const std::string_view raw(field.data(), field.size());
    return s.TextEncoding == kUtf8Text ? ValidUtf8(raw) : CodePageToUtf8(raw);
}

// The whole colour value, then its red, green and blue bytes.
std::string ColorWithComponents(int32_t color) {
    // Unsigned, so the shifts bring in zero bits even for a negative colour. For example,
    // 0x00FF8040 gives 16744512, then 64, 128 and 255.
    const uint32_t c = static_cast<uint32_t>(color);
    return NumberText(color) + NumberText(c & 0xFF) + NumberText((c >> 8) & 0xFF) +
           NumberText((c >> 16) & 0xFF);
}

// The value is a plain function pointer, so a table entry can use only lambdas without captures;
// the settings reach it as the argument.
struct Line {
    const char* label;
    std::string (*value)(const CloudSettings&);
};

#define TEXT_FIELD(name) [](const CloudSettings& s) { return Whole(s, s.name); }
#define NUMBER(name) [](const CloudSettings& s) { return NumberText(s.name); }

// Labels are output text, uneven blanks and colons included. Changing or reordering an entry
// changes the report.
const Line kLines[] = {
    {"Background Image ", TEXT_FIELD(BackgroundImage)},
    {"Allowed Character List:  ", TEXT_FIELD(AllowedCharacters)},
    {"Mask Name:  ", TEXT_FIELD(MaskName)},
    {"Font Name:  ", TEXT_FIELD(FontName)},
    {"Lowest Allowed Frequency ", NUMBER(LowestAllowedFrequency)},
    {"Hide Excluded Words ", NUMBER(HideExcludedWords)},
    {"Font Italic ", NUMBER(FontItalic)},
    {"Font Bold ", NUMBER(FontBold)},
    {"ColorHi ", NUMBER(ColorHi)},
    {"ColorLo ", NUMBER(ColorLo)},
    {"ColorBG ", NUMBER(ColorBG)},
    {"Min Word Width ", NUMBER(MinWordWidth)},
    {"Max Word Count ", NUMBER(MaxWordCount)},
    {"Rotation ", NUMBER(AllowRotation)},
    {"Show Frequency ", NUMBER(ShowFrequency)},
    {"FontSize Min ", NUMBER(FontSizeMin)},
    {"FontSize Max ", NUMBER(FontSizeMax)},
    {"Max Freq ", NUMBER(MaxFreq)},
    {"Min Freq ", NUMBER(MinFreq)},
    {"Use BG Image ", NUMBER(UseBGImage)},
    {"Max CWords ", NUMBER(CloudWordCount)},
    {"GrayScale ", NUMBER(GrayScale)},
    {"Theme Color ", NUMBER(ColorScheme)},
    {"Word Margin (Hor)", NUMBER(WordMarginHor)},
    {"Word Margin (Vert) ", NUMBER(WordMarginVert)},
    {"Draw Boundary ", NUMBER(DrawBoundary)},
    {"Color List ", NUMBER(ColorList)},
    {"Patterns ", NUMBER(Pattern)},
    {"Edge Margin ", NUMBER(EdgeMargin)},
    {"Baseline ", NUMBER(Baseline)},
    {"Mask As BG Image ", NUMBER(MaskAsBGImage)},
    {"Words in Source ", NUMBER(WordsInSource)},
    {"Unique Words in Source ", NUMBER(UniqueWordsInSource)},
    {"Visible Words ", NUMBER(VisibleWords)},
    {"MaskColor ", [](const CloudSettings& s) { return ColorWithComponents(s.MaskColor); }},
    {"Fast Removal ", NUMBER(FastRemoval)},
    {"Fixed Font ", NUMBER(FixedFont)},
    {"Fixed Font Size ", NUMBER(FixedFontSize)},
    {"Cloud Lock ", NUMBER(CloudLock)},
    {"Manual Color ", NUMBER(SettingsManualColor)},
};

#undef TEXT_FIELD
#undef NUMBER

}  // namespace

std::string CloudSettingsText(const CloudSettings& settings) {
    TRACE_ENTRY();
    std::string text;
    for (const Line& line : kLines) {
        // The break goes in front of every line but the first, which leaves none after the last.
        if (!text.empty()) text += "\r\n";
        text += line.label + line.value(settings);
    }
    return text;
}

void ShowCloudSettings(Engine& engine, const DialogBoxHandler& box) {
    TRACE_ENTRY();
    ShowDialogBox(box, FromUtf8(CloudSettingsText(engine.doc->Settings)), kDialogBoxReadout,
                  "Display Cloud Settings");
}
