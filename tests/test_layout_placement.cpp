#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

#include "layout/box_index.h"
#include "layout/placement.h"
#include "layout/tight.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "test_layout_fixtures.h"

namespace {

using namespace layout_test;

// The defaults leave the clock limit off, so a test that passes only `maxIterations` runs on tries
// alone. The count is compared with `>`, so a limit of N lets a word make N + 1 tries.
AppSettings Limits(int32_t maxIterations, int32_t limitTime = 0, int32_t maxTime = 7) {
    AppSettings s;
    s.MaxIterations = maxIterations;
    s.LimitTime = limitTime;
    s.MaxTime = maxTime;
    return s;
}

// The shared-area rule written independently of the index.
bool ShareArea(const WordEntry& a, const WordEntry& b) {
    // Both comparisons are strict, so boxes that merely touch share nothing: right 50 against left
    // 50 gives 50 < 50. An empty or inverted box shares area with nothing either, since its own
    // left is already at or past its own right.
    return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
           std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

// Numbering makes the texts distinct, so a list of unplaced words tells which ones are missing.
// The texts start at w0 while records start at 1, so record k holds "w" followed by k - 1.
std::vector<std::string> NumberedWords(int n) {
    std::vector<std::string> words;
    for (int k = 0; k < n; ++k) words.push_back("w" + std::to_string(k));
    return words;
}

// Plain tries until a box fits or the tries run out, scanning every earlier record.
void PlainTriesPlacement(CloudDocument& doc, PlacementState& out, const AppSettings& settings,
                         FakeMeasurer& measure, QSize canvas, const MaskPicture* mask,
                         RandomSource& random) {
    const CloudSettings& s = doc.Settings;
    const int64_t W = canvas.width(), H = canvas.height();
    // Clears counts and texts of an earlier run, as the real placement is expected to do.
    out = {};
    for (int i = 1; i <= s.CloudWordCount; ++i) {
        WordEntry& w = doc.Words[i];
        int64_t tries = 0;
        for (;;) {
            // Left is drawn before top, and both are drawn before anything can reject the try.
            // Swapping them or skipping one would shift the random sequence for the rest of the
            // run.
            int64_t left = RandomInt(random, s.EdgeMargin, W);
            int64_t top = RandomInt(random, s.EdgeMargin, H);
            // Only these two rotation values turn a word on its side. The extents are then
            // swapped, but the word margins added below are not: the horizontal margin still
            // widens the box.
            bool turned = s.AllowRotation && (w.Rotation == 5 || w.Rotation == 6);
            TextExtent e = measure(ReadText(w.Text), w.FontSize);
            int64_t bw = turned ? e.height : e.width, bh = turned ? e.width : e.height;
            // Pulls a box that would stick out back to the last left that keeps the edge margin. A
            // box too wide for the canvas ends up left of the margin: 100 wide, margin 10 and a
            // box of 85 give at most 5, whatever was drawn.
            w.Left =
                static_cast<int32_t>(std::min(left, W - bw - 2 * s.WordMarginHor - s.EdgeMargin));
            w.Top =
                static_cast<int32_t>(std::min(top, H - bh - 2 * s.WordMarginVert - s.EdgeMargin));
            w.Right = static_cast<int32_t>(w.Left + bw + 2 * s.WordMarginHor);
            w.Bottom = static_cast<int32_t>(w.Top + bh + 2 * s.WordMarginVert);
            bool failed = false;
            if (mask && !MaskAllowsBox(*mask, s.MaskColor, w.Left, w.Top, w.Right, w.Bottom))
                failed = true;
            // Visibility is not consulted, so the last box of a word that was given up still
            // blocks the words after it.
            for (int k = 1; !failed && k < i; ++k) failed = ShareArea(w, doc.Words[k]);
            ++tries;
            ++out.TotalIterations;
            // `tries` already includes this one, so with a limit of 250 the 251st try gives the
            // word up, even when its box happens to fit. A limit of 0 therefore hides each word
            // after a single try.
            bool givenUp = tries > settings.MaxIterations;
            if (givenUp) {
                out.UnplacedWords += "\r\n" + ReadText(w.Text);
                w.Visible = 0;
            }
            if (!failed || givenUp) break;
        }
    }
}

// Plain tries a word makes before a box whose every position lies on the
// canvas has its next try drawn among the positions that hold it: one per
// 2,048 canvas pixels, at least 32 (the fewest, on every small canvas here).
constexpr int64_t kPlainTries = 32;

// The area term takes over once the canvas reaches 33 * 2,048 = 67,584 pixels. A 670 x 430 canvas
// gives 288,100 / 2,048 = 140 tries, while 200 x 100 gives 9 and is raised to 32.
int64_t PlainTriesOn(int64_t W, int64_t H) {
    return std::max(kPlainTries, W * H / 2048);
}

// The placement as described, written plainly: measure on every try, scan
// every earlier record. A box whose every position lies on the canvas, after
// its failed plain tries (`PlainTriesOn`), has its next try drawn among all positions
// that hold it (listed one by one, each weighted by how many draws the pull
// inside puts there), and is given up at once when none does.
bool WhollyOnCanvas(const CloudSettings& s, int64_t W, int64_t H, int64_t bw, int64_t bh) {
    // `bw` and `bh` include the word margins. The last two tests ask for at least one left and one
    // top between the edge margins: 100 wide, margin 10 and a box of 85 give 100 - 85 - 10 = 5,
    // which is below 10, so such a box only gets plain tries. The area bound of 2^24 pixels keeps
    // the listing of positions affordable.
    return W * H <= (int64_t{1} << 24) && s.EdgeMargin >= 0 && bw > 0 && bh > 0 &&
           W - bw - s.EdgeMargin >= s.EdgeMargin && H - bh - s.EdgeMargin >= s.EdgeMargin;
}

// Judges the box now in `w` against the mask and the records before `i`. Record `i` itself must
// stay out of the scan, because a word with any area would collide with itself. A null mask means
// that only earlier boxes matter.
bool TryFails(const CloudDocument& doc, int i, const WordEntry& w, const MaskPicture* mask) {
    const CloudSettings& s = doc.Settings;
    if (mask && !MaskAllowsBox(*mask, s.MaskColor, w.Left, w.Top, w.Right, w.Bottom)) return true;
    for (int k = 1; k < i; ++k)
        if (ShareArea(w, doc.Words[k])) return true;
    return false;
}

// Draws among the positions that hold `w`'s box; false when none does. For
// each top, an earlier box rules out the lefts that would share area with it.
bool DrawAmongFree(const CloudDocument& doc, int i, WordEntry& w, int64_t W, int64_t H,
                   const MaskPicture* mask, RandomSource& random) {
    const CloudSettings& s = doc.Settings;
    // The size is read from the box the last plain try left in `w`, so at least one plain try must
    // come first. The plain tries number at least 32, which ensures that.
    const int64_t bw = w.Right - w.Left, bh = w.Bottom - w.Top;
    // The last positions inside the edge margin. `WhollyOnCanvas` has shown them to be no less
    // than the margin, so the lists built from them have at least one entry.
    const int64_t lastLeft = W - bw - s.EdgeMargin, lastTop = H - bh - s.EdgeMargin;
    // `weight` counts the pairs of left and top draws that would have ended at this position.
    struct Free {
        int64_t left, top, weight;
    };
    std::vector<Free> free;
    int64_t total = 0;
    for (int64_t top = s.EdgeMargin; top <= lastTop; ++top) {
        // Indexed by the left coordinate itself, so the entries below the edge margin exist but
        // are not read.
        std::vector<char> ruledOut(static_cast<size_t>(lastLeft + 1), 0);
        for (int k = 1; k < i; ++k) {
            const WordEntry& e = doc.Words[k];
            // An empty box shares area with nothing, yet the loop below would still rule out
            // positions for it: with left and right both 50 and `bw` 10, lefts 41 to 49. Skipping
            // it keeps this listing in step with `ShareArea`.
            if (e.Left >= e.Right || e.Top >= e.Bottom) continue;
            if (!(top < e.Bottom && e.Top < top + bh)) continue;
            // A left shares columns with the earlier box when left + bw > e.Left and left <
            // e.Right. For a box from 50 to 60 and `bw` 10 that is 41 to 59; at 40 and at 60 the
            // two only touch. The floor of 0 keeps the index from going negative.
            for (int64_t left = std::max<int64_t>(e.Left - bw + 1, 0);
                 left < e.Right && left <= lastLeft; ++left)
                ruledOut[static_cast<size_t>(left)] = 1;
        }
        for (int64_t left = s.EdgeMargin; left <= lastLeft; ++left) {
            if (ruledOut[static_cast<size_t>(left)]) continue;
            if (mask && !MaskAllowsBox(*mask, s.MaskColor, int(left), int(top), int(left + bw),
                                       int(top + bh)))
                continue;
            // Draws run up to and including the canvas size, and those past the last position are
            // pulled back onto it. With W 200, a box 6 wide and no margin, the last left is 194
            // and collects the draws 194 to 200, a weight of 7. The other lefts are reached by one
            // draw each.
            const int64_t weight =
                (left == lastLeft ? W - lastLeft + 1 : 1) * (top == lastTop ? H - lastTop + 1 : 1);
            free.push_back({left, top, weight});
            total += weight;
        }
    }
    // Leaves before anything is drawn, so a word that fits nowhere takes no number from the random
    // sequence here. A draw on this path would move every later word.
    if (total == 0) return false;
    // A single number picks the position, where a plain try takes two.
    int64_t pick = RandomInt(random, 0, total - 1);
    // Walks the list, taking each weight off the pick until it falls inside one. With weights 1, 1
    // and 7, picks 0 and 1 choose the first two positions and picks 2 to 8 the third.
    for (const Free& at : free) {
        if (pick < at.weight) {
            w.Left = int32_t(at.left), w.Top = int32_t(at.top);
            w.Right = int32_t(at.left + bw), w.Bottom = int32_t(at.top + bh);
            return true;
        }
        pick -= at.weight;
    }
    return false;
}

// Gives each word its plain tries and then, where its positions can be listed, one try drawn among
// the free ones. That drawn try cannot fail, so a listed word ends there at the latest: placed,
// given up because nothing was free, or given up because the try passed the limit.
void ReferencePlacement(CloudDocument& doc, PlacementState& out, const AppSettings& settings,
                        FakeMeasurer& measure, QSize canvas, const MaskPicture* mask,
                        RandomSource& random) {
    const CloudSettings& s = doc.Settings;
    const int64_t W = canvas.width(), H = canvas.height();
    out = {};
    for (int i = 1; i <= s.CloudWordCount; ++i) {
        WordEntry& w = doc.Words[i];
        int64_t tries = 0;
        for (;;) {
            bool turned = s.AllowRotation && (w.Rotation == 5 || w.Rotation == 6);
            TextExtent e = measure(ReadText(w.Text), w.FontSize);
            int64_t bw = turned ? e.height : e.width, bh = turned ? e.width : e.height;
            // The margins are added before asking, since the whole box must lie on the canvas and
            // not just the text.
            const bool listed =
                WhollyOnCanvas(s, W, H, bw + 2 * s.WordMarginHor, bh + 2 * s.WordMarginVert);
            bool failed = false;
            // Equality is enough, as the word leaves the loop whichever way this goes. With 32
            // plain tries the drawn one is the 33rd; a limit below 32 gives the word up before it
            // gets here.
            if (listed && tries == PlainTriesOn(W, H)) {
                if (!DrawAmongFree(doc, i, w, W, H, mask, random)) {
                    // Nothing was tried, so nothing is counted: on a small canvas a word that fits
                    // nowhere adds 32 to the total and not 33. It keeps the box of its last plain
                    // try, and later words must avoid that box.
                    out.UnplacedWords += "\r\n" + ReadText(w.Text);
                    w.Visible = 0;
                    break;
                }
            } else {
                int64_t left = RandomInt(random, s.EdgeMargin, W);
                int64_t top = RandomInt(random, s.EdgeMargin, H);
                w.Left = static_cast<int32_t>(
                    std::min(left, W - bw - 2 * s.WordMarginHor - s.EdgeMargin));
                w.Top = static_cast<int32_t>(
                    std::min(top, H - bh - 2 * s.WordMarginVert - s.EdgeMargin));
                w.Right = static_cast<int32_t>(w.Left + bw + 2 * s.WordMarginHor);
                w.Bottom = static_cast<int32_t>(w.Top + bh + 2 * s.WordMarginVert);
                failed = TryFails(doc, i, w, mask);
            }
            ++tries;
            ++out.TotalIterations;
            // Applies to the drawn try as well, so a position found on the try after the limit
            // still leaves the word hidden.
            bool givenUp = tries > settings.MaxIterations;
            if (givenUp) {
                out.UnplacedWords += "\r\n" + ReadText(w.Text);
                w.Visible = 0;
            }
            if (!failed || givenUp) break;
        }
    }
}

// A mask with a filled disc of `inside` on a ground of `outside`.
MaskPicture DiscMask(int size, int32_t inside, int32_t outside, QSize canvas) {
    MaskPicture mask = PlainMask({size, size}, outside, canvas);
    // Pixels are measured from their centres, hence the added 0.5, which keeps the disc symmetric.
    // At size 16 the radius is 8: pixel (0, 7) gives 56.25 + 0.25 < 64 and is filled, while pixel
    // (0, 0) gives 112.5 and stays ground.
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x + 0.5 - r) * (x + 0.5 - r) + (y + 0.5 - r) * (y + 0.5 - r) < r * r)
                mask.image.setPixel(x, y, RgbFromColor(inside));
    return mask;
}

