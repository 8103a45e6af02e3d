#include "layout/placement.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "document/document_text.h"
#include "document/word_box.h"
#include "layout/box_index.h"
#include "layout/layout_run.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace {

struct PlacementRun {
    CloudDocument& doc;
    PlacementState& placement;
    const AppSettings& settings;
    const MeasureText& measure;
    int64_t width;
    int64_t height;
    const MaskPicture* mask;  // null for the random pattern
    RandomSource& random;
    const TickSource& ticks;
    EngineHost* host;
    int64_t start = 0;
    BoxIndex index = {};
    // Canvas points 0..width, 0..height that read the mask colour, row by row
    // (maskWords words a row); empty without a mask or a bitmap.
    std::vector<uint64_t> maskHits = {};
    int64_t maskWords = 0;
};

void FindMaskHits(PlacementRun& run) {
    if (!run.mask || run.index.covered.empty()) return;
    run.maskWords = (run.width + 1 + 63) / 64;
    run.maskHits.assign(static_cast<size_t>(run.maskWords * (run.height + 1)), 0);
    const int32_t color = run.doc.Settings.MaskColor;
    for (int64_t y = 0; y <= run.height; ++y)
        for (int64_t x = 0; x <= run.width; ++x) {
            const int32_t at = MaskColorAt(*run.mask, static_cast<int>(x), static_cast<int>(y));
            if (at != kInvalidColor && at == color)
                run.maskHits[static_cast<size_t>(y * run.maskWords + x / 64)] |= uint64_t{1}
                                                                                 << (x % 64);
        }
}

BoxSize MeasureBox(const PlacementRun& run, const WordEntry& word) {
    const CloudSettings& s = run.doc.Settings;
    return MeasureWordGeometry(s, word, run.measure, TurnOfWord(s, word)).size;
}

// Steps 1 to 3 of a try: a random position, pulled back so the box ends
// `EdgeMargin` before the right and bottom edges.
PlacedBox RandomBox(PlacementRun& run, BoxSize size) {
    const int64_t edge = run.doc.Settings.EdgeMargin;
    int64_t left = RandomInt(run.random, edge, run.width);
    int64_t top = RandomInt(run.random, edge, run.height);
    left = std::min(left, PositionsWithinEdges(run.width, size.width, edge).last);
    top = std::min(top, PositionsWithinEdges(run.height, size.height, edge).last);
    return {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(left + size.width),
            SaturateToInt32(top + size.height)};
}

bool BoxFits(const PlacementRun& run, const PlacedBox& box) {
    if (run.mask && !MaskAllowsBox(*run.mask, run.doc.Settings.MaskColor, box.left, box.top,
                                   box.right, box.bottom))
        return false;
    return !BoxIntersectsAny(run.index, box);
}

void StoreBox(WordEntry& word, const PlacedBox& box) {
    StoreWordBox(word, box.left, box.top, box.right, box.bottom);
}

void GiveUp(PlacementRun& run, WordEntry& word) {
    GiveUpWord(run.doc, run.placement, word);
}

bool TimeIsUp(const PlacementRun& run) {
    return PastTimeLimit(run.settings, run.ticks, run.start);
}

// Hides and lists the words from `first` to the last, and beeps once.
void EndByTimeLimit(PlacementRun& run, int first, int count) {
    run.placement.PlacementTimedOut = true;
    if (run.host) run.host->Beep();
    for (int k = first; k <= count; ++k) GiveUp(run, run.doc.Words[k]);
}

// The positions a try can give a box, with how many of the random draws land
// on each: the pull inside the canvas puts every draw beyond the last
// fitting column (row) on that column (row).
struct DrawRange {
    int64_t first;
    int64_t last;
    int64_t lastWeight;
};

DrawRange Draws(int64_t edge, int64_t extent, int64_t size) {
    const EdgeRange positions = PositionsWithinEdges(extent, size, edge);
    return {positions.first, positions.last, extent - positions.last + 1};
}

// Columns `first` + bit of `row` (words of 64) through `last`, counted with
// the last one's weight.
int64_t WeightOfRow(const uint64_t* row, const DrawRange& lefts) {
    const int64_t span = lefts.last - lefts.first;  // positions before the last one
    int64_t weight = 0;
    for (int64_t i = 0; i * 64 < span; ++i) {
        uint64_t bits = row[i];
        if (span - i * 64 < 64) bits &= (uint64_t{1} << (span - i * 64)) - 1;
        weight += std::popcount(bits);
    }
    if ((row[span >> 6] >> (span & 63)) & 1) weight += lefts.lastWeight;
    return weight;
}

// The column (from lefts.first) of the `pick`-th weighted set bit of `row`.
int64_t PickInRow(const uint64_t* row, const DrawRange& lefts, int64_t pick) {
    const int64_t span = lefts.last - lefts.first;
    for (int64_t x = 0; x < span; ++x)
        if ((row[x >> 6] >> (x & 63)) & 1 && pick-- == 0) return x;
    return span;
}

