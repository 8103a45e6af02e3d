/*
 * Checks the conversions between UTF-8, QString and a single-byte code page that has the euro sign
 * at 0x80. Damaged input is either reported or replaced by U+FFFD, depending on the function. The
 * text file functions build on the same rules: reading prefers UTF-8 and falls back to the code
 * page, while writing prefers the code page and falls back to UTF-8.
 */
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/text_codec.h"

namespace {

TEST(TextCodec, Utf8Validity) {
    // Well-formed lead and continuation bytes are not enough. C0 AF spells '/' in two bytes where
    // one is required, ED A0 80 gives U+D800, half of a pair, and F4 90 80 80 gives 0x110000, one
    // past the last code point.
    const struct {
        const char* name;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"ASCII", "plain text", true},
        {"two, three and four bytes", "\u00e9\u4e91\U0001F600", true},
        {"code-page e acute", "caf\xE9", false},
        {"sequence cut short", "\xE4\xBA", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate half", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"stray continuation byte", "a\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.name;
}

TEST(TextCodec, InvalidSequencesBecomeReplacementCharacters) {
    // E9 announces a three-byte sequence, but '!' cannot continue it. Only the E9 is replaced, and
    // the '!' must not be swallowed.
    EXPECT_EQ(ValidUtf8("caf\xE9!"), "caf\uFFFD!");
    EXPECT_EQ(ValidUtf8("\u4e91"), "\u4e91");
    EXPECT_EQ(FromUtf8("a\xFF"), QString::fromUtf8("a\uFFFD"));
}

TEST(TextCodec, HalfASurrogatePairBecomesAReplacementCharacter) {
    const QString text = QChar(0xDC00) + QStringLiteral("x") + QChar(0xD83D);
    EXPECT_EQ(ToUtf8(text), "\uFFFDx\uFFFD");
    EXPECT_EQ(ToUtf8(QString::fromUtf8("\U0001F600")), "\U0001F600");
}

TEST(TextCodec, CodePageConversions) {
    // 0x81 has no printable character in the code page and maps to the control character of the
    // same value, so that it survives the way back.
    EXPECT_EQ(CodePageToUtf8("caf\xE9 \x80\x81"), "caf\u00e9 \u20ac\u0081");
    EXPECT_EQ(Utf8ToCodePage("caf\u00e9 \u20ac\u0081"), "caf\xE9 \x80\x81");
    EXPECT_FALSE(Utf8ToCodePage("caf\u00e9 \u4e91").has_value());
    EXPECT_FALSE(Utf8ToCodePage("caf\xE9").has_value()) << "not UTF-8 at all";
    EXPECT_TRUE(FitsCodePageUtf8("\u0152uvre \u2122"));
    EXPECT_FALSE(FitsCodePageUtf8("\u03a3"));
    // The substitute is used once per character, not per byte: the three-byte and the four-byte
    // character each become one blank.
    EXPECT_EQ(Utf8ToCodePageOr("a\u4e91b\U0001F600", ' '), "a b ");
    EXPECT_TRUE(FitsCodePage(QStringLiteral("\u00ff\u0178")));
    EXPECT_FALSE(FitsCodePage(QString(QChar(0xD83D))));
}

TEST(TextCodec, CutsBetweenCharacters) {
    const std::string emoji = "\U0001F600\U0001F600";  // 8 bytes
    // The limit is in bytes. From 4 to 7 only the first character fits, and 9 is past the end,
    // which returns the whole text.
    for (size_t limit = 0; limit <= 9; ++limit) {
        const std::string_view cut = CutUtf8(emoji, limit);
        EXPECT_EQ(cut.size(), limit >= 8 ? 8 : limit >= 4 ? 4 : 0) << limit;
        EXPECT_TRUE(IsValidUtf8(cut)) << limit;
    }
    EXPECT_EQ(CutUtf8("abc", 2), "ab");
}

TEST(TextCodec, TextFilesReadAsUtf8WhenTheyAreElseAsCodePage) {
    // The whole content decides the encoding. EF BB BF counts as a mark only if the rest is valid
    // UTF-8; with a lone E9 behind it, all four bytes are read as code page characters and nothing
    // is dropped.
    const struct {
        const char* name;
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"UTF-8", "caf\xC3\xA9 \xE4\xBA\x91", "caf\u00e9 \u4e91"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF\xCE\xA3", "\u03a3"},
        {"code page", "caf\xE9 \x80", "caf\u00e9 \u20ac"},
        {"code page that starts like a mark", "\xEF\xBB\xBF\xE9", "\u00ef\u00bb\u00bf\u00e9"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFileToUtf8(c.bytes), c.utf8) << c.name;
        EXPECT_EQ(DecodeTextFile(c.bytes), QString::fromUtf8(c.utf8.c_str())) << c.name;
    }
}

TEST(TextCodec, TextFilesAreWrittenInTheCodePageWhenItHoldsEverything) {
    EXPECT_EQ(Utf8ToTextFile("caf\u00e9 \u20ac"), "caf\xE9 \x80");
    // The fallback covers the whole text, so the e acute is written as UTF-8 too and the file
    // never mixes encodings.
    EXPECT_EQ(Utf8ToTextFile("caf\u00e9 \u4e91"), "caf\u00e9 \u4e91");
    EXPECT_EQ(EncodeTextFile(QStringLiteral("caf\u00e9")), "caf\xE9");
    EXPECT_EQ(EncodeTextFile(QStringLiteral("\u03a3")), "\u03a3");
}

TEST(TextCodec, LowerCase) {
    EXPECT_EQ(LowerUtf8("MIXED Case\u00c9\u0160"), "mixed case\u00e9\u0161");
    EXPECT_EQ(LowerUtf8("\u03a3\u039f\u03a6\u0399\u0391 \u0414\u041e\u041c"),
              "\u03c3\u03bf\u03c6\u03b9\u03b1 \u0434\u043e\u043c");
    // In UTF-16 this letter is a surrogate pair, so lowering one QChar at a time would leave it
    // unchanged.
    EXPECT_EQ(LowerUtf8("\U00010400"), "\U00010428");  // Deseret, outside the 16-bit range
}

}  // namespace