struct CrowdCase {
    const char* name;
    int words;
    QSize canvas;
    int32_t maxIterations;
    int32_t allowRotation;
    bool useMask;
    int32_t fontSize = 0;  // every word's size; 0 for sizes that change from word to word
};

// GoogleTest finds this by argument lookup and prints the name in failures; without it the struct
// would show up as raw bytes.
void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementMatchesReference : public ::testing::TestWithParam<CrowdCase> {};

// The index, the bit rows of free positions, the single measurement per word
// and the saturating arithmetic must not change any try: same seed, same
// boxes, same visibility, same counts.
TEST_P(PlacementMatchesReference, EveryBoxVisibilityAndCount) {
    RandomSource random;
    const CrowdCase& c = GetParam();
    auto expected = CloudOf(NumberedWords(c.words));
    for (int k = 1; k <= c.words; ++k) {
        expected->Words[k].FontSize = c.fontSize != 0 ? c.fontSize : 8 + (k * 7) % 40;
        expected->Words[k].Rotation = k % 7;
    }
    expected->Settings.AllowRotation = c.allowRotation;
    expected->Settings.MaskColor = 0xFFFFFF;
    auto actual = std::make_unique<CloudDocument>(*expected);
    MaskPicture mask = DiscMask(64, 0x000000, 0xFFFFFF, c.canvas);
    const AppSettings settings = Limits(c.maxIterations);

    FakeMeasurer referenceMeasure;
    PlacementState want;
    SeedRandom(random, 42);
    ReferencePlacement(*expected, want, settings, referenceMeasure, c.canvas,
                       c.useMask ? &mask : nullptr, random);

    FakeMeasurer fake;
    PlacementState got;
    SeedRandom(random, 42);
    if (c.useMask) {
        PlaceInMask(*actual, got, settings, Measuring(fake), c.canvas, mask, random, TickSource{});
    } else {
        PlaceRandom(*actual, got, settings, Measuring(fake), c.canvas, random, TickSource{});
    }

    EXPECT_EQ(got.TotalIterations, want.TotalIterations);
    EXPECT_EQ(got.UnplacedWords, want.UnplacedWords);
    EXPECT_FALSE(got.PlacementTimedOut);
    EXPECT_EQ(fake.calls, c.words) << "each word is measured once";
    for (int k = 0; k <= kMaxCloudWords; ++k) {
        const WordEntry& a = actual->Words[k];
        const WordEntry& e = expected->Words[k];
        ASSERT_EQ(std::memcmp(&a, &e, sizeof a), 0)
            << "record " << k << ": (" << a.Left << "," << a.Top << ")-(" << a.Right << ","
            << a.Bottom << ") visible " << a.Visible << ", expected (" << e.Left << "," << e.Top
            << ")-(" << e.Right << "," << e.Bottom << ") visible " << e.Visible;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, PlacementMatchesReference,
    ::testing::Values(CrowdCase{"roomy", 40, {670, 430}, 2000, 0, false},
                      CrowdCase{"crowded_some_given_up", 150, {300, 200}, 300, 1, false},
                      CrowdCase{"mask", 99, {670, 430}, 500, 1, true},
                      CrowdCase{"tiny_canvas", 30, {20, 15}, 50, 1, false},
                      CrowdCase{"full_canvas_one_try_each", 80, {120, 80}, 100000, 1, false},
                      CrowdCase{"full_mask", 60, {120, 80}, 100000, 1, true},
                      // Words of one height list their positions one after another, each
                      // after the boxes placed and given up since the last.
                      CrowdCase{"one_height_crowded", 300, {300, 200}, 400, 0, false, 12},
                      CrowdCase{"one_height_turned_mask", 200, {300, 200}, 400, 1, true, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaceRandom, PlacedBoxesNeverShareArea) {
    RandomSource random;
    auto doc = CloudOf(NumberedWords(200));
    FakeMeasurer fake;
    PlacementState state;
    SeedRandom(random, 7);
    PlaceRandom(*doc, state, Limits(5000), Measuring(fake), {500, 400}, random, TickSource{});
    // Each pair is checked once. Hidden words are passed over because they keep the last box
    // tried, which may well overlap another.
    for (int a = 1; a <= 200; ++a)
        for (int b = a + 1; b <= 200; ++b)
            if (doc->Words[a].Visible && doc->Words[b].Visible) {
                ASSERT_FALSE(ShareArea(doc->Words[a], doc->Words[b])) << a << " and " << b;
            }
}

TEST(PlaceRandom, FirstTryDrawsLeftThenTopAndPullsTheBoxInside) {
    RandomSource random;
    auto doc = CloudOf({"solo"});
    doc->Settings.EdgeMargin = 10;
    doc->Settings.WordMarginHor = 5;
    doc->Settings.WordMarginVert = 2;
    FakeMeasurer fake{{{"solo", {200, 30, 6}}}};
    const QSize canvas(300, 100);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // The first seeding foretells the two draws, and the second replays them for the placement
        // under test.
        SeedRandom(random, seed);
        // The two initialisers run from left to right, so left takes the first number, the order
        // the placement has to follow.
        const int64_t left = RandomInt(random, 10, 300), top = RandomInt(random, 10, 100);
        SeedRandom(random, seed);
        PlacementState state;
        PlaceRandom(*doc, state, Limits(100), Measuring(fake), canvas, random, TickSource{});
        const WordEntry& w = doc->Words[1];
        // The cap is the canvas less the text, two word margins of 5 and the edge margin: 80.
        // Draws from 80 to 300 land there, and smaller ones stay where they fell.
        EXPECT_EQ(w.Left, std::min<int64_t>(left, 300 - 200 - 10 - 10));
        // Likewise 100 - 30 - 2 * 2 - 10 = 56.
        EXPECT_EQ(w.Top, std::min<int64_t>(top, 100 - 30 - 4 - 10));
        // The box includes the margins on both sides: 200 + 2 * 5 across, and 30 + 2 * 2 down.
        EXPECT_EQ(w.Right - w.Left, 210);
        EXPECT_EQ(w.Bottom - w.Top, 34);
        EXPECT_EQ(state.TotalIterations, 1);
        EXPECT_EQ(state.WordTries, 1);
    }
}

// Two 50 x 50 words on a 100 x 50 canvas fit only side by side, touching at x = 50.
TEST(PlaceRandom, BoxesTouchingAlongAnEdgeAreBothPlaced) {
    RandomSource random;
    FakeMeasurer fake{{{"aa", {50, 50, 0}}, {"bb", {50, 50, 0}}}};
    int sideBySide = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        auto doc = CloudOf({"aa", "bb"});
        doc->Settings.EdgeMargin = 0;
        doc->Settings.WordMarginHor = 0;
        doc->Settings.WordMarginVert = 0;
        PlacementState state;
        SeedRandom(random, seed);
        // The try limit is far beyond 33, so a word listed as unplaced was given up for want of a
        // free position and not because its tries ran out.
        PlaceRandom(*doc, state, Limits(100000), Measuring(fake), {100, 50}, random, TickSource{});
        const WordEntry& a = doc->Words[1];
        const WordEntry& b = doc->Words[2];
        // Anywhere else, the first word leaves less than 50 pixels on either side, so the second
        // cannot fit. The pull inside sends the draws 50 to 100 to left 50, so about half of the
        // seeds get past this check.
        if (a.Left != 0 && a.Left != 50) {
            EXPECT_EQ(state.UnplacedWords, "\r\nbb") << "seed " << seed;
            continue;
        }
        ++sideBySide;
        // With the first word at 50, the second must land on left 0, which one draw in 101 gives.
        // Plain tries will often miss it, so this also depends on the drawn try finding the one
        // free position.
        EXPECT_EQ(state.UnplacedWords, "") << "seed " << seed;
        EXPECT_EQ(b.Visible, 1);
        EXPECT_EQ(b.Left, 50 - a.Left);
        EXPECT_TRUE(a.Right == b.Left || b.Right == a.Left);
    }
    // Guards against a loop in which each seed took the early way out and the touching case was
    // never checked.
    EXPECT_GT(sideBySide, 0);
}

TEST(PlaceRandom, NoTriesAllowedGivesUpEveryWordAfterOneTry) {
    RandomSource random;
    auto doc = CloudOf({"one", "two", "three"});
    FakeMeasurer fake;
    PlacementState state;
    // Text from an earlier run, which must not turn up in the list below.
    state.UnplacedWords = "\r\nleft over";
    RecordingHost host{{670, 430}};
    // A clock that stands still: the time limit is switched on, but its seven seconds never pass,
    // so the tries alone end each word.
    SteppingClock clock(0);
    PlaceRandom(*doc, state, Limits(0, 1, 7), Measuring(fake), {670, 430}, random, clock.ticks,
                &host);
    EXPECT_EQ(state.UnplacedWords, "\r\none\r\ntwo\r\nthree");
    EXPECT_EQ(state.TotalIterations, 3);
    EXPECT_FALSE(state.PlacementTimedOut);
    EXPECT_EQ(host.beeps, 0);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(doc->Words[k].Visible, 0);
        // The fake measures 10 pixels a letter here. A word that was given up still has the box of
        // its only try, margins of 5 included.
        const int textWidth = 10 * static_cast<int>(ReadText(doc->Words[k].Text).size());
        EXPECT_EQ(doc->Words[k].Right - doc->Words[k].Left, textWidth + 2 * 5);
    }
}

