/*
 * Checks the platform helpers one at a time: code page conversion, number parsing and printing,
 * random draws, the tick clock and the trace. Expected values come from fixed tables or from an
 * independent reference run alongside, such as Qt's decoder, std::mt19937_64 or steady_clock.
 * Random, clock and trace state sits in objects that each test makes for itself, so the tests do
 * not depend on their order. The exception is the thread's current trace, which a TraceScope
 * installs and its end puts back.
 */
#include <gtest/gtest.h>

#include <QStringDecoder>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace {

TEST(CodePage, EveryByteSurvivesDecodeThenEncode) {
    std::string all;
    // The zero byte is among them, so the conversions must go by the text's length and not stop at
    // a terminator.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(EncodeCodePage(DecodeCodePage(all)), all);
}

TEST(CodePage, DecodingAgreesWithIcuWhereTheCodePageIsDefined) {
    QStringDecoder icu("windows-1252");
    ASSERT_TRUE(icu.isValid());
    for (int b = 0; b < 256; ++b) {
        // These five bytes have no character in windows-1252, so the decoders may differ on them;
        // the round trip above still covers them.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        std::string one(1, static_cast<char>(b));
        QString expected = icu.decode(QByteArray(one.data(), 1));
        EXPECT_EQ(DecodeCodePage(one), expected) << "byte " << b;
    }
}

TEST(CodePage, UnheldCharactersBecomeQuestionMarks) {
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("a\u4e2d\u0100b")), "a??b");
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("x\U0001F600y")), "x?y");  // one character, one "?"
    // Both characters sit in 0x80 to 0x9F, where the code page departs from Latin-1: U+20AC
    // becomes 0x80, which no cut to the low byte would give.
    EXPECT_EQ(EncodeCodePage(QString::fromUtf8("\u20ac\u0160")), "\x80\x8a");
}