// For every top position, the left positions (bit L - lefts.first) where a
// box of `size` covers no pixel of an earlier box and, on the mask, no corner
// reads the mask colour. Boxes stand wholly on the canvas.
std::vector<uint64_t> FreePositions(const PlacementRun& run, BoxSize size, const DrawRange& lefts,
                                    const DrawRange& tops, int64_t words) {
    const BoxIndex& index = run.index;
    const int64_t rows = tops.last - tops.first + 1;
    const int64_t spanRows = rows + size.height - 1;
    // Row y: lefts whose columns L .. L + width - 1 are all free in canvas row tops.first + y.
    std::vector<uint64_t> free(static_cast<size_t>(spanRows * words), 0);
    std::vector<uint64_t> taken(static_cast<size_t>(words + 1));
    for (int64_t y = 0; y < spanRows; ++y) {
        const uint64_t* covered = index.covered.data() + (tops.first + y) * index.wordsPerRow;
        // The covered bits from column lefts.first on.
        for (int64_t i = 0; i < words + 1; ++i) {
            const int64_t bit = lefts.first + 64 * i;
            const auto at = static_cast<size_t>(bit >> 6);
            const int s = static_cast<int>(bit & 63);
            uint64_t low = at < index.wordsPerRow ? covered[at] : 0;
            uint64_t high = at + 1 < index.wordsPerRow ? covered[at + 1] : 0;
            taken[static_cast<size_t>(i)] = s == 0 ? low : (low >> s) | (high << (64 - s));
        }
        // Bit L then says whether any of L .. L + width - 1 is taken.
        for (int64_t reach = 1; reach < size.width;) {
            const int64_t step = std::min(reach, size.width - reach);
            for (int64_t i = 0; i < words + 1; ++i) {
                const int64_t from = 64 * i + step;
                const auto at = static_cast<size_t>(from >> 6);
                const int s = static_cast<int>(from & 63);
                const uint64_t low = at < taken.size() ? taken[at] : 0;
                const uint64_t high = at + 1 < taken.size() ? taken[at + 1] : 0;
                taken[static_cast<size_t>(i)] |= s == 0 ? low : (low >> s) | (high << (64 - s));
            }
            reach += step;
        }
        for (int64_t i = 0; i < words; ++i)
            free[static_cast<size_t>(y * words + i)] = ~taken[static_cast<size_t>(i)];
    }
    // Then row y says whether rows y .. y + height - 1 are all free there.
    for (int64_t reach = 1; reach < size.height;) {
        const int64_t step = std::min(reach, size.height - reach);
        for (int64_t y = 0; y + step < spanRows; ++y)
            for (int64_t i = 0; i < words; ++i)
                free[static_cast<size_t>(y * words + i)] &=
                    free[static_cast<size_t>((y + step) * words + i)];
        reach += step;
    }
    free.resize(static_cast<size_t>(rows * words));
    if (!run.maskHits.empty()) {
        // A corner on the mask colour rules the position out.
        const auto hitsFrom = [&](int64_t y, int64_t column, int64_t i) {
            const uint64_t* row = run.maskHits.data() + y * run.maskWords;
            const int64_t bit = column + 64 * i;
            const int64_t at = bit >> 6;
            const int s = static_cast<int>(bit & 63);
            const uint64_t low = at < run.maskWords ? row[at] : 0;
            const uint64_t high = at + 1 < run.maskWords ? row[at + 1] : 0;
            return s == 0 ? low : (low >> s) | (high << (64 - s));
        };
        for (int64_t y = 0; y < rows; ++y) {
            const int64_t top = tops.first + y, bottom = top + size.height;
            for (int64_t i = 0; i < words; ++i)
                free[static_cast<size_t>(y * words + i)] &=
                    ~(hitsFrom(top, lefts.first, i) | hitsFrom(top, lefts.first + size.width, i) |
                      hitsFrom(bottom, lefts.first, i) |
                      hitsFrom(bottom, lefts.first + size.width, i));
        }
    }
    return free;
}

// Whether every position a try can give the box lies wholly on the canvas
// (with a bitmap of covered pixels), where the free positions can be listed.
bool StandsOnCanvas(const PlacementRun& run, BoxSize size) {
    const int64_t edge = run.doc.Settings.EdgeMargin;
    const EdgeRange lefts = PositionsWithinEdges(run.width, size.width, edge);
    const EdgeRange tops = PositionsWithinEdges(run.height, size.height, edge);
    return !run.index.covered.empty() && edge >= 0 && size.width > 0 && size.height > 0 &&
           lefts.last >= lefts.first && tops.last >= tops.first;
}