struct TurnCase {
    int32_t allowRotation;
    int32_t rotation;
    int expectedWidth;
    int expectedHeight;
};

// Tries both turning values with rotation allowed and forbidden, and the values 0 and 4, which
// must never turn a word. The expected sizes show that the margins stay with the canvas: a turned
// word is 30 + 10 wide and 100 + 6 high.
TEST(PlaceRandom, TurnedWordsGetTallBoxes) {
    RandomSource random;
    // 100 x 30 along the text, margins 5 across and 3 up and down.
    const TurnCase cases[] = {
        {1, kRotationUp, 30 + 10, 100 + 6}, {1, kRotationDown, 30 + 10, 100 + 6},
        {1, 0, 100 + 10, 30 + 6},           {1, 4, 100 + 10, 30 + 6},
        {0, kRotationUp, 100 + 10, 30 + 6}, {0, kRotationDown, 100 + 10, 30 + 6},
    };
    for (const TurnCase& c : cases) {
        auto doc = CloudOf({"turn"});
        doc->Settings.AllowRotation = c.allowRotation;
        doc->Settings.WordMarginHor = 5;
        doc->Settings.WordMarginVert = 3;
        doc->Words[1].Rotation = c.rotation;
        FakeMeasurer fake{{{"turn", {100, 30, 7}}}};
        PlacementState state;
        PlaceRandom(*doc, state, Limits(10), Measuring(fake), {670, 430}, random, TickSource{});
        const WordEntry& w = doc->Words[1];
        EXPECT_EQ(w.Right - w.Left, c.expectedWidth) << c.allowRotation << "/" << c.rotation;
        EXPECT_EQ(w.Bottom - w.Top, c.expectedHeight) << c.allowRotation << "/" << c.rotation;
    }
}