TEST(CodePage, LowerCasing) {
    // The distance to the lower case varies, so adding 0x20 is not enough: 0xC0 goes to 0xE0, but
    // 0x8A to 0x9A and 0x9F to 0xFF.
    const std::map<std::string, std::string> cases = {
        {"ABCxyz_", "abcxyz_"},
        {"\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff"},                  // Š Œ Ž Ÿ
        {"\xc0\xc9\xd6\xd7\xd8\xde", "\xe0\xe9\xf6\xd7\xf8\xfe"},  // × stays
        {"\xdf\xff", "\xdf\xff"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LowerCodePage(in), out) << in;
}

TEST(Numbers, RoundHalfEven) {
    const std::pair<double, double> cases[] = {{10.5, 10}, {11.5, 12}, {2.5, 2},    {3.5, 4},
                                               {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.6, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
    // Values beyond the int32 range stop at its ends and NaN gives 0; a plain cast would be
    // undefined for all three.
    EXPECT_EQ(RoundToInt32(1e12), INT32_MAX);
    EXPECT_EQ(RoundToInt32(-1e12), INT32_MIN);
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

TEST(Numbers, TextToNumber) {
    // The longest numeric start counts and the rest is ignored: "2e-" has no exponent digits and
    // stays 2, "1,000" ends at the comma. A blank between sign and digit, as in " - 5", leaves no
    // number.
    const std::pair<const char*, double> cases[] = {
        {"", 0},       {"abc", 0},    {"  42", 42},     {"-7", -7}, {"+3.25", 3.25},
        {"12abc", 12}, {"1e3", 1000}, {"1E+2x", 100},   {"2e", 2},  {"2e-", 2},
        {".5", 0.5},   {"5.", 5},     {"-", 0},         {".", 0},   {"\t 8", 8},
        {"1,000", 1},  {" - 5", 0},   {"3.5e-1", 0.35},
    };
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(TextToNumber(in), out) << '"' << in << '"';
}

TEST(Numbers, NumberTexts) {
    // A number that is not negative has a blank in the sign's place, which trace lines such as " 1
    // createcloud" show too; the grouped form below has none.
    EXPECT_EQ(NumberText(12), " 12");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-12), "-12");
    const std::pair<int64_t, const char*> grouped[] = {
        {0, "0"}, {999, "999"}, {1234, "1,234"}, {1000000, "1,000,000"}, {-1234, "-1,234"}};
    for (auto [in, out] : grouped) EXPECT_EQ(GroupedNumberText(in), out);
}

TEST(Random, ClosedRangeAndReversedBounds) {
    RandomSource random;
    SeedRandom(random, 7);
    bool seenLo = false, seenHi = false;
    for (int i = 0; i < 10000; ++i) {
        int64_t v = RandomInt(random, 3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seenLo |= v == 3;
        seenHi |= v == 6;
    }
    EXPECT_TRUE(seenLo && seenHi);
    for (int i = 0; i < 1000; ++i) {  // lo > hi: hi - lo + 1 <= 0, the formula still gives a value
        // The span is 5 - 10 + 1 = -4, so a unit draw in [0, 1) times -4 has a floor from -4 to 0,
        // and adding 10 gives 6 to 10.
        int64_t v = RandomInt(random, 10, 5);
        ASSERT_LE(v, 10);
        ASSERT_GE(v, 6);
    }
    SeedRandom(random, 99);
    int64_t a = RandomInt(random, 0, 1000000);
    SeedRandom(random, 99);
    EXPECT_EQ(RandomInt(random, 0, 1000000), a);
}

// Seeded runs must repeat the documents of earlier versions, which drew from
// std::mt19937_64: the same seed gives the same values, across many refills
// and after seeding again part way through.
TEST(Random, SameSequenceAsTheStandardSixtyFourBitTwister) {
    const uint64_t seeds[] = {0, 1, 5, 99, 5489, 0x0123456789ABCDEFu, UINT64_MAX};
    struct Range {
        int64_t lo, hi;
    };
    // The INT32 pair has a span of 2^32, too wide for 32-bit arithmetic, and {-7, -7} must use up
    // a draw although its result is fixed.
    const Range ranges[] = {{0, 1200}, {10, 5}, {INT32_MIN, INT32_MAX}, {-7, -7}, {-50, 300}};
    // The top 53 bits scaled by 2^-53 fit a double exactly and stay below 1, so a draw cannot pass
    // the upper bound.
    auto unit = [](std::mt19937_64& g) { return static_cast<double>(g() >> 11) * 0x1.0p-53; };
    RandomSource random;
    for (uint64_t seed : seeds) {
        SeedRandom(random, seed);
        std::mt19937_64 reference(seed);
        for (int k = 0; k < 2000; ++k) {
            ASSERT_EQ(RandomUnit(random), unit(reference)) << "seed " << seed << " draw " << k;
            const Range r = ranges[k % std::size(ranges)];
            const double span = static_cast<double>(r.hi) - static_cast<double>(r.lo) + 1.0;
            const int64_t want = static_cast<int64_t>(std::floor(unit(reference) * span)) + r.lo;
            ASSERT_EQ(RandomInt(random, r.lo, r.hi), want) << "seed " << seed << " draw " << k;
        }
        // The loop took 4000 words: 12 blocks of the twister's 312 and 256 more. Seeding must drop
        // the 56 still waiting, or they would come out first.
        SeedRandom(random, seed);  // mid-way through the tempered words of a refill
        reference.seed(seed);
        for (int k = 0; k < 700; ++k) ASSERT_EQ(RandomUnit(random), unit(reference)) << seed;
    }
}

// A source nobody seeded draws the twister's default sequence, and two
// sources draw independently of each other.
TEST(Random, SourcesStartAtTheDefaultSeedAndDoNotShareASequence) {
    RandomSource fresh, other;
    std::mt19937_64 reference;  // seeded with 5489
    const double first = RandomUnit(fresh);
    EXPECT_EQ(first, static_cast<double>(reference() >> 11) * 0x1.0p-53);
    SeedRandom(other, 12345);
    // Enough draws for several refills, so any shared state would keep the fresh source from going
    // on with its second value.
    for (int k = 0; k < 1000; ++k) RandomUnit(other);
    EXPECT_EQ(RandomUnit(fresh), static_cast<double>(reference() >> 11) * 0x1.0p-53);
}

// The ticks are milliseconds of the monotonic clock (a coarse read may lag
// it by a timer tick, never lead it); a fake replaces them for its own
// source only.
TEST(Clock, TicksFollowTheMonotonicClockInMillisecondsUnlessTheSourceHasAFake) {
    auto steadyMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    const int64_t before = steadyMs();
    const TickSource system;
    const int64_t tick = TickMs(system);
    const int64_t after = steadyMs();
    EXPECT_GE(tick, before - 100);
    EXPECT_LE(tick, after);
    int64_t last = tick;
    for (int k = 0; k < 1000; ++k) {
        const int64_t now = TickMs(system);
        // Equal ticks are allowed, since many of these reads fall within one millisecond.
        ASSERT_GE(now, last);
        last = now;
    }

    const TickSource fake{[] { return int64_t{42}; }};
    EXPECT_EQ(TickMs(fake), 42);
    EXPECT_GE(TickMs(system), last);
}

struct Traced {
    // The macro names the function it stands in; the expected lines hold "createcloud" without the
    // struct's name.
    static void CreateCloud() { TRACE_ENTRY(); }
};

TEST(Trace, EntryMacroWritesLowerCasedProcedureNameWithCounter) {
    Trace trace;
    // Starting at 41 shows that the counter goes up before the line is written, which is therefore
    // numbered 42.
    trace.counter = 41;
    const TraceScope traced(trace);
    trace.enabled = true;
    Traced::CreateCloud();
    trace.enabled = false;
    // The scope still holds, but a disabled trace gains neither a line nor a count.
    Traced::CreateCloud();
    ASSERT_EQ(trace.buffered.size(), 1u);
    EXPECT_EQ(trace.buffered[0], NumberText(42) + " createcloud");
    EXPECT_EQ(trace.counter, 42);
}

// Each scope makes its trace the thread's until it ends; without one, and on
// other threads, nothing is written anywhere.
TEST(Trace, ScopesNestAndOtherThreadsHaveNoTrace) {
    Trace outer, inner;
    outer.enabled = inner.enabled = true;
    // Being enabled is not enough: with no scope this call reaches neither trace, so the outer
    // count ends at 2, not 3.
    Traced::CreateCloud();
    EXPECT_EQ(ThreadTrace(), nullptr);
    {
        const TraceScope tracedOuter(outer);
        Traced::CreateCloud();
        {
            const TraceScope tracedInner(inner);
            Traced::CreateCloud();
            std::thread([] {
                EXPECT_EQ(ThreadTrace(), nullptr);
                Traced::CreateCloud();
            }).join();
        }
        // The inner scope's end has made the outer trace current again, and its numbering goes on
        // with 2.
        Traced::CreateCloud();
    }
    EXPECT_EQ(ThreadTrace(), nullptr);
    EXPECT_EQ(outer.counter, 2);
    EXPECT_EQ(inner.counter, 1);
    EXPECT_EQ(outer.buffered, (std::vector<std::string>{" 1 createcloud", " 2 createcloud"}));
}

TEST(Trace, LinesGoToTheSinkOnceThereIsOne) {
    Trace trace;
    std::vector<std::string> sunk;
    // TraceLine is handed its trace, so it needs no scope.
    TraceLine(trace, "before");
    trace.sink = [&](const std::string& line) { sunk.push_back(line); };
    TraceLine(trace, "after");
    // The line buffered earlier is not passed on to the new sink, and the numbering runs on across
    // the change.
    EXPECT_EQ(trace.buffered, std::vector<std::string>{" 1 before"});
    EXPECT_EQ(sunk, std::vector<std::string>{" 2 after"});
}

}  // namespace
