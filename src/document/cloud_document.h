#pragma once
// The one cloud: a settings block followed by the word table, laid out exactly
// as cloud files store it (little-endian 32-bit integers, 260-byte text fields
// padded with spaces, no terminating zero).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

constexpr int kTextFieldSize = 260;
constexpr int kWordRecords = 1001;  // index 0..1000; record 0 is never part of a cloud
constexpr int kMaxCloudWords = 1000;

using TextField = std::array<char, kTextFieldSize>;

// The raw bytes of a field, in whatever encoding the document uses. Code
// outside the document folder reads and writes fields through
// document/document_text.h, which knows the encoding.
// Copies at most 260 bytes and fills the rest with spaces.
void StoreText(TextField& field, std::string_view text);
// The field without leading and trailing spaces (spaces only).
std::string ReadText(const TextField& field);

struct CloudSettings {
    TextField BackgroundImage;
    TextField AllowedCharacters;
    TextField FontName;
    TextField MaskName;
    TextField ReservedText1;
    TextField ReservedText2;
    int32_t LowestAllowedFrequency;
    int32_t HideExcludedWords;
    int32_t FontItalic;
    int32_t FontBold;
    int32_t ColorHi;
    int32_t ColorLo;
    int32_t ColorBG;
    int32_t MinWordWidth;
    int32_t MaxWordCount;
    int32_t AllowRotation;
    int32_t ShowFrequency;
    int32_t FontSizeMin;
    int32_t FontSizeMax;
    int32_t MaxFreq;
    int32_t MinFreq;
    int32_t FreqRange;
    int32_t UseBGImage;
    int32_t CloudWordCount;
    int32_t GrayScale;
    int32_t ColorScheme;
    int32_t WordMarginHor;
    int32_t WordMarginVert;
    int32_t DrawBoundary;
    int32_t ColorList;
    int32_t Pattern;
    int32_t EdgeMargin;
    int32_t Baseline;
    int32_t MaskAsBGImage;
    int32_t WordsInSource;
    int32_t UniqueWordsInSource;
    int32_t VisibleWords;
    int32_t MaskColor;
    int32_t FastRemoval;
    int32_t FixedFont;
    int32_t FixedFontSize;
    int32_t SettingsManualColor;
    int32_t TextEncoding;  // kCodePageText or kUtf8Text: how every text field is stored
    int32_t CloudLock;
    int32_t LettersOfEveryLanguage;  // 1: every Unicode letter and mark is a word character
    int32_t WordForms;               // bit 0: merge plurals, bit 1: phrases
    int32_t FitAllWords;      // 1: patterns 5 to 8 shrink every size until all words are placed
    int32_t FillCanvas;       // 1: patterns 5 to 8 size words to cover FillShare of the canvas
    int32_t FillShare;        // the ink share Fill Canvas aims at, in percent; 0: 50
    int32_t ReadableColours;  // 1: random and palette colours keep 3:1 against the background
    int32_t CustomColors[10];
    int32_t KeepColours;  // 1: the Random scheme picks colours at Create only
};

struct WordEntry {
    TextField Text;
    TextField Target;
    int32_t Frequency;
    int32_t DrawColor;
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
    int32_t FontSize;
    int32_t Rotation;  // 5 reads upward, 6 reads downward, anything else horizontal
    int32_t Visible;
    int32_t Descent;
    int32_t ManualColor;  // -1: colour from the scheme
    int32_t Reserved[2];
};

struct CloudDocument {
    CloudSettings Settings;
    WordEntry Words[kWordRecords];
};

enum ColorSchemeId : int32_t {
    kSchemeGradient = 0,
    kSchemeRandom = 1,
    kSchemeSpectrum = 2,
    kSchemeCustomList = 3,
    // The palettes (analysis/palettes.h): older readers draw these clouds in
    // the colours stored with their words.
    kSchemeViridis = 4,
    kSchemeMagma = 5,
    kSchemeCividis = 6,
    kSchemeBlues = 7,
    kSchemeGreens = 8,
    kSchemeOranges = 9,
    kSchemePurples = 10,
    kSchemeReds = 11,
    kSchemeDark2 = 12,
    kSchemeSet1 = 13,
    kSchemeSet2 = 14,
    kSchemePaired = 15,
    kSchemeLast = kSchemePaired,
};
// The schemes that colour words (any other value keeps each word's stored colour).
constexpr bool IsColouringScheme(int32_t scheme) {
    return scheme >= kSchemeGradient && scheme <= kSchemeLast;
}
enum PatternId : int32_t {
    kPatternHorizontalRandom = 1,
    kPatternHorizontalFrequency = 2,
    kPatternHorizontalLength = 3,
    kPatternHorizontalAlpha = 4,
    kPatternRandom = 5,
    kPatternMask = 6,
    kPatternTight = 7,
    kPatternTightMask = 8,
};
// The patterns that scatter words over the canvas (as against rows).
constexpr bool IsScatteredPattern(int32_t pattern) {
    return pattern >= kPatternRandom && pattern <= kPatternTightMask;
}
enum TextEncodingId : int32_t { kCodePageText = 0, kUtf8Text = 1 };
constexpr int32_t kRotationUp = 5;
constexpr int32_t kRotationDown = 6;
constexpr int32_t kNoColor = -1;
constexpr int32_t kWordFormsMergePlurals = 1;
constexpr int32_t kWordFormsPhrases = 2;

constexpr size_t kCloudSettingsSize = 1780;
constexpr size_t kWordEntrySize = 572;
constexpr size_t kCloudDocumentSize = 574352;