// A word that fits nowhere is seen to fit nowhere after its plain tries where
// its positions can be listed; a box the pull inside leaves no choice spends
// every try.
TEST(PlaceInMask, MaskEntirelyInMaskColorAcceptsNoWord) {
    RandomSource random;
    struct Case {
        int textWidth;  // 175: too wide to leave the pull inside any choice
        int64_t tries;
    };
    // Text 40 wide makes a box of 50, with lefts from 10 to 140, so its positions can be listed
    // and each word stops after 32 plain tries. Text 175 wide makes a box of 185, whose last left
    // of 5 is inside the margin, so each word goes on to try 251, one past the limit of 250.
    for (const Case c : {Case{40, 2 * kPlainTries}, Case{175, 2 * 251}}) {
        auto doc = CloudOf({"alpha", "beta"});
        doc->Settings.MaskColor = 0x00FF00;
        const QSize canvas(200, 100);
        MaskPicture mask = PlainMask({8, 8}, 0x00FF00, canvas);
        FakeMeasurer fake{{{"alpha", {c.textWidth, 12, 3}}, {"beta", {c.textWidth, 12, 3}}}};
        PlacementState state;
        PlaceInMask(*doc, state, Limits(250), Measuring(fake), canvas, mask, random, TickSource{});
        EXPECT_EQ(state.UnplacedWords, "\r\nalpha\r\nbeta") << c.textWidth;
        EXPECT_EQ(state.TotalIterations, c.tries) << c.textWidth;
        EXPECT_EQ(doc->Words[1].Visible, 0);
        EXPECT_EQ(doc->Words[2].Visible, 0);
    }
}

