/*
 * Turns a document into an empty cloud with default settings. It clears the whole structure first
 * and then fills in the text fields and the settings that start at something definite, so nothing
 * of the previous cloud survives.
 */
#include "document/new_cloud.h"

#include <cstring>
#include <iterator>
#include <string>

#include "document/document_text.h"
#include "platform/trace.h"

void ResetCloud(CloudDocument& doc, std::string_view programFolder) {
    TRACE_ENTRY();
    // Also sets TextEncoding to 0, the code page, which SetFieldText reads below.
    std::memset(&doc, 0, sizeof doc);
    for (WordEntry& w : doc.Words) {
        // Zero bytes would not count as blank: RawField trims trailing spaces only.
        StoreText(w.Text, "");
        StoreText(w.Target, "");
    }
    CloudSettings& s = doc.Settings;
    const std::string folder(programFolder);
    // The folder may hold characters outside the code page, in which case this call switches the
    // document to UTF-8. The plain ASCII defaults can go through StoreText, being valid in both
    // encodings.
    SetFieldText(doc, s.BackgroundImage, folder + "files/tagwisps.jpg");
    StoreText(s.AllowedCharacters, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_");
    StoreText(s.FontName, "Cooper Black");
    SetFieldText(doc, s.MaskName, folder + "masks/circle.bmp");
    StoreText(s.ReservedText1, "");
    StoreText(s.ReservedText2, "");
    s.LowestAllowedFrequency = 1;
    s.HideExcludedWords = 0;
    s.FontItalic = 0;
    s.FontBold = 1;
    s.ColorHi = 0x000000;
    // Colours are 0x00BBGGRR, so this is red.
    s.ColorLo = 0x0000FF;
    s.ColorBG = 0xFFFFFF;
    s.MinWordWidth = 2;
    s.MaxWordCount = 99;
    s.AllowRotation = 0;
    s.ShowFrequency = 0;
    s.FontSizeMin = 8;
    s.FontSizeMax = 48;
    s.MaxFreq = 1;
    s.MinFreq = 1;
    s.UseBGImage = 1;
    s.GrayScale = 0;
    s.ColorScheme = kSchemeGradient;
    s.WordMarginHor = 5;
    s.WordMarginVert = 0;
    s.DrawBoundary = 0;
    s.Pattern = kPatternRandom;
    s.EdgeMargin = 10;
    s.MaskAsBGImage = 0;
    s.MaskColor = 0xFFFFFF;
    s.FastRemoval = 0;
    s.FixedFont = 0;
    s.FixedFontSize = 18;
    s.SettingsManualColor = kNoColor;
    s.CloudLock = 0;
    s.LettersOfEveryLanguage = 1;
    std::copy(std::begin(kDefaultCustomColors), std::end(kDefaultCustomColors), s.CustomColors);
}