static_assert(std::endian::native == std::endian::little, "the stored image is little-endian");
static_assert(std::is_trivially_copyable_v<CloudDocument> &&
              std::is_standard_layout_v<CloudDocument>);
static_assert(sizeof(TextField) == 260);
static_assert(sizeof(CloudSettings) == kCloudSettingsSize);
static_assert(sizeof(WordEntry) == kWordEntrySize);
static_assert(sizeof(CloudDocument) == kCloudDocumentSize);
static_assert(offsetof(CloudSettings, AllowedCharacters) == 260);
static_assert(offsetof(CloudSettings, FontName) == 520);
static_assert(offsetof(CloudSettings, MaskName) == 780);
static_assert(offsetof(CloudSettings, ReservedText1) == 1040);
static_assert(offsetof(CloudSettings, ReservedText2) == 1300);
static_assert(offsetof(CloudSettings, LowestAllowedFrequency) == 1560);
static_assert(offsetof(CloudSettings, HideExcludedWords) == 1564);
static_assert(offsetof(CloudSettings, FontItalic) == 1568);
static_assert(offsetof(CloudSettings, FontBold) == 1572);
static_assert(offsetof(CloudSettings, ColorHi) == 1576);
static_assert(offsetof(CloudSettings, ColorLo) == 1580);
static_assert(offsetof(CloudSettings, ColorBG) == 1584);
static_assert(offsetof(CloudSettings, MinWordWidth) == 1588);
static_assert(offsetof(CloudSettings, MaxWordCount) == 1592);
static_assert(offsetof(CloudSettings, AllowRotation) == 1596);
static_assert(offsetof(CloudSettings, ShowFrequency) == 1600);
static_assert(offsetof(CloudSettings, FontSizeMin) == 1604);
static_assert(offsetof(CloudSettings, FontSizeMax) == 1608);
static_assert(offsetof(CloudSettings, MaxFreq) == 1612);
static_assert(offsetof(CloudSettings, MinFreq) == 1616);
static_assert(offsetof(CloudSettings, FreqRange) == 1620);
static_assert(offsetof(CloudSettings, UseBGImage) == 1624);
static_assert(offsetof(CloudSettings, CloudWordCount) == 1628);
static_assert(offsetof(CloudSettings, GrayScale) == 1632);
static_assert(offsetof(CloudSettings, ColorScheme) == 1636);
static_assert(offsetof(CloudSettings, WordMarginHor) == 1640);
static_assert(offsetof(CloudSettings, WordMarginVert) == 1644);
static_assert(offsetof(CloudSettings, DrawBoundary) == 1648);
static_assert(offsetof(CloudSettings, ColorList) == 1652);
static_assert(offsetof(CloudSettings, Pattern) == 1656);
static_assert(offsetof(CloudSettings, EdgeMargin) == 1660);
static_assert(offsetof(CloudSettings, Baseline) == 1664);
static_assert(offsetof(CloudSettings, MaskAsBGImage) == 1668);
static_assert(offsetof(CloudSettings, WordsInSource) == 1672);
static_assert(offsetof(CloudSettings, UniqueWordsInSource) == 1676);
static_assert(offsetof(CloudSettings, VisibleWords) == 1680);
static_assert(offsetof(CloudSettings, MaskColor) == 1684);
static_assert(offsetof(CloudSettings, FastRemoval) == 1688);
static_assert(offsetof(CloudSettings, FixedFont) == 1692);
static_assert(offsetof(CloudSettings, FixedFontSize) == 1696);
static_assert(offsetof(CloudSettings, SettingsManualColor) == 1700);
static_assert(offsetof(CloudSettings, TextEncoding) == 1704);
static_assert(offsetof(CloudSettings, CloudLock) == 1708);
static_assert(offsetof(CloudSettings, LettersOfEveryLanguage) == 1712);
static_assert(offsetof(CloudSettings, WordForms) == 1716);
static_assert(offsetof(CloudSettings, FitAllWords) == 1720);
static_assert(offsetof(CloudSettings, FillCanvas) == 1724);
static_assert(offsetof(CloudSettings, FillShare) == 1728);
static_assert(offsetof(CloudSettings, ReadableColours) == 1732);
static_assert(offsetof(CloudSettings, CustomColors) == 1736);
static_assert(offsetof(CloudSettings, KeepColours) == 1776);
static_assert(offsetof(WordEntry, Target) == 260);
static_assert(offsetof(WordEntry, Frequency) == 520);
static_assert(offsetof(WordEntry, DrawColor) == 524);
static_assert(offsetof(WordEntry, Left) == 528);
static_assert(offsetof(WordEntry, Top) == 532);
static_assert(offsetof(WordEntry, Right) == 536);
static_assert(offsetof(WordEntry, Bottom) == 540);
static_assert(offsetof(WordEntry, FontSize) == 544);
static_assert(offsetof(WordEntry, Rotation) == 548);
static_assert(offsetof(WordEntry, Visible) == 552);
static_assert(offsetof(WordEntry, Descent) == 556);
static_assert(offsetof(WordEntry, ManualColor) == 560);
static_assert(offsetof(WordEntry, Reserved) == 564);
static_assert(offsetof(CloudDocument, Words) == kCloudSettingsSize);

// The stored image of the document, byte for byte.
std::span<const std::byte, kCloudDocumentSize> DocumentBytes(const CloudDocument& doc);
std::span<std::byte, kCloudDocumentSize> DocumentBytes(CloudDocument& doc);

extern const int32_t kDefaultCustomColors[10];