// Drawing a try among the free positions gives each the chance that trying
// again until one fits gives it: a 6-pixel word beside a 188-pixel one on a
// canvas 200 wide, so few plain tries fit and many words reach the drawn try,
// the pull inside piling draws up on the last column, over many seeds.
TEST(PlaceRandom, SecondTryFallsWhereRepeatedTriesWould) {
    RandomSource random;
    const QSize canvas(200, 10);
    std::map<int, int> drawn, tried;
    int reachedTheDraw = 0;
    for (uint64_t seed = 1; seed <= 4000; ++seed) {
        // The same seed serves both methods. They part only where a word reaches the drawn try,
        // and the two tallies are then compared as distributions.
        for (bool plain : {false, true}) {
            auto doc = CloudOf({"wall", "cube"});
            doc->Settings.EdgeMargin = 0;
            doc->Settings.WordMarginHor = 0;
            doc->Settings.WordMarginVert = 0;
            // The wide word leaves 12 pixels in all, so the narrow one always has room on at least
            // one side: to the left from position 6 upwards, to the right up to position 6. When
            // the wide word is pulled to 12, as 189 of 201 draws do, only 7 of 201 draws place the
            // narrow one.
            FakeMeasurer fake{{{"wall", {188, 10, 0}}, {"cube", {6, 10, 0}}}};
            PlacementState state;
            SeedRandom(random, seed);
            if (plain)
                PlainTriesPlacement(*doc, state, Limits(100000), fake, canvas, nullptr, random);
            else
                PlaceRandom(*doc, state, Limits(100000), Measuring(fake), canvas, random,
                            TickSource{});
            ASSERT_EQ(doc->Words[2].Visible, 1);
            // Tallies the distance between the two words, negative when the narrow one stands on
            // the left. A distance seen for the first time starts from zero.
            ++(plain ? tried : drawn)[doc->Words[2].Left - doc->Words[1].Left];
            // After the run `WordTries` belongs to the last word, so 33 means that its 32 plain
            // tries failed and the drawn one placed it.
            if (!plain && state.WordTries == kPlainTries + 1) ++reachedTheDraw;
        }
    }
    // Without enough drawn tries the two tallies would agree for the wrong reason.
    EXPECT_GT(reachedTheDraw, 1000);
    // Only the keys matter here: together they cover the distances that either method produced,
    // including those just one of them reached.
    std::map<int, int> all = drawn;
    all.insert(tried.begin(), tried.end());
    for (const auto& [offset, unused] : all) {
        const double expected = tried[offset], got = drawn[offset];
        // The room for chance grows with the square root of the count, with 6 added for rare
        // distances: 100 expected allows 46 either way, and none expected allows 6.
        EXPECT_NEAR(got, expected, 4 * std::sqrt(expected) + 6) << "offset " << offset;
    }
}

// On a canvas that is not crowded every word fits within its plain tries, so
// nothing is listed and each lands where plain tries alone put it, try for try,
// including the words whose first tries failed.
TEST(PlaceRandom, WordsThatFitWithinThePlainTriesLandWherePlainTriesPutThem) {
    RandomSource random;
    auto expected = CloudOf(NumberedWords(60));
    for (int k = 1; k <= 60; ++k) expected->Words[k].FontSize = 8 + (k * 7) % 40;
    auto actual = std::make_unique<CloudDocument>(*expected);
    const QSize canvas(670, 430);
    FakeMeasurer fake;
    PlacementState want, got;
    SeedRandom(random, 9);
    PlainTriesPlacement(*expected, want, Limits(100000), fake, canvas, nullptr, random);
    SeedRandom(random, 9);
    PlaceRandom(*actual, got, Limits(100000), Measuring(fake), canvas, random, TickSource{});
    // More tries than words means that at least one word had to try again, so the comparison
    // covers retries and not just first draws.
    EXPECT_GT(want.TotalIterations, 60) << "some first tries must fail";
    EXPECT_EQ(got.TotalIterations, want.TotalIterations);
    EXPECT_EQ(got.UnplacedWords, "");
    for (int k = 1; k <= 60; ++k) {
        const WordEntry& a = actual->Words[k];
        const WordEntry& e = expected->Words[k];
        ASSERT_EQ(std::memcmp(&a, &e, sizeof a), 0) << "word " << k;
    }
}

TEST(PlaceInMask, WordsStayOnTheShape) {
    RandomSource random;
    auto doc = CloudOf(NumberedWords(60));
    doc->Settings.MaskColor = 0xFFFFFF;
    const QSize canvas(400, 400);
    // The ground has the mask colour and the disc does not, so the disc is the part open to words.
    MaskPicture mask = DiscMask(100, 0x202020, 0xFFFFFF, canvas);
    FakeMeasurer fake;
    PlacementState state;
    SeedRandom(random, 3);
    PlaceInMask(*doc, state, Limits(3000), Measuring(fake), canvas, mask, random, TickSource{});
    int visible = 0;
    for (int k = 1; k <= 60; ++k) {
        const WordEntry& w = doc->Words[k];
        // A hidden word keeps its last rejected box, whose corners may lie on the ground.
        if (!w.Visible) continue;
        ++visible;
        // Looks at the same four points that `MaskAllowsBox` decides on, reading right and bottom
        // as they stand and not one pixel less.
        for (auto [x, y] :
             {std::pair{w.Left, w.Top}, {w.Left, w.Bottom}, {w.Right, w.Top}, {w.Right, w.Bottom}})
            EXPECT_NE(MaskColorAt(mask, x, y), 0xFFFFFF) << "word " << k;
    }
    // Keeps the check above from passing merely because nearly every word was hidden.
    EXPECT_GT(visible, 10);
}

