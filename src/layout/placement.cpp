#include "layout/placement.h"

#include <algorithm>
#include <array>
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

// The positions where a box fits, listed for one word at a time: bit
// L - lefts.first of row T - tops.first (`words` words a row) says whether
// the box fits with its top-left corner at (L, T). Each row's weight counts
// its positions as the draws over the canvas and the pull inside weigh them.
struct FreePositions {
    DrawRange lefts = {};
    DrawRange tops = {};
    int64_t words = 0;
    std::vector<uint64_t> bits;
    std::vector<int64_t> rowWeights;
    int64_t total = 0;
};

// The lane sizes of the lane maps, and how many there are.
constexpr int kLanes[] = {8, 16, 32, 64};
constexpr int kLaneSizes = 4;

// Free columns over a height: bit x of row y (rows laid out as the
// covered-pixel bitmap's) is set while pixels (x, y) .. (x, y + height - 1)
// are all uncovered, for rows 0 .. rowCount - 1 (the canvas height less the
// height, and one). Made for the height of a listing and kept up to date as
// boxes are added, so that the next listing of that height reads no bitmap:
// most words that come to a listing are of the smallest size.
struct FreeColumns {
    int64_t height = 0;  // 0 while not made
    int64_t rowCount = 0;
    std::vector<uint64_t> rows;
    // The lane maps, made when a listing first needs them: for lane size
    // kLanes[s], bit j of row y (laneWords[s] words a row, 0 while not made)
    // is set while columns j * lane .. j * lane + lane - 1 are all set in row y.
    std::array<std::vector<uint64_t>, kLaneSizes> lanes;
    std::array<int64_t, kLaneSizes> laneWords = {};
};

struct PlacementRun {
    CloudDocument& doc;
    PlacementState& placement;
    const AppSettings& settings;
    const MeasureText& measure;
    int64_t width;
    int64_t height;
    const MaskPicture* mask;  // null for the random pattern
    RandomSource& random;
    RunClock clock;
    EngineHost* host;
    BoxIndex index = {};
    // Canvas points 0..width, 0..height that read the mask colour, row by row
    // (maskWords words a row); empty without a mask or a bitmap.
    std::vector<uint64_t> maskHits = {};
    int64_t maskWords = 0;
    FreePositions free = {};  // the last listing, its room kept for the next
    FreeColumns columns = {};
};

// Finds the canvas points on the mask colour, read as MaskColorAt reads
// them, a row of the picture at a time.
void FindMaskHits(PlacementRun& run) {
    if (!run.mask || run.index.covered.empty()) return;
    const MaskPicture& mask = *run.mask;
    run.maskWords = (run.width + 1 + 63) / 64;
    run.maskHits.assign(static_cast<size_t>(run.maskWords * (run.height + 1)), 0);
    if (mask.image.isNull()) return;
    const int32_t color = run.doc.Settings.MaskColor;
    const auto rows = std::min<int64_t>(run.height + 1, static_cast<int64_t>(mask.rowOf.size()));
    const auto columns =
        std::min<int64_t>(run.width + 1, static_cast<int64_t>(mask.columnOf.size()));
    for (int64_t y = 0; y < rows; ++y) {
        const int row = mask.rowOf[static_cast<size_t>(y)];
        if (row >= mask.image.height()) continue;
        const auto* line = reinterpret_cast<const uint32_t*>(mask.image.constScanLine(row));
        uint64_t* hits = run.maskHits.data() + y * run.maskWords;
        for (int64_t x = 0; x < columns; ++x) {
            const int column = mask.columnOf[static_cast<size_t>(x)];
            if (column < mask.image.width() && ColorFromRgb(line[column]) == color)
                hits[x / 64] |= uint64_t{1} << (x % 64);
        }
    }
}

