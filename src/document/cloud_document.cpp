#include "document/cloud_document.h"

#include <algorithm>
#include <cstring>

#include "document/document_text.h"
#include "platform/trace.h"

const int32_t kDefaultCustomColors[10] = {0x0000CC, 0x0B94FB, 0x00FFFF, 0x00CC00, 0xC60003,
                                          0xFF0000, 0xA72C76, 0xBF98FF, 0x999999, 0x000000};

void StoreText(TextField& field, std::string_view text) {
    size_t n = std::min(text.size(), field.size());
    std::copy_n(text.begin(), n, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

std::string ReadText(const TextField& field) {
    size_t first = 0, last = field.size();
    while (first < last && field[first] == ' ') ++first;
    while (last > first && field[last - 1] == ' ') --last;
    return std::string(field.data() + first, last - first);
}

std::span<const std::byte, kCloudDocumentSize> DocumentBytes(const CloudDocument& doc) {
    return std::span<const std::byte, kCloudDocumentSize>(reinterpret_cast<const std::byte*>(&doc),
                                                          kCloudDocumentSize);
}

std::span<std::byte, kCloudDocumentSize> DocumentBytes(CloudDocument& doc) {
    return std::span<std::byte, kCloudDocumentSize>(reinterpret_cast<std::byte*>(&doc),
                                                    kCloudDocumentSize);
}

void ResetCloud(CloudDocument& doc, std::string_view programFolder) {
    TRACE_ENTRY();
    std::memset(&doc, 0, sizeof doc);
    for (WordEntry& w : doc.Words) {
        StoreText(w.Text, "");
        StoreText(w.Target, "");
    }
    CloudSettings& s = doc.Settings;
    const std::string folder(programFolder);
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