// A 4 x 4 picture on a 4 x 4 canvas: canvas columns 0, 1, 2, 3 read picture
// columns 0, 1, 3 and 4 (outside); likewise for rows.
TEST(MaskAllowsBox, OnlyTheFourCornersCount) {
    // Black all over except for two white pixels: (1, 1), read by canvas point (1, 1), and (3, 3),
    // read by canvas point (2, 2).
    MaskPicture mask = PlainMask({4, 4}, 0x000000, {4, 4});
    mask.image.setPixel(1, 1, RgbFromColor(0xFFFFFF));
    mask.image.setPixel(3, 3, RgbFromColor(0xFFFFFF));
    struct Case {
        int left, top, right, bottom;
        int32_t maskColor;
        bool allowed;
    };
    // The mask colour is part of each case. The last two show that a corner outside the picture
    // matches nothing, even when the mask colour is the invalid one, and that colours are compared
    // exactly: 0x000001 does not exclude black.
    const Case cases[] = {
        {1, 1, 2, 2, 0xFFFFFF, false},   // (left, top) on the colour
        {0, 0, 1, 1, 0xFFFFFF, false},   // (right, bottom)
        {0, 1, 1, 2, 0xFFFFFF, false},   // (right, top)
        {1, 0, 2, 1, 0xFFFFFF, false},   // (left, bottom)
        {2, 2, 3, 3, 0xFFFFFF, false},   // canvas point (2, 2) reads picture pixel (3, 3)
        {0, 0, 3, 2, 0xFFFFFF, true},    // the excluded pixel lies between the corners
        {0, 0, 2, 2, 0x000000, false},   // every corner black
        {3, 3, 5, 5, 0x000000, true},    // corners outside the picture never match
        {-2, -2, 3, 3, 0x000000, true},  // same, on the other sides
        {3, 3, 5, 5, kInvalidColor, true}, {0, 0, 3, 3, 0x000001, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskAllowsBox(mask, c.maskColor, c.left, c.top, c.right, c.bottom), c.allowed)
            << c.left << "," << c.top << "," << c.right << "," << c.bottom;
}

TEST(MaskAllowsBox, AnUnloadedMaskAcceptsEverything) {
    // No picture has been loaded, so there is no colour for a corner to match, whether the mask
    // colour is valid or not.
    MaskPicture none;
    EXPECT_TRUE(MaskAllowsBox(none, 0xFFFFFF, 0, 0, 10, 10));
    EXPECT_TRUE(MaskAllowsBox(none, kInvalidColor, 0, 0, 10, 10));
}

// With the mask rejecting every box, word 1 tries until the clock ends the run.
struct TimeCase {
    const char* name;
    // Switches the limit on or off; `maxTime` is the limit in seconds.
    int32_t limitTime;
    int32_t maxTime;
    int32_t maxIterations;
    int64_t totalIterations;
    bool timedOut;
    const char* unplaced;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementTimeLimit : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PlacementTimeLimit, EndsTheRunAndListsTheRest) {
    RandomSource random;
    const TimeCase& c = GetParam();
    auto doc = CloudOf({"alpha", "beta", "gamma"});
    doc->Settings.MaskColor = 0x000000;
    const QSize canvas(100, 100);
    MaskPicture mask = PlainMask({4, 4}, 0x000000, canvas);
    SteppingClock clock(1);  // one millisecond passes at every read
    RecordingHost host{{670, 430}};
    // Boxes too wide to leave the pull inside any choice (85 of the 80 pixels
    // between the edge margins): every try is a plain one.
    FakeMeasurer fake{{{"alpha", {75, 12, 3}}, {"beta", {75, 12, 3}}, {"gamma", {75, 12, 3}}}};
    PlacementState state;
    PlaceInMask(*doc, state, Limits(c.maxIterations, c.limitTime, c.maxTime), Measuring(fake),
                canvas, mask, random, clock.ticks, &host);
    EXPECT_EQ(state.TotalIterations, c.totalIterations);
    EXPECT_EQ(state.PlacementTimedOut, c.timedOut);
    // The host beeps once when the clock ends the run, and not at all when words merely run out of
    // tries.
    EXPECT_EQ(host.beeps, c.timedOut ? 1 : 0);
    EXPECT_EQ(state.UnplacedWords, c.unplaced);
    // Covers words the run never reached: once time is up they must be hidden as well as listed.
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(doc->Words[k].Visible, 0);
}

// One millisecond passes per try, so the total is also the time at the end. With a limit of 1,500
// tries, alpha is given up on its 1,501st and the clock stops beta on its 500th, which makes
// 2,001. With the clock off, the three words spend 1,501 tries each. A negative limit has passed
// as soon as the first try reads 1 ms.
INSTANTIATE_TEST_SUITE_P(
    Clock, PlacementTimeLimit,
    ::testing::Values(
        // The first try reads 1 ms after the start: already past a limit of 0 seconds.
        TimeCase{"zero_seconds", 1, 0, 100000, 1, true, "\r\nalpha\r\nbeta\r\ngamma"},
        // 2,000 ms is not past two seconds; 2,001 ms is.
        TimeCase{"strictly_past", 1, 2, 100000, 2001, true, "\r\nalpha\r\nbeta\r\ngamma"},
        // Given up and out of time on the same try: listed once.
        TimeCase{"given_up_on_the_last_try", 1, 2, 2000, 2001, true, "\r\nalpha\r\nbeta\r\ngamma"},
        TimeCase{"time_runs_out_on_a_later_word", 1, 2, 1500, 2001, true,
                 "\r\nalpha\r\nbeta\r\ngamma"},
        TimeCase{"limit_switched_off", 0, 0, 1500, 3 * 1501, false, "\r\nalpha\r\nbeta\r\ngamma"},
        TimeCase{"negative_limit", 1, -5, 100000, 1, true, "\r\nalpha\r\nbeta\r\ngamma"}),
    [](const auto& info) { return std::string(info.param.name); });

// Words that fit nowhere take their plain tries each; the clock is still read
// after every try: 25 ms a try runs past two seconds on the 81st, gamma's 17th.
TEST(PlaceInMask, TimeLimitEndsARunOfWordsThatFitNowhere) {
    RandomSource random;
    auto doc = CloudOf({"alpha", "beta", "gamma"});
    doc->Settings.MaskColor = 0x000000;
    const QSize canvas(100, 100);
    MaskPicture mask = PlainMask({4, 4}, 0x000000, canvas);
    SteppingClock clock(25);
    RecordingHost host{{670, 430}};
    // Measures 10 pixels a letter, so alpha's box is 60 wide and has lefts from 10 to 30. Its
    // positions can be listed, unlike those of the 75-pixel words in the time limit cases, and
    // each word stops at its plain tries.
    FakeMeasurer fake;
    PlacementState state;
    PlaceInMask(*doc, state, Limits(100000, 1, 2), Measuring(fake), canvas, mask, random,
                clock.ticks, &host);
    EXPECT_EQ(state.TotalIterations, 2 * kPlainTries + 17);
    EXPECT_TRUE(state.PlacementTimedOut);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(state.UnplacedWords, "\r\nalpha\r\nbeta\r\ngamma");
}

TEST(PlaceRandom, TimeLimitHidesTheWordJustPlaced) {
    RandomSource random;
    auto doc = CloudOf({"alpha", "beta"});
    SteppingClock clock(600);  // start at t, first try reads t + 600, second t + 1200
    RecordingHost host{{670, 430}};
    FakeMeasurer fake;
    PlacementState state;
    PlaceRandom(*doc, state, Limits(1000, 1, 1), Measuring(fake), {670, 430}, random, clock.ticks,
                &host);
    // The limit is 1,000 ms. The first try reads 600, so alpha stands; the second reads 1,200, and
    // beta is hidden and listed without regard to whether its box fitted.
    EXPECT_EQ(state.TotalIterations, 2);
    EXPECT_TRUE(state.PlacementTimedOut);
    EXPECT_EQ(state.UnplacedWords, "\r\nbeta");
    EXPECT_EQ(doc->Words[1].Visible, 1);
    EXPECT_EQ(doc->Words[2].Visible, 0);
    EXPECT_EQ(host.beeps, 1);
}

TEST(PlaceRandom, ARunStartsFromScratch) {
    RandomSource random;
    auto doc = CloudOf({"alpha"});
    FakeMeasurer fake;
    PlacementState state;
    state.PlacementTimedOut = true;
    state.TotalIterations = 99;
    state.UnplacedWords = "\r\nold";
    PlaceRandom(*doc, state, Limits(10), Measuring(fake), {670, 430}, random, TickSource{});
    EXPECT_FALSE(state.PlacementTimedOut);
    // The only word has no earlier box to meet and no mask to satisfy, so its first try must
    // succeed. Any other total would include the stale 99.
    EXPECT_EQ(state.TotalIterations, 1);
    EXPECT_EQ(state.UnplacedWords, "");
}

TEST(BoxIndex, AgreesWithALinearScan) {
    RandomSource random;
    struct Canvas {
        int64_t width, height;
    };
    // Two ordinary canvases, then the smallest, an empty one, one of negative width and one as
    // wide as a 32-bit value allows. The index has to give the linear scan's answer on each,
    // whatever part of a box lies outside the canvas.
    const Canvas canvases[] = {{670, 430}, {1200, 800}, {1, 1}, {0, 0}, {-40, 30}, {INT32_MAX, 5}};
    SeedRandom(random, 11);
    // One value in ten comes from the whole 32-bit range and one in ten is an exact end of it; the
    // rest lie within 50 pixels of the canvas. The span is raised to at least 1 so that the bounds
    // stay in order on empty and negative canvases.
    auto coordinate = [&](int64_t span) {
        // Mostly on the canvas, some far outside it, some at the 32-bit ends.
        switch (RandomInt(random, 0, 9)) {
            case 0:
                return static_cast<int32_t>(RandomInt(random, INT32_MIN, INT32_MAX));
            case 1:
                return RandomInt(random, 0, 1) ? INT32_MAX : INT32_MIN;
            default:
                return static_cast<int32_t>(
                    RandomInt(random, -50, std::max<int64_t>(span, 1) + 50));
        }
    };
    auto randomBox = [&](const Canvas& c) {
        PlacedBox b;
        b.left = coordinate(c.width);
        b.top = coordinate(c.height);
        // Ordinary sizes, empty and inverted boxes, huge ones.
        b.right = RandomInt(random, 0, 9) == 0
                      ? coordinate(c.width)
                      : static_cast<int32_t>(std::clamp<int64_t>(
                            int64_t(b.left) + RandomInt(random, -2, 300), INT32_MIN, INT32_MAX));
        // As with the right side, the sum is made in 64 bits and clamped, since `top` may already
        // be INT32_MAX. Offsets of 0 and below give the empty and inverted boxes.
        b.bottom = RandomInt(random, 0, 9) == 0
                       ? coordinate(c.height)
                       : static_cast<int32_t>(std::clamp<int64_t>(
                             int64_t(b.top) + RandomInt(random, -2, 80), INT32_MIN, INT32_MAX));
        return b;
    };
    for (const Canvas& c : canvases) {
        BoxIndex index;
        ResetBoxIndex(index, c.width, c.height);
        std::vector<PlacedBox> added;
        for (int n = 0; n < 3000; ++n) {
            // The query comes before the insertion, so the first one meets an empty index.
            const PlacedBox query = randomBox(c);
            ASSERT_EQ(BoxIntersectsAny(index, query), BoxIntersectsAnyLinear(added, query))
                << "canvas " << c.width << "x" << c.height << " after " << n << " boxes, query ("
                << query.left << "," << query.top << ")-(" << query.right << "," << query.bottom
                << ")";
            // Adding on every other round gives 1,500 boxes and 3,000 queries per canvas, with
            // answers compared at each stage of filling.
            if (n % 2 == 0) {
                const PlacedBox box = randomBox(c);
                AddBox(index, box);
                added.push_back(box);
            }
        }
    }
}

// Covered pixels are kept 64 to a word: boxes ending or starting at a word's
// edge, a single column, the canvas's last column.
TEST(BoxIndex, AgreesWithALinearScanAroundBitmapWordEdges) {
    struct Columns {
        int32_t left, right;
    };
    // With 64 columns to a word, the edges fall at 64, 128 and 192. The first box fills the last
    // column of a word, the next the first column of the following one, {64, 128} exactly one
    // word, and {127, 129} a column on each side of an edge. The last lies in a word the 200-pixel
    // canvas only partly uses.
    const Columns added[] = {{63, 64},  {64, 65},   {0, 64},   {64, 128},
                             {60, 130}, {127, 129}, {199, 200}};
    struct Rows {
        int32_t top, bottom;
    };
    // The boxes cover rows 5, 6 and 7. The first range shares row 7, the second touches from
    // below, the third touches from above and the fourth shares row 5; the last two lie inside the
    // box and around it.
    const Rows queryRows[] = {{7, 9}, {8, 10}, {0, 5}, {0, 6}, {6, 7}, {0, 20}};
    for (const Columns& a : added) {
        BoxIndex index;
        ResetBoxIndex(index, 200, 20);
        const std::vector<PlacedBox> boxes = {{a.left, 5, a.right, 8}};
        AddBox(index, boxes[0]);
        for (const Rows& r : queryRows)
            for (int32_t left = 50; left <= 199; ++left)
                for (int32_t width = 1; left + width <= 200 && width <= 80; ++width) {
                    // Widths up to 80 let a query reach into three words: columns 63 to 142 use
                    // the end of the first, the whole second and the start of the third.
                    const PlacedBox query{left, r.top, left + width, r.bottom};
                    ASSERT_EQ(BoxIntersectsAny(index, query), BoxIntersectsAnyLinear(boxes, query))
                        << "box columns " << a.left << ".." << a.right << ", query (" << left << ","
                        << r.top << ")-(" << left + width << "," << r.bottom << ")";
                }
    }
}

TEST(BoxIndex, TouchingAndEmptyBoxesDoNotIntersect) {
    struct Case {
        PlacedBox a, b;
        bool intersect;
    };
    // The last pair lies outside the canvas used below, so the index must find a box there too.
    // Its first box is also wider than a 32-bit difference can express.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},  // side by side
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},  // one above the other
        {{0, 0, 10, 10}, {9, 9, 20, 20}, true},    // one pixel shared
        {{0, 0, 10, 10}, {5, 5, 5, 8}, false},     // no width
        {{0, 0, 10, 10}, {8, 8, 3, 3}, false},     // inverted
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true},      // inside
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {-1, -1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxesIntersect(c.a, c.b), c.intersect);
        // Asked both ways round, as the answer must not depend on which box comes first.
        EXPECT_EQ(BoxesIntersect(c.b, c.a), c.intersect);
        BoxIndex index;
        ResetBoxIndex(index, 100, 100);
        AddBox(index, c.a);
        EXPECT_EQ(BoxIntersectsAny(index, c.b), c.intersect);
    }
}

}  // namespace

