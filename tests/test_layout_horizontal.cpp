/*
 * Checks how LayoutHorizontal sets words in rows, orders them by pattern, hides those off the
 * canvas and copes with extreme values. A test builds a document with CloudOf or RowCloud,
 * supplies text sizes through a measuring function, runs the layout and reads the boxes back from
 * the word records. The layout reorders those records in place, so tests that run it repeatedly
 * either start from a new document or expect no change. Words are numbered from 1, and several
 * tests make sure that record 0 keeps its bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "layout/horizontal.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "test_layout_fixtures.h"

namespace {

using namespace layout_test;

// Tall enough that every row of these tests lies on it.
const QSize kTallCanvas(400, 100000);

// A word's edges gathered into one value, so that a test compares all four at once. Right and
// bottom lie just past the box: left 10 and width 110 give right 120.
struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

// GoogleTest uses this to print both boxes when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

Box BoxOf(const WordEntry& w) {
    return {w.Left, w.Top, w.Right, w.Bottom};
}

// Texts in record order, which shows the order the layout has left; entry k - 1 is record k.
std::vector<std::string> TextsOf(const CloudDocument& doc) {
    std::vector<std::string> texts;
    for (int k = 1; k <= doc.Settings.CloudWordCount; ++k)
        texts.push_back(ReadText(doc.Words[k].Text));
    return texts;
}

// Canvas 400 wide, edge margin 10, word margins 5 across and 0 up and down.
std::unique_ptr<CloudDocument> RowCloud(const std::vector<std::string>& words, int32_t baseline) {
    // CloudOf gives falling frequencies and one font size. With the margins below, a box is its
    // text width plus 10 wide and exactly its text height high.
    auto doc = CloudOf(words);
    doc->Settings.Pattern = 0;  // keep the order given
    doc->Settings.EdgeMargin = 10;
    doc->Settings.WordMarginHor = 5;
    doc->Settings.WordMarginVert = 0;
    doc->Settings.Baseline = baseline;
    return doc;
}

struct RowCase {
    const char* name;
    int32_t baseline;
    std::vector<Box> boxes;
};

// Found by GoogleTest through the argument's type, so a failing case is shown by its name and not
// as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class HorizontalRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(HorizontalRows, ThreeWordsOverTwoRows) {
    RandomSource random;
    const RowCase& c = GetParam();
    auto doc = RowCloud({"one", "two", "three"}, c.baseline);
    // Taken before the layout, to show afterwards that work on records 1 to 3 did not reach the
    // one before them.
    const WordEntry recordZero = doc->Words[0];
    FakeMeasurer fake{{{"one", {100, 30, 6}}, {"two", {150, 40, 8}}, {"three", {120, 20, 4}}}};
    PlacementState state;
    // Leftovers from a supposed earlier run. If the layout only added to the state, the checks
    // below would find them.
    state.UnplacedWords = "\r\nstale";
    state.TotalIterations = 42;  // an earlier random run's figures
    state.PlacementTimedOut = true;
    LayoutHorizontal(*doc, state, Measuring(fake), kTallCanvas, random);
    // Rows make no tries, so the status line shows those of this run.
    EXPECT_EQ(state.TotalIterations, 0);
    EXPECT_FALSE(state.PlacementTimedOut);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(BoxOf(doc->Words[k]), c.boxes[k - 1]) << "word " << k;
    // The descent measured for each word must be stored in its own record.
    EXPECT_EQ(doc->Words[1].Descent, 6);
    EXPECT_EQ(doc->Words[2].Descent, 8);
    EXPECT_EQ(doc->Words[3].Descent, 4);
    EXPECT_EQ(state.UnplacedWords, "");
    // One measurement for each word: the sizes found when the rows are formed have to serve for
    // placing the boxes too.
    EXPECT_EQ(fake.calls, 3);
    EXPECT_EQ(std::memcmp(&doc->Words[0], &recordZero, sizeof recordZero), 0) << "record 0 moved";
}

// With margins the words are 110, 160 and 130 wide. The first two end at 280; the third would end
// at 410, past 390, and starts a row at 10 + 40 = 50. Centred, "one" lies (40 - 30) / 2 = 5 below
// the row top, at 15. On the baseline its bottom is 50 - 8 + 6 = 48.
INSTANTIATE_TEST_SUITE_P(
    Alignments, HorizontalRows,
    ::testing::Values(
        RowCase{"centred", 0, {{10, 15, 120, 45}, {120, 10, 280, 50}, {10, 50, 140, 70}}},
        // Row 1's baseline lies 8 pixels above its bottom (the deepest descent).
        RowCase{"baseline", 1, {{10, 18, 120, 48}, {120, 10, 280, 50}, {10, 50, 140, 70}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutHorizontal, CentringRoundsHalvesToEven) {
    RandomSource random;
    // The 30-high word sits extraHeight / 2 below the row top + 10: 15.5 gives 16, 16.5 gives 16.
    struct Case {
        int extraHeight;  // added to the tall word's height
        int expectedTop;
    };
    // 11 and 15 rule out cutting off the half, which would give 15 and 17, and 13 rules out
    // rounding halves up, which would give 17. With 10 there is no half: 10 + 5 = 15.
    const Case cases[] = {{11, 16}, {13, 16}, {15, 18}, {10, 15}};
    for (const Case& c : cases) {
        auto doc = RowCloud({"small", "tall"}, 0);
        FakeMeasurer fake{{{"small", {50, 30, 0}}, {"tall", {50, 30 + c.extraHeight, 0}}}};
        PlacementState state;
        LayoutHorizontal(*doc, state, Measuring(fake), kTallCanvas, random);
        EXPECT_EQ(doc->Words[1].Top, c.expectedTop) << "extra " << c.extraHeight;
        EXPECT_EQ(doc->Words[1].Bottom, c.expectedTop + 30);
        // The tallest word sets the row's height and therefore starts at the row top whatever the
        // other one does.
        EXPECT_EQ(doc->Words[2].Top, 10);
    }
}

TEST(LayoutHorizontal, AWordFillingTheRestOfTheRowStaysInIt) {
    RandomSource random;
    // After the first word x = 120; the row ends at 400 - 10 = 390.
    struct Case {
        int secondWidth;
        Box second;
    };
    const Case cases[] = {
        {260, {120, 10, 390, 40}},  // 120 + 260 + 10 = 390 exactly
        {261, {10, 40, 281, 70}},   // one pixel more starts a row
    };
    for (const Case& c : cases) {
        auto doc = RowCloud({"first", "second"}, 0);
        FakeMeasurer fake{{{"first", {100, 30, 0}}, {"second", {c.secondWidth, 30, 0}}}};
        PlacementState state;
        LayoutHorizontal(*doc, state, Measuring(fake), kTallCanvas, random);
        EXPECT_EQ(BoxOf(doc->Words[2]), c.second) << c.secondWidth;
    }
}

TEST(LayoutHorizontal, WordsWiderThanTheCanvasGetRowsOfTheirOwn) {
    RandomSource random;
    auto doc = RowCloud({"wide", "wider", "small"}, 0);
    const WordEntry recordZero = doc->Words[0];
    FakeMeasurer fake{{{"wide", {500, 30, 5}}, {"wider", {900, 20, 3}}, {"small", {10, 10, 1}}}};
    PlacementState state;
    LayoutHorizontal(*doc, state, Measuring(fake), kTallCanvas, random);
    // The first word does not fit either, yet it stays at the top margin: a row break before it
    // would leave an empty row. Its right edge is 10 + 500 + 10 = 520, with no cut at the canvas.
    EXPECT_EQ(BoxOf(doc->Words[1]), (Box{10, 10, 520, 40}));
    EXPECT_EQ(BoxOf(doc->Words[2]), (Box{10, 40, 920, 60}));
    // A normal word after two wide ones starts at the left margin again, below their heights: 10 +
    // 30 + 20 = 60.
    EXPECT_EQ(BoxOf(doc->Words[3]), (Box{10, 60, 30, 70}));
    EXPECT_EQ(std::memcmp(&doc->Words[0], &recordZero, sizeof recordZero), 0) << "record 0 moved";
}

TEST(LayoutHorizontal, ACloudWithoutWordsLeavesTheTableAsItIs) {
    RandomSource random;
    auto doc = RowCloud({"kept"}, 1);
    doc->Words[1].Left = 77;
    // Record 1 still holds a word and a position, so a layout that looked past the count would be
    // noticed.
    doc->Settings.CloudWordCount = 0;
    const auto before = std::make_unique<CloudDocument>(*doc);
    FakeMeasurer fake;
    PlacementState state;
    state.UnplacedWords = "\r\nstale";
    for (int32_t pattern = 1; pattern <= 4; ++pattern) {
        doc->Settings.Pattern = pattern;
        LayoutHorizontal(*doc, state, Measuring(fake), kTallCanvas, random);
        // Compares the whole table, including the records beyond the count, after every pattern.
        EXPECT_EQ(std::memcmp(doc->Words, before->Words, sizeof doc->Words), 0);
    }
    // The old list of unplaced words is cleared even when there is nothing to lay out.
    EXPECT_EQ(state.UnplacedWords, "");
    EXPECT_EQ(fake.calls, 0);
}

struct OrderCase {
    const char* name;
    int32_t pattern;
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class HorizontalOrders : public ::testing::TestWithParam<OrderCase> {};

// Sorting must swap complete records. If only texts or sort keys moved, a word would end up with
// the size, frequency or target of another.
TEST_P(HorizontalOrders, RecordsMoveWhole) {
    RandomSource random;
    const OrderCase& c = GetParam();
    // Frequencies: kiwi 3, _under 9, apple 3, banana 1, fig 3.
    auto doc = CloudOf({"kiwi", "_under", "apple", "banana", "fig"});
    // Three words share the frequency 3, so the cases also settle the order among equals.
    const int frequencies[] = {3, 9, 3, 1, 3};
    for (int k = 1; k <= 5; ++k) {
        doc->Words[k].Frequency = frequencies[k - 1];
        // The size marks where a record began: 11 for the first word up to 15 for the fifth.
        doc->Words[k].FontSize = 10 + k;  // travels with its record
        StoreText(doc->Words[k].Target, "target of " + ReadText(doc->Words[k].Text));
    }
    doc->Settings.Pattern = c.pattern;
    FakeMeasurer fake;
    PlacementState state;
    LayoutHorizontal(*doc, state, Measuring(fake), kTallCanvas, random);
    EXPECT_EQ(TextsOf(*doc), c.expected);
    const std::vector<std::string> original = {"kiwi", "_under", "apple", "banana", "fig"};
    for (int k = 1; k <= 5; ++k) {
        const std::string text = ReadText(doc->Words[k].Text);
        // Position in the starting order, counted from 1. When "_under" comes first, this gives 2,
        // so its record must carry size 12 and frequency 9.
        const int from =
            static_cast<int>(std::find(original.begin(), original.end(), text) - original.begin()) +
            1;
        EXPECT_EQ(doc->Words[k].FontSize, 10 + from) << text;
        EXPECT_EQ(doc->Words[k].Frequency, frequencies[from - 1]) << text;
        EXPECT_EQ(ReadText(doc->Words[k].Target), "target of " + text);
    }
}

// By frequency, the three words with 3 follow each other alphabetically: apple, fig, kiwi. By
// length, "_under" and "banana" have six characters each, and "_under" goes first.
INSTANTIATE_TEST_SUITE_P(
    Patterns, HorizontalOrders,
    ::testing::Values(
        OrderCase{
            "frequency", kPatternHorizontalFrequency, {"_under", "apple", "fig", "kiwi", "banana"}},
        OrderCase{"length", kPatternHorizontalLength, {"_under", "banana", "apple", "kiwi", "fig"}},
        // The underscore (95) sorts before the small letters.
        OrderCase{"alpha", kPatternHorizontalAlpha, {"_under", "apple", "banana", "fig", "kiwi"}},
        OrderCase{"other_pattern_keeps_the_order",
                  kPatternRandom,
                  {"kiwi", "_under", "apple", "banana", "fig"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutHorizontal, ShuffleDrawsFromTheWholeRangeForEveryRecord) {
    RandomSource random;
    // One word is the smallest case: it can only be swapped with itself, but the expected order
    // still takes one draw for it.
    for (int n : {1, 2, 7, 40}) {
        std::vector<std::string> words;
        for (int k = 0; k < n; ++k) words.push_back("word" + std::to_string(k));
        auto doc = CloudOf(words);
        doc->Settings.Pattern = kPatternHorizontalRandom;
        // The expected order: swap i with a j from 1..n, for i = 1..n.
        SeedRandom(random, 1234 + n);
        std::vector<std::string> expected = words;
        // Each step draws from all n positions and not just from those still to come, and the last
        // record draws as well. A layout with another range or number of draws would give a
        // different order.
        for (int i = 1; i <= n; ++i)
            std::swap(expected[i - 1], expected[RandomInt(random, 1, n) - 1]);
        // The same seed again, so that the layout meets the very numbers used for the expected
        // order. Nothing else may draw from the source in between.
        SeedRandom(random, 1234 + n);
        FakeMeasurer fake;
        PlacementState state;
        LayoutHorizontal(*doc, state, Measuring(fake), kTallCanvas, random);
        EXPECT_EQ(TextsOf(*doc), expected) << n << " words";
        // Sorting both lists shows that the shuffle lost no word and doubled none, whatever the
        // order.
        std::vector<std::string> sorted = TextsOf(*doc);
        std::sort(sorted.begin(), sorted.end());
        std::sort(words.begin(), words.end());
        EXPECT_EQ(sorted, words) << "every word once";
    }
}

// A plain function pointer is enough for the change, as none of the lambdas in the table captures
// anything.
struct HostileRowCase {
    const char* name;
    void (*apply)(CloudDocument&);
    int canvasWidth;
};

void PrintTo(const HostileRowCase& c, std::ostream* os) {
    *os << c.name;
}

// For the cases in which the canvas width alone is extreme.
void NoChange(CloudDocument&) {}

const HostileRowCase kHostileRowCases[] = {
    {"edge_margin_max", [](CloudDocument& d) { d.Settings.EdgeMargin = INT32_MAX; }, 670},
    {"edge_margin_min", [](CloudDocument& d) { d.Settings.EdgeMargin = INT32_MIN; }, 670},
    {"word_margins_max",
     [](CloudDocument& d) { d.Settings.WordMarginHor = d.Settings.WordMarginVert = INT32_MAX; },
     670},
    {"word_margins_min",
     [](CloudDocument& d) { d.Settings.WordMarginHor = d.Settings.WordMarginVert = INT32_MIN; },
     670},
    {"font_sizes_extreme",
     [](CloudDocument& d) {
         // Odd records get the largest size and even ones the smallest, so both ends meet within a
         // row or in neighbouring rows.
         for (int k = 1; k <= 30; ++k) d.Words[k].FontSize = k % 2 ? INT32_MAX : INT32_MIN;
     },
     670},
    {"baseline_with_extreme_sizes",
     [](CloudDocument& d) {
         d.Settings.Baseline = 1;
         // Every third record is changed, and the step of 3 alternates odd and even: 1 gets the
         // maximum, 4 the minimum, 7 the maximum. The rest keep size 12, so ordinary and extreme
         // descents are lined up together.
         for (int k = 1; k <= 30; k += 3) d.Words[k].FontSize = k % 2 ? INT32_MAX : INT32_MIN;
     },
     670},
    {"word_count_max", [](CloudDocument& d) { d.Settings.CloudWordCount = INT32_MAX; }, 670},
    {"word_count_min", [](CloudDocument& d) { d.Settings.CloudWordCount = INT32_MIN; }, 670},
    {"pattern_min", [](CloudDocument& d) { d.Settings.Pattern = INT32_MIN; }, 670},
    {"canvas_min", NoChange, INT32_MIN},
    {"canvas_max", NoChange, INT32_MAX},
};

// Text extents that grow with the font size to the ends of the 32-bit range.
TextExtent ExtremeMeasure(std::string_view text, int fontSize) {
    // The product is formed in 64 bits and only then cut to the 32-bit range. "w0" at size 12 is 3
    // x 12 = 36 wide; at INT32_MAX it would be three times too large and becomes INT32_MAX.
    return {SaturateToInt32(int64_t(fontSize) * int64_t(text.size() + 1)), fontSize, fontSize / 3};
}

struct OffCanvasCase {
    const char* name;
    QSize canvas;
    std::vector<int> hidden;  // records whose boxes leave the canvas
};

// Three rows of 100 x 30 boxes (two words a row at width 250), and a last
// word of 300 x 30 on a row of its own.
TEST(HorizontalRows, WordsOffTheCanvasAreHiddenAndListedTheRestStayInPlace) {
    RandomSource random;
    // The row bottoms are 40, 70, 100 and 130. A box may touch the canvas edge, so height 100
    // keeps the third row and 99 loses it; the edge margin plays no part in this. The last word
    // reaches from 10 to 250, which fits a width of 250 but not 240.
    const OffCanvasCase cases[] = {
        {"every row fits", {250, 130}, {}},
        {"last row below the bottom", {250, 100}, {7}},
        {"two rows cut", {250, 70}, {5, 6, 7}},
        {"the bottom edge one pixel above a row's end", {250, 99}, {5, 6, 7}},
        {"the wide word wider than the canvas", {240, 200}, {7}},
    };
    const std::vector<std::string> words = {"a", "b", "c", "d", "e", "f", "wide"};
    FakeMeasurer fake{{{"a", {100, 30, 5}},
                       {"b", {100, 30, 5}},
                       {"c", {100, 30, 5}},
                       {"d", {100, 30, 5}},
                       {"e", {100, 30, 5}},
                       {"f", {100, 30, 5}},
                       {"wide", {240, 30, 5}}}};
    for (const OffCanvasCase& c : cases) {
        auto tall = CloudOf(words);
        tall->Settings.Pattern = 0;
        tall->Settings.EdgeMargin = 10;
        tall->Settings.WordMarginHor = 0;
        tall->Settings.WordMarginVert = 0;
        // Copied before either layout runs, so both start from the same records.
        auto doc = std::make_unique<CloudDocument>(*tall);
        PlacementState unbounded, state;
        // The same width gives the same row breaks, and the great height hides no row. Its boxes
        // are the measure for the run on the real canvas.
        LayoutHorizontal(*tall, unbounded, Measuring(fake), QSize(c.canvas.width(), 100000),
                         random);
        LayoutHorizontal(*doc, state, Measuring(fake), c.canvas, random);
        std::string listed;
        for (int k = 1; k <= 7; ++k) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), k) != c.hidden.end();
            EXPECT_EQ(doc->Words[k].Visible, hidden ? 0 : 1) << c.name << " word " << k;
            EXPECT_EQ(BoxOf(doc->Words[k]), BoxOf(tall->Words[k])) << c.name << " word " << k;
            // The list has a line break before every word, the first included, and follows record
            // order.
            if (hidden) listed += "\r\n" + words[static_cast<size_t>(k - 1)];
        }
        EXPECT_EQ(state.UnplacedWords, listed) << c.name;
        EXPECT_EQ(state.TotalIterations, 0) << c.name;
    }
}

class HorizontalHostileValues : public ::testing::TestWithParam<HostileRowCase> {};

TEST_P(HorizontalHostileValues, BoxesSaturateInsteadOfWrapping) {
    RandomSource random;
    const HostileRowCase& c = GetParam();
    // The document is built anew for every pattern, because the layout before has reordered and
    // changed it.
    for (int32_t pattern = 1; pattern <= 4; ++pattern) {
        std::vector<std::string> words;
        for (int k = 0; k < 30; ++k) words.push_back("w" + std::to_string(k));
        auto doc = CloudOf(words);
        doc->Settings.Pattern = pattern;
        // Comes after the pattern is set, so that a case which changes the pattern itself has the
        // last word.
        c.apply(*doc);
        const WordEntry recordZero = doc->Words[0];
        PlacementState state;
        LayoutHorizontal(*doc, state, ExtremeMeasure, QSize(c.canvasWidth, INT32_MAX), random);
        EXPECT_EQ(std::memcmp(&doc->Words[0], &recordZero, sizeof recordZero), 0) << c.name;
        // Some cases set the count to the ends of the range. The loop may visit only records that
        // exist, and a negative count means none.
        const int count = std::clamp(doc->Settings.CloudWordCount, 0, kMaxCloudWords);
        for (int k = 1; k <= count; ++k) {
            const WordEntry& w = doc->Words[k];
            // Measured again from the record as it stands after sorting. In 64 bits even two
            // margins at the minimum fit: 36 - 4294967296 is -4294967260.
            const int64_t width = int64_t(ExtremeMeasure(ReadText(w.Text), w.FontSize).width) +
                                  2 * int64_t(doc->Settings.WordMarginHor);
            // Edges that the 32-bit fields can hold keep the box's true width.
            if (w.Left != INT32_MAX && w.Left != INT32_MIN && w.Right != INT32_MAX &&
                w.Right != INT32_MIN) {
                // An edge at either limit may have been cut there, and the distance between the
                // edges then no longer tells the width.
                EXPECT_EQ(int64_t(w.Right) - w.Left, width) << c.name << " word " << k;
            }
            // Negative margins or sizes can make the width negative, and the right edge may then
            // lie left of the left one. Only other boxes must have their edges in order.
            if (width >= 0) {
                EXPECT_LE(w.Left, w.Right) << c.name << " word " << k;
            }
        }
    }
}

// Each entry becomes a test of its own, named after the case, so a failure points to the value
// that caused it.
INSTANTIATE_TEST_SUITE_P(Documents, HorizontalHostileValues, ::testing::ValuesIn(kHostileRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
