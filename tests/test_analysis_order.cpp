/*
 * Checks the three word comparators on hand-made pairs, then SortWordRecords with them on records
 * of a whole document. A comparator answers -1 when its first argument belongs first and +1
 * otherwise, so a sorted range is one where each record compares below 0 with the next. Word
 * builds the records for both kinds of test. The fixture gives each sort test a fresh document,
 * and Fill loads it with repeatable random records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "document/new_cloud.h"
#include "document/word_order.h"

namespace {

WordEntry Word(const std::string& text, int32_t frequency) {
    WordEntry w{};
    StoreText(w.Text, text);
    // The target repeats the text, so a sort that moved only some fields of a record would leave a
    // word beside a foreign target.
    StoreText(w.Target, "target of " + text);
    w.Frequency = frequency;
    return w;
}

struct OrderCase {
    const char* what;
    std::string a;
    int32_t fa;
    std::string b;
    int32_t fb;
    int byFrequency, byLength, alphabetical;
};

TEST(WordOrder, ComparatorsOnPairs) {
    // In the "longer word first" row both frequencies are 3, so the frequency order falls back to
    // the text and puts "ox" first (+1), while the length order prefers five letters to two (-1).
    // In the unsigned row \xE9 is 233 and 'z' is 122; as a signed byte \xE9 would be negative and
    // sort first.
    const OrderCase cases[] = {
        {"higher frequency first", "zebra", 9, "ant", 2, -1, -1, +1},
        {"equal frequency: smaller text first", "ant", 3, "bee", 3, -1, -1, -1},
        {"longer word first", "zebra", 3, "ox", 3, +1, -1, +1},
        // The stored field pads with spaces, and a tab (9) is below a space (32).
        {"tab sorts below padding", "ab\t", 1, "ab", 1, -1, -1, -1},
        {"bytes compare unsigned", "\xE9t\xE9", 1, "zoo", 1, +1, +1, +1},
        {"prefix is smaller", "cat", 1, "cats", 1, -1, +1, -1},
        {"identical records never tie", "same", 4, "same", 4, +1, +1, +1},
    };
    for (const OrderCase& c : cases) {
        WordEntry a = Word(c.a, c.fa);
        WordEntry b = Word(c.b, c.fb);
        EXPECT_EQ(CompareByFrequency(a, b), c.byFrequency) << c.what;
        EXPECT_EQ(CompareByLength(a, b), c.byLength) << c.what;
        EXPECT_EQ(CompareAlphabetical(a, b), c.alphabetical) << c.what;
    }
}

TEST(WordOrder, LengthIgnoresSurroundingSpacesOnly) {
    WordEntry padded{};
    // A field may hold leading spaces after a rename; they do not count.
    StoreText(padded.Text, "   abc");
    WordEntry plain = Word("abcd", 1);
    // The padded field holds six characters but counts as three, so the four letters of "abcd"
    // win; a raw length would turn both results round.
    EXPECT_EQ(CompareByLength(plain, padded), -1);
    EXPECT_EQ(CompareByLength(padded, plain), +1);
}

class SortWordRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        doc = std::make_unique<CloudDocument>();
        ResetCloud(*doc, "/p/");
    }
    // Writes records 1..count. The number at the end makes the texts distinct, which the strict
    // checks need, because identical records compare +1 in both directions.
    void Fill(int count, uint32_t seed) {
        std::mt19937 rng(seed);
        for (int i = 1; i <= count; ++i) {
            std::string text;
            int length = 1 + int(rng() % 7);
            for (int k = 0; k < length; ++k) text.push_back(char('a' + rng() % 5));
            text += std::to_string(i);  // distinct texts
            doc->Words[i] = Word(text, int32_t(rng() % 6));
        }
    }
    std::unique_ptr<CloudDocument> doc;
};

TEST_F(SortWordRecordsTest, EachOrderSortsWholeRecords) {
    const WordComparator comparators[] = {CompareByFrequency, CompareByLength, CompareAlphabetical};
    for (WordComparator compare : comparators) {
        // Refilling with the same seed gives each comparator the same unsorted start instead of
        // the result of the sort before.
        Fill(1000, 7);
        SortWordRecords(*doc, 1, 1000, compare);
        for (int i = 1; i < 1000; ++i)
            ASSERT_LT(compare(doc->Words[i], doc->Words[i + 1]), 0) << "records " << i;
        for (int i = 1; i <= 1000; ++i)  // the target travelled with its word
            ASSERT_EQ(ReadText(doc->Words[i].Target), "target of " + ReadText(doc->Words[i].Text));
    }
}

TEST_F(SortWordRecordsTest, LeavesRecordsOutsideTheRangeAlone) {
    Fill(20, 3);
    WordEntry before[21];
    std::copy(doc->Words, doc->Words + 21, before);
    SortWordRecords(*doc, 5, 14, CompareAlphabetical);
    for (int i : {0, 1, 2, 3, 4, 15, 16, 20})
        EXPECT_EQ(ReadText(doc->Words[i].Text), ReadText(before[i].Text)) << i;
    for (int i = 5; i < 14; ++i)
        EXPECT_LT(CompareAlphabetical(doc->Words[i], doc->Words[i + 1]), 0);
}

TEST_F(SortWordRecordsTest, IdenticalRecordsAndOutOfRangeBoundsAreSafe) {
    // Odd records become "twin" and even ones "pair", 500 of each. The frequencies are equal, so
    // the text decides and the pairs take records 1..500.
    for (int i = 1; i <= 1000; ++i) doc->Words[i] = Word(i % 2 ? "twin" : "pair", 2);
    // Record 0 is no part of any cloud: the range is limited to records 1..1000.
    SortWordRecords(*doc, -50, 5000, CompareByFrequency);
    EXPECT_EQ(ReadText(doc->Words[0].Text), "");
    for (int i = 1; i <= 500; ++i) EXPECT_EQ(ReadText(doc->Words[i].Text), "pair");
    for (int i = 501; i <= 1000; ++i) EXPECT_EQ(ReadText(doc->Words[i].Text), "twin");
    SortWordRecords(*doc, 10, 3, CompareByFrequency);  // an empty range does nothing
}

}  // namespace