namespace {

// Any 32-bit value can reach placement from a cloud file or a prompt.
struct HostileCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*apply)(CloudDocument&);
    QSize canvas;
};

// For the cases in which the canvas alone is the extreme value.
void NoChange(CloudDocument&) {}

// Each entry pushes one setting, or several at once, to where 32-bit arithmetic would overflow: a
// word margin of INT32_MAX counted on both sides is already 4,294,967,294. The loops run to 20
// because the test builds its document with 20 words.
const HostileCase kHostileCases[] = {
    {"edge_margin_max", [](CloudDocument& d) { d.Settings.EdgeMargin = INT32_MAX; }, {670, 430}},
    {"edge_margin_min", [](CloudDocument& d) { d.Settings.EdgeMargin = INT32_MIN; }, {670, 430}},
    {"edge_margin_wider_than_canvas",
     [](CloudDocument& d) { d.Settings.EdgeMargin = 500; },
     {670, 430}},
    {"word_margins_max",
     [](CloudDocument& d) { d.Settings.WordMarginHor = d.Settings.WordMarginVert = INT32_MAX; },
     {670, 430}},
    {"word_margins_min",
     [](CloudDocument& d) { d.Settings.WordMarginHor = d.Settings.WordMarginVert = INT32_MIN; },
     {670, 430}},
    {"font_sizes_extreme",
     [](CloudDocument& d) {
         for (int k = 1; k <= 20; ++k) d.Words[k].FontSize = k % 2 ? INT32_MAX : INT32_MIN;
     },
     {670, 430}},
    {"rotation_extreme",
     [](CloudDocument& d) {
         d.Settings.AllowRotation = INT32_MIN;
         for (int k = 1; k <= 20; ++k) d.Words[k].Rotation = k % 2 ? INT32_MAX : kRotationUp;
     },
     {670, 430}},
    {"word_count_negative", [](CloudDocument& d) { d.Settings.CloudWordCount = -7; }, {670, 430}},
    {"word_count_min", [](CloudDocument& d) { d.Settings.CloudWordCount = INT32_MIN; }, {670, 430}},
    {"word_count_max", [](CloudDocument& d) { d.Settings.CloudWordCount = INT32_MAX; }, {670, 430}},
    {"mask_color_invalid",
     [](CloudDocument& d) { d.Settings.MaskColor = kInvalidColor; },
     {670, 430}},
    {"empty_canvas", NoChange, {0, 0}},
    {"one_pixel_canvas", NoChange, {1, 1}},
    {"negative_canvas", NoChange, {-300, -200}},
    {"huge_canvas", NoChange, {INT32_MAX, INT32_MAX}},
    {"everything_at_once",
     [](CloudDocument& d) {
         d.Settings.EdgeMargin = INT32_MIN;
         d.Settings.WordMarginHor = INT32_MAX;
         d.Settings.WordMarginVert = INT32_MIN;
         d.Settings.AllowRotation = 1;
         for (int k = 1; k <= 20; ++k) d.Words[k].FontSize = INT32_MAX;
     },
     {INT32_MAX, 1}},
};