// A try drawn among the positions that can hold the box, each as likely as
// trying again and again would make it: as likely as the draws over the
// canvas and the pull inside land there. False when the box fits nowhere.
bool DrawFreeBox(PlacementRun& run, BoxSize size, PlacedBox& box) {
    const int64_t edge = run.doc.Settings.EdgeMargin;
    const DrawRange lefts = Draws(edge, run.width, size.width);
    const DrawRange tops = Draws(edge, run.height, size.height);
    const int64_t words = (lefts.last - lefts.first) / 64 + 1;
    const std::vector<uint64_t> free = FreePositions(run, size, lefts, tops, words);
    const int64_t rows = tops.last - tops.first + 1;
    std::vector<int64_t> rowWeights(static_cast<size_t>(rows));
    int64_t total = 0;
    for (int64_t y = 0; y < rows; ++y) {
        const int64_t weight =
            WeightOfRow(free.data() + y * words, lefts) * (y + 1 == rows ? tops.lastWeight : 1);
        rowWeights[static_cast<size_t>(y)] = weight;
        total += weight;
    }
    if (total == 0) return false;
    int64_t pick = RandomInt(run.random, 0, total - 1);
    int64_t y = 0;
    while (pick >= rowWeights[static_cast<size_t>(y)]) pick -= rowWeights[static_cast<size_t>(y++)];
    if (y + 1 == rows) pick /= tops.lastWeight;
    const int64_t x = PickInRow(free.data() + y * words, lefts, pick);
    const int64_t left = lefts.first + x, top = tops.first + y;
    box = {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(left + size.width),
           SaturateToInt32(top + size.height)};
    return true;
}

PlacedBox BoxOf(const WordEntry& word) {
    return {word.Left, word.Top, word.Right, word.Bottom};
}

// Lets the window paint now and then while a long run goes on; false once the
// user cancelled it.
bool KeepGoing(const PlacementRun& run, int i, int count) {
    constexpr int64_t kTriesBetweenLooks = 4096;
    if (run.host == nullptr || run.placement.TotalIterations % kTriesBetweenLooks != 0) return true;
    return run.host->KeepGoing(i - 1, count);
}

// Tries one word until it is placed or given up; false when the time limit
// or a Cancel ended the run. When the first try fails on a box that stands wholly on the
// canvas, the second is drawn among the positions that hold it, and a word
// that fits nowhere is given up at once, keeping the first try's box.
bool PlaceWord(PlacementRun& run, int i, int count) {
    WordEntry& word = run.doc.Words[i];
    const BoxSize size = MeasureBox(run, word);
    const bool listable = StandsOnCanvas(run, size);
    run.placement.WordTries = 0;
    for (;;) {
        PlacedBox box;
        bool placed = true;
        if (listable && run.placement.WordTries == 1) {
            if (!DrawFreeBox(run, size, box)) {
                GiveUp(run, word);
                AddBox(run.index, BoxOf(word));  // it still counts, as a given-up word's box does
                return true;
            }
        } else {
            box = RandomBox(run, size);
            placed = BoxFits(run, box);
        }
        StoreBox(word, box);
        ++run.placement.WordTries;
        ++run.placement.TotalIterations;
        if (!KeepGoing(run, i, count)) return false;
        const bool givenUp = run.placement.WordTries > run.settings.MaxIterations;
        if (givenUp) GiveUp(run, word);
        if (TimeIsUp(run)) {
            // A word given up by this very try is already listed.
            EndByTimeLimit(run, givenUp ? i + 1 : i, count);
            return false;
        }
        if (placed || givenUp) {
            AddBox(run.index, box);  // given-up words keep their last box, and it still counts
            return true;
        }
    }
}

void PlaceWords(PlacementRun& run) {
    run.placement.TotalIterations = 0;
    run.placement.UnplacedWords.clear();
    run.start = TickMs(run.ticks);
    run.placement.PlacementTimedOut = false;
    ResetBoxIndex(run.index, run.width, run.height);
    FindMaskHits(run);
    const int count = std::clamp(run.doc.Settings.CloudWordCount, 0, kMaxCloudWords);
    for (int i = 1; i <= count; ++i)
        if (!PlaceWord(run, i, count)) return;
}

}  // namespace

void PlaceRandom(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                 const MeasureText& measure, QSize canvas, RandomSource& random,
                 const TickSource& ticks, EngineHost* host) {
    TRACE_ENTRY();
    PlacementRun run{doc,     placement, settings, measure, canvas.width(), canvas.height(),
                     nullptr, random,    ticks,    host};
    PlaceWords(run);
}

void PlaceInMask(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                 const MeasureText& measure, QSize canvas, const MaskPicture& mask,
                 RandomSource& random, const TickSource& ticks, EngineHost* host) {
    TRACE_ENTRY();
    PlacementRun run{doc,   placement, settings, measure, canvas.width(), canvas.height(),
                     &mask, random,    ticks,    host};
    PlaceWords(run);
}

bool MaskAllowsBox(const MaskPicture& mask, int32_t maskColor, int left, int top, int right,
                   int bottom) {
    TRACE_ENTRY();
    const int corners[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    for (const auto& corner : corners) {
        const int32_t color = MaskColorAt(mask, corner[0], corner[1]);
        if (color != kInvalidColor && color == maskColor) return false;
    }
    return true;
}
