#include <gtest/gtest.h>

#include <QStringDecoder>
#include <cmath>
#include <map>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace {

TEST(CodePage, EveryByteSurvivesDecodeThenEncode) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(EncodeCodePage(DecodeCodePage(all)), all);
}

TEST(CodePage, DecodingAgreesWithIcuWhereTheCodePageIsDefined) {
    QStringDecoder icu("windows-1252");
    ASSERT_TRUE(icu.isValid());
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        std::string one(1, static_cast<char>(b));
        QString expected = icu.decode(QByteArray(one.data(), 1));
        EXPECT_EQ(DecodeCodePage(one), expected) << "byte " << b;
    }
}

TEST(CodePage, UnheldCharactersBecomeQuestionMarks) {
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("a\u4e2d\u0100b")), "a??b");
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("x\U0001F600y")), "x?y");  // one character, one "?"
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("\u20ac\u0160")), "\x80\x8a");
}

TEST(CodePage, LowerCasing) {
    const std::map<std::string, std::string> cases = {
        {"ABCxyz_", "abcxyz_"}, {"\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff"},  // Š Œ Ž Ÿ
        {"\xc0\xc9\xd6\xd7\xd8\xde", "\xe0\xe9\xf6\xd7\xf8\xfe"},         // × stays
        {"\xdf\xff", "\xdf\xff"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LowerCodePage(in), out) << in;
}

TEST(Numbers, RoundHalfEven) {
    const std::pair<double, double> cases[] = {{10.5, 10}, {11.5, 12}, {2.5, 2}, {3.5, 4},
                                               {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.6, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
    EXPECT_EQ(RoundToInt32(1e12), INT32_MAX);
    EXPECT_EQ(RoundToInt32(-1e12), INT32_MIN);
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

TEST(Numbers, TextToNumber) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},          {"abc", 0},      {"  42", 42},     {"-7", -7},      {"+3.25", 3.25},
        {"12abc", 12},    {"1e3", 1000},   {"1E+2x", 100},   {"2e", 2},       {"2e-", 2},
        {".5", 0.5},      {"5.", 5},       {"-", 0},         {".", 0},        {"\t 8", 8},
        {"1,000", 1},     {" - 5", 0},     {"3.5e-1", 0.35},
    };
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(TextToNumber(in), out) << '"' << in << '"';
}

TEST(Numbers, NumberTexts) {
    EXPECT_EQ(NumberText(12), " 12");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-12), "-12");
    const std::pair<int64_t, const char*> grouped[] = {
        {0, "0"}, {999, "999"}, {1234, "1,234"}, {1000000, "1,000,000"}, {-1234, "-1,234"}};
    for (auto [in, out] : grouped) EXPECT_EQ(GroupedNumberText(in), out);
}

TEST(Random, ClosedRangeAndReversedBounds) {
    SeedRandom(7);
    bool seenLo = false, seenHi = false;
    for (int i = 0; i < 10000; ++i) {
        int64_t v = RandomInt(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seenLo |= v == 3;
        seenHi |= v == 6;
    }
    EXPECT_TRUE(seenLo && seenHi);
    for (int i = 0; i < 1000; ++i) {  // lo > hi: hi - lo + 1 <= 0, the formula still gives a value
        int64_t v = RandomInt(10, 5);
        ASSERT_LE(v, 10);
        ASSERT_GE(v, 6);
    }
    SeedRandom(99);
    int64_t a = RandomInt(0, 1000000);
    SeedRandom(99);
    EXPECT_EQ(RandomInt(0, 1000000), a);
}

TEST(Trace, EntryMacroWritesLowerCasedProcedureNameWithCounter) {
    ClearBufferedTraceLines();
    int64_t before = TraceCount();
    SetTraceEnabled(true);
    struct Local {
        static void CreateCloud() { TRACE_ENTRY(); }
    };
    Local::CreateCloud();
    SetTraceEnabled(false);
    Local::CreateCloud();
    ASSERT_EQ(BufferedTraceLines().size(), 1u);
    EXPECT_EQ(BufferedTraceLines()[0], NumberText(before + 1) + " createcloud");
    ClearBufferedTraceLines();
}

}  // namespace