// Grows with the font size until the 32-bit range ends, as a font cache measurer would.
TextExtent HugeCapableMeasure(std::string_view text, int fontSize) {
    // The product is formed in 64 bits and then held to the 32-bit range: three letters at
    // INT32_MAX would be 6,442,450,941 and come out as INT32_MAX. Negative font sizes give
    // negative extents, which placement must survive too.
    const int64_t width = int64_t(fontSize) * int64_t(text.size());
    return {SaturateToInt32(width), fontSize, fontSize / 4};
}

// The same sizes as solid ink, painted only when the cell is within `largest`.
MeasureInk HugeCapableInk(InkShape& kept) {
    // The returned function writes into `kept` and hands back a reference to it. `kept` must
    // therefore outlive the placement run, and a shape is good only until the next word is asked
    // for.
    return [&kept](const WordEntry& w, QSize largest) -> const InkShape& {
        const TextExtent e = HugeCapableMeasure(ReadText(w.Text), w.FontSize);
        // Starts each word as unpainted, so no ink from the previous word survives when this one
        // is too large or has no size.
        kept = InkShape{e.width, e.height, false, {}};
        // Keeps the extreme font sizes from reaching the allocation below, which grows with width
        // times height.
        if (e.width <= 0 || e.height <= 0 || e.width > largest.width() ||
            e.height > largest.height())
            return kept;
        kept.painted = true;
        kept.ink = {0, 0, e.width, e.height, {}};
        // Sets every bit, including those past the width in a row's last word.
        kept.ink.rows.assign(static_cast<size_t>(InkWordsPerRow(e.width) * e.height), ~uint64_t{0});
        return kept;
    };
}

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementHostileValues : public ::testing::TestWithParam<HostileCase> {};

TEST_P(PlacementHostileValues, FinishEveryWordWithoutFault) {
    RandomSource random;
    const HostileCase& c = GetParam();
    for (int mode : {0, 1, 2}) {
        const bool useMask = mode == 1, tight = mode == 2;
        auto doc = CloudOf(NumberedWords(20));
        // Marks every record as visible, the unused ones included, so that a zero found after the
        // run can only come from the placement. The count of hidden words below relies on this.
        for (WordEntry& w : doc->Words) w.Visible = 1;
        c.apply(*doc);
        // The mapping holds one entry per canvas column and row: keep it for real canvas sizes.
        const bool mappable = c.canvas.width() <= 4096 && c.canvas.height() <= 4096;
        MaskPicture mask = DiscMask(16, 0x000000, 0xFFFFFF, mappable ? c.canvas : QSize(64, 64));
        PlacementState state;
        SeedRandom(random, 5);
        const AppSettings settings = Limits(30);
        // Declared out here so that it is still alive while the tight placement uses references to
        // it.
        InkShape kept;
        if (tight) {
            PlaceTight(*doc, state, settings, HugeCapableInk(kept), c.canvas, TickSource{});
        } else if (useMask) {
            PlaceInMask(*doc, state, settings, HugeCapableMeasure, c.canvas, mask, random,
                        TickSource{});
        } else {
            PlaceRandom(*doc, state, settings, HugeCapableMeasure, c.canvas, random, TickSource{});
        }
        // A count outside the table is taken as its nearest end: negative counts mean no words,
        // and INT32_MAX means every record the document has.
        const int words = std::clamp(doc->Settings.CloudWordCount, 0, kMaxCloudWords);
        if (!tight) {
            // A limit of 30 allows 31 tries a word. The tight placement is not held to this bound.
            EXPECT_LE(state.TotalIterations, int64_t(words) * 31) << c.name;
        }
        int hidden = 0;
        for (int k = 1; k <= words; ++k) hidden += doc->Words[k].Visible == 0;
        // Each unplaced word is listed behind one line break, so counting those ties the list to
        // the visibility flags: no word may be hidden without being listed, or listed twice.
        EXPECT_EQ(std::count(state.UnplacedWords.begin(), state.UnplacedWords.end(), '\n'), hidden)
            << c.name;
        // The tight placement is left out of this check. Boxes that extreme values turned empty or
        // inverted pass it, since they share area with nothing.
        for (int a = 1; a <= words; ++a)
            for (int b = a + 1; b <= words; ++b)
                if (!tight && doc->Words[a].Visible && doc->Words[b].Visible) {
                    ASSERT_FALSE(ShareArea(doc->Words[a], doc->Words[b])) << c.name;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, PlacementHostileValues, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