// Whether canvas point (x, y) reads the mask colour, from the points found.
bool HitsMask(const PlacementRun& run, int64_t x, int64_t y) {
    return (run.maskHits[static_cast<size_t>(y * run.maskWords + x / 64)] >> (x % 64)) & 1;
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

// MaskAllowsBox, read from the points found where the corners lie on them.
bool MaskAllows(const PlacementRun& run, const PlacedBox& box) {
    const auto within = [](int64_t at, int64_t extent) { return at >= 0 && at <= extent; };
    if (!run.maskHits.empty() && within(box.left, run.width) && within(box.right, run.width) &&
        within(box.top, run.height) && within(box.bottom, run.height))
        return !HitsMask(run, box.left, box.top) && !HitsMask(run, box.left, box.bottom) &&
               !HitsMask(run, box.right, box.top) && !HitsMask(run, box.right, box.bottom);
    return MaskAllowsBox(*run.mask, run.doc.Settings.MaskColor, box.left, box.top, box.right,
                         box.bottom);
}

bool BoxFits(const PlacementRun& run, const PlacedBox& box) {
    if (run.mask && !MaskAllows(run, box)) return false;
    return !BoxIntersectsAny(run.index, box);
}

void StoreBox(WordEntry& word, const PlacedBox& box) {
    StoreWordBox(word, box.left, box.top, box.right, box.bottom);
}

void GiveUp(PlacementRun& run, WordEntry& word) {
    GiveUpWord(run.doc, run.placement, word);
}

bool TimeIsUp(const PlacementRun& run) {
    return PastTimeLimit(run.settings, run.clock);
}

// Hides and lists the words from `first` to the last, and beeps once.
void EndByTimeLimit(PlacementRun& run, int first, int count) {
    run.placement.PlacementTimedOut = true;
    if (run.host) run.host->Beep();
    for (int k = first; k <= count; ++k) GiveUp(run, run.doc.Words[k]);
}

// Set bits of a word, counted inline: without a processor-specific build
// std::popcount is a library call, and a listing counts thousands of words.
int CountBits(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

// Bits from..from+63 of a bit row of `words` words; bits beyond it read as 0.
uint64_t BitsFrom(const uint64_t* row, int64_t words, int64_t from) {
    const int64_t at = from >> 6;
    const int shift = static_cast<int>(from & 63);
    const uint64_t low = at < words ? row[at] : 0;
    if (shift == 0) return low;
    const uint64_t high = at + 1 < words ? row[at + 1] : 0;
    return (low >> shift) | (high << (64 - shift));
}

// Bits lowest..highest of a word.
uint64_t BitsBetween(int64_t lowest, int64_t highest) {
    return (~uint64_t{0} << lowest) & (~uint64_t{0} >> (63 - highest));
}

// Clears bits from .. to - 1 of a bit row.
void ClearBits(uint64_t* row, int64_t from, int64_t to) {
    for (int64_t x = from; x < to;) {
        const int64_t end = std::min(to, (x | 63) + 1);
        row[x >> 6] &= ~BitsBetween(x & 63, (end - 1) & 63);
        x = end;
    }
}

// Which of kLanes every run of `length` set bits holds whole and aligned (a
// run of 2k - 1 bits or more holds an aligned k bits); -1 below 15 bits.
int LaneFor(int64_t length) {
    return length >= 127 ? 3 : length >= 63 ? 2 : length >= 31 ? 1 : length >= 15 ? 0 : -1;
}

// Bit q set where lane q of a word (`lane` bits from bit q * lane) is all set.
uint64_t FullLanes(uint64_t word, int lane) {
    const uint64_t ones = lane == 64 ? ~uint64_t{0} : (uint64_t{1} << lane) - 1;
    uint64_t full = 0;
    for (int q = 0; q < 64 / lane; ++q)
        full |= uint64_t{((word >> (q * lane)) & ones) == ones} << q;
    return full;
}

// The positions from..from+63 of a bit row (`words` words, bits beyond it
// clear) where a run of `length` set bits starts. A run that leaves the word
// starts in its top set bits and needs enough set bits after it; a run that
// ends inside it is found by shifting the word onto itself, the reach doubled
// each time.
uint64_t RunStartsAt(const uint64_t* row, int64_t words, int64_t from, int64_t length) {
    const uint64_t word = BitsFrom(row, words, from);
    if (word == 0) return 0;
    int64_t after = 0;  // set bits from from + 64 on, up to the first clear one or `length`
    for (int64_t at = from + 64; after < length; at += 64) {
        const uint64_t next = BitsFrom(row, words, at);
        if (next != ~uint64_t{0}) {
            after += std::countr_one(next);
            break;
        }
        after += 64;
    }
    const int64_t lowest = 64 - std::countl_one(word);
    const int64_t highest = std::min<int64_t>(63, 64 + after - length);
    uint64_t starts = lowest <= highest ? BitsBetween(lowest, highest) : 0;
    if (length < 64) {
        uint64_t inside = word;
        for (int64_t reach = 1; reach < length && inside != 0;) {
            const int64_t step = std::min(reach, length - reach);
            inside &= inside >> step;
            reach += step;
        }
        starts |= inside;
    }
    return starts;
}

// Makes run.columns for boxes `height` pixels tall from the covered-pixel
// bitmap: the free pixels of each row, ANDed with the rows below in a few
// passes that double the reach. Its lane maps are made when first needed.
void MakeFreeColumns(PlacementRun& run, int64_t height) {
    const BoxIndex& index = run.index;
    FreeColumns& columns = run.columns;
    const auto words = static_cast<int64_t>(index.wordsPerRow);
    const int64_t all = index.bitmapHeight * words;
    columns.rows.resize(static_cast<size_t>(all));
    for (int64_t k = 0; k < all; ++k) columns.rows[k] = ~index.covered[k];
    // Columns beyond the canvas are never free.
    const uint64_t lastWordBits = ~uint64_t{0} >> (63 - ((index.bitmapWidth - 1) & 63));
    for (int64_t y = 0; y < index.bitmapHeight; ++y)
        columns.rows[(y + 1) * words - 1] &= lastWordBits;
    for (int64_t reach = 1; reach < height;) {
        const int64_t step = std::min(reach, height - reach);
        const int64_t valid = (index.bitmapHeight - reach - step + 1) * words;
        uint64_t* row = columns.rows.data();
        const uint64_t* below = row + step * words;
        for (int64_t k = 0; k < valid; ++k) row[k] &= below[k];
        reach += step;
    }
    columns.height = height;
    columns.rowCount = index.bitmapHeight - height + 1;
    columns.laneWords.fill(0);
}

void MakeLaneMap(PlacementRun& run, int which) {
    FreeColumns& columns = run.columns;
    const int lane = kLanes[which];
    const int64_t lanesPerWord = 64 / lane;
    const auto words = static_cast<int64_t>(run.index.wordsPerRow);
    const int64_t laneWords = (words * lanesPerWord + 63) / 64;
    std::vector<uint64_t>& map = columns.lanes[static_cast<size_t>(which)];
    map.assign(static_cast<size_t>(columns.rowCount * laneWords), 0);
    for (int64_t y = 0; y < columns.rowCount; ++y)
        for (int64_t k = 0; k < words; ++k) {
            const int64_t bit = k * lanesPerWord;
            map[static_cast<size_t>(y * laneWords + (bit >> 6))] |=
                FullLanes(columns.rows[static_cast<size_t>(y * words + k)], lane) << (bit & 63);
        }
    columns.laneWords[static_cast<size_t>(which)] = laneWords;
}

// Adds a box to the index, and to run.columns when they are made.
void AddToCanvas(PlacementRun& run, const PlacedBox& box) {
    AddBox(run.index, box);
    FreeColumns& columns = run.columns;
    if (columns.height == 0 || box.left >= box.right || box.top >= box.bottom) return;
    const BoxIndex& index = run.index;
    const int64_t left = std::max<int64_t>(box.left, 0);
    const int64_t right = std::min<int64_t>(box.right, index.bitmapWidth);
    // A box takes the columns of every row from `height` - 1 rows above it on.
    const int64_t top = std::max<int64_t>(int64_t{box.top} - columns.height + 1, 0);
    const int64_t bottom = std::min<int64_t>(box.bottom, columns.rowCount);
    if (left >= right) return;
    const auto words = static_cast<int64_t>(index.wordsPerRow);
    for (int64_t y = top; y < bottom; ++y) ClearBits(columns.rows.data() + y * words, left, right);
    for (int which = 0; which < kLaneSizes; ++which) {
        const int64_t laneWords = columns.laneWords[static_cast<size_t>(which)];
        if (laneWords == 0) continue;
        const int lane = kLanes[which];
        uint64_t* map = columns.lanes[static_cast<size_t>(which)].data();
        for (int64_t y = top; y < bottom; ++y)
            ClearBits(map + y * laneWords, left / lane, (right - 1) / lane + 1);
    }
}

// Lists into run.free the positions where a box of `size` covers no pixel of
// an earlier box and, on the mask, no corner reads the mask colour. The box
// stands on the canvas (StandsOnCanvas). Each row of positions reads the
// free columns of the box's height (made once for each height that comes up)
// for the starts of free runs as long as the box is wide. Such a run holds a
// whole aligned lane of the lane map, so where the box is 15 pixels wide or
// more only the positions around its row's free lanes are read, which on a
// crowded canvas are few.
void ListFreePositions(PlacementRun& run, BoxSize size) {
    if (run.columns.height != size.height) MakeFreeColumns(run, size.height);
    const int which = LaneFor(size.width);
    if (which >= 0 && run.columns.laneWords[static_cast<size_t>(which)] == 0)
        MakeLaneMap(run, which);
    const FreeColumns& columns = run.columns;
    FreePositions& free = run.free;
    const int64_t edge = run.doc.Settings.EdgeMargin;
    free.lefts = Draws(edge, run.width, size.width);
    free.tops = Draws(edge, run.height, size.height);
    const int64_t lefts = free.lefts.last - free.lefts.first + 1;
    const int64_t rows = free.tops.last - free.tops.first + 1;
    free.words = (lefts + 63) / 64;
    free.bits.resize(static_cast<size_t>(rows * free.words));
    free.rowWeights.assign(static_cast<size_t>(rows), 0);
    free.total = 0;
    const auto columnWords = static_cast<int64_t>(run.index.wordsPerRow);
    const int64_t last = lefts - 1;  // the last position, weighted by the pull inside
    const uint64_t lastWordBits = ~uint64_t{0} >> (63 - (last & 63));
    for (int64_t y = 0; y < rows; ++y) {
        const int64_t top = free.tops.first + y;
        const uint64_t* columnRow = columns.rows.data() + top * columnWords;
        uint64_t* row = free.bits.data() + y * free.words;
        int64_t count = 0;
        // Lists the positions of word i of the row.
        const auto list = [&](int64_t i) {
            const int64_t left = free.lefts.first + 64 * i;
            uint64_t starts = RunStartsAt(columnRow, columnWords, left, size.width);
            if (i + 1 == free.words) starts &= lastWordBits;
            if (starts != 0 && !run.maskHits.empty()) {
                // A corner on the mask colour rules the position out.
                const int64_t bottom = top + size.height, right = left + size.width;
                const auto hits = [&](int64_t at, int64_t column) {
                    return BitsFrom(run.maskHits.data() + at * run.maskWords, run.maskWords,
                                    column);
                };
                starts &= ~(hits(top, left) | hits(top, right) | hits(bottom, left) |
                            hits(bottom, right));
            }
            row[i] = starts;
            if (starts != 0) count += CountBits(starts);
        };
        if (which < 0) {
            for (int64_t i = 0; i < free.words; ++i) list(i);
        } else {
            const int lane = kLanes[which];
            const int64_t laneWords = columns.laneWords[static_cast<size_t>(which)];
            const uint64_t* laneRow =
                columns.lanes[static_cast<size_t>(which)].data() + top * laneWords;
            int64_t next = 0;  // the first word of the row not yet listed
            for (int64_t q = 0; q < laneWords; ++q)
                for (uint64_t open = laneRow[q]; open != 0; open &= open - 1) {
                    // The positions whose run holds the lane from column `start` whole.
                    const int64_t start = (64 * q + std::countr_zero(open)) * lane;
                    const int64_t lowest =
                        std::max<int64_t>(start + lane - size.width - free.lefts.first, 0);
                    const int64_t highest = std::min(start - free.lefts.first, last);
                    if (lowest > highest) continue;
                    if (next == 0) std::fill(row, row + free.words, 0);
                    for (int64_t i = std::max(lowest >> 6, next); i <= highest >> 6; ++i) list(i);
                    next = std::max(next, (highest >> 6) + 1);
                }
        }
        if (count == 0) continue;
        const bool lastFree = (row[last >> 6] >> (last & 63)) & 1;
        int64_t weight = count - lastFree + lastFree * free.lefts.lastWeight;
        if (y + 1 == rows) weight *= free.tops.lastWeight;
        free.rowWeights[static_cast<size_t>(y)] = weight;
        free.total += weight;
    }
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

// The `pick`-th listed position of a row (from lefts.first), the last one
// counted `lastWeight` times.
int64_t PickInRow(const uint64_t* row, const FreePositions& free, int64_t pick) {
    const int64_t last = free.lefts.last - free.lefts.first;
    for (int64_t i = 0; i < free.words; ++i) {
        uint64_t bits = row[i];
        if (i == last >> 6) bits &= ~(uint64_t{1} << (last & 63));
        const int count = CountBits(bits);
        if (pick < count) {
            for (; pick > 0; --pick) bits &= bits - 1;
            return 64 * i + std::countr_zero(bits);
        }
        pick -= count;
    }
    return last;
}

// A try drawn among the positions that can hold the box, each as likely as
// trying again and again would make it: as likely as the draws over the
// canvas and the pull inside land there. False when the box fits nowhere.
bool DrawFreeBox(PlacementRun& run, BoxSize size, PlacedBox& box) {
    ListFreePositions(run, size);
    const FreePositions& free = run.free;
    if (free.total == 0) return false;
    int64_t pick = RandomInt(run.random, 0, free.total - 1);
    int64_t y = 0;
    while (pick >= free.rowWeights[static_cast<size_t>(y)])
        pick -= free.rowWeights[static_cast<size_t>(y++)];
    if (y == free.tops.last - free.tops.first) pick /= free.tops.lastWeight;
    const int64_t left =
        free.lefts.first + PickInRow(free.bits.data() + y * free.words, free, pick);
    const int64_t top = free.tops.first + y;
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

// Plain tries a word makes before its free positions are listed. A plain try
// costs a few reads of the covered-pixel bitmap (about 30 ns); listing costs a
// pass over the whole canvas (about 0.2 ms at 1200 x 800, growing with the
// area). So the plain tries grow with the canvas too, yet stay a small share
// of a listing's cost (one per 2,048 pixels), and are at least 32: where the
// canvas is not crowded one of them nearly always fits, and where it is, they
// are soon spent and the listing still finds the few places left, or tells
// at once that there are none.
constexpr int64_t kFewestPlainTries = 32;
constexpr int64_t kCanvasPixelsPerPlainTry = 2048;

int64_t PlainTriesBeforeListing(const PlacementRun& run) {
    return std::max(kFewestPlainTries, run.width * run.height / kCanvasPixelsPerPlainTry);
}

// Tries one word until it is placed or given up; false when the time limit
// or a Cancel ended the run. When the plain tries of a box that stands wholly
// on the canvas all fail, the next is drawn among the positions that hold it,
// and a word that fits nowhere is given up at once, keeping the last plain
// try's box.
bool PlaceWord(PlacementRun& run, int i, int count) {
    WordEntry& word = run.doc.Words[i];
    const BoxSize size = MeasureBox(run, word);
    const bool listable = StandsOnCanvas(run, size);
    const int64_t plainTries = PlainTriesBeforeListing(run);
    run.placement.WordTries = 0;
    for (;;) {
        PlacedBox box;
        bool placed = true;
        if (listable && run.placement.WordTries == plainTries) {
            if (!DrawFreeBox(run, size, box)) {
                GiveUp(run, word);
                AddToCanvas(run, BoxOf(word));  // it still counts, as a given-up word's box does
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
            AddToCanvas(run, box);  // given-up words keep their last box, and it still counts
            return true;
        }
    }
}

void PlaceWords(PlacementRun& run) {
    run.placement.TotalIterations = 0;
    run.placement.UnplacedWords.clear();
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
                 const RunClock& clock, EngineHost* host) {
    TRACE_ENTRY();
    PlacementRun run{doc,     placement, settings, measure, canvas.width(), canvas.height(),
                     nullptr, random,    clock,    host};
    PlaceWords(run);
}

void PlaceInMask(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                 const MeasureText& measure, QSize canvas, const MaskPicture& mask,
                 RandomSource& random, const RunClock& clock, EngineHost* host) {
    TRACE_ENTRY();
    PlacementRun run{doc,   placement, settings, measure, canvas.width(), canvas.height(),
                     &mask, random,    clock,    host};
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
