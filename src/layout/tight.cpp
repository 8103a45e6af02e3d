#include "layout/tight.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "document/document_text.h"
#include "layout/layout_run.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/trace.h"

namespace {

// Level k of the occupancy has bit x set when any of the columns x to
// x + 2^k - 1 is taken, so one load tests a run of up to 2^(k+1) columns at 64
// positions at once.
constexpr int kLevels = 7;
// The run lengths the coarse grid tells apart.
constexpr std::array<int32_t, 12> kRunThresholds = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64};
// Words past the canvas's last column in every row, all taken: loads near the
// right edge stay inside the row.
constexpr int64_t kPadWords = 2;
constexpr uint64_t kAll = ~uint64_t{0};

uint64_t LoadBits(const uint64_t* row, int64_t x) {
    const int64_t i = x >> 6;
    const int s = static_cast<int>(x & 63);
    if (s == 0) return row[i];
    return (row[i] >> s) | (row[i + 1] << (64 - s));
}

// The taken pixels of the canvas: the ink of placed words, blocked
// pixels and everything past the right edge.
struct Occupancy {
    int64_t width = 0;
    int64_t height = 0;
    int64_t wordsPerRow = 0;
    std::array<std::vector<uint64_t>, kLevels> levels;
    // The coarse grid that lets a search pass over crowded parts: for each
    // row and threshold t, bit c says whether a run of at least 2^t untaken
    // columns starts in columns 64c to 64c + 63. Rows of canvases wider than
    // 64 cells keep no grid (every bit set).
    int64_t cells = 0;
    std::vector<int32_t> runFrom;  // by row and cell: the longest run starting there
    std::array<std::vector<uint64_t>, kRunThresholds.size()> runCells;
};

int32_t* RunFromRow(Occupancy& occ, int64_t y) {
    return occ.runFrom.data() + y * occ.cells;
}

uint64_t* LevelRow(Occupancy& occ, int level, int64_t y) {
    return occ.levels[static_cast<size_t>(level)].data() + y * occ.wordsPerRow;
}
const uint64_t* LevelRow(const Occupancy& occ, int level, int64_t y) {
    return occ.levels[static_cast<size_t>(level)].data() + y * occ.wordsPerRow;
}

// The first column from `x` on whose bit is `taken`; `end` when none is before it.
int64_t NextColumn(const uint64_t* row, int64_t x, int64_t end, bool taken) {
    while (x < end) {
        const uint64_t word = taken ? row[x >> 6] : ~row[x >> 6];
        const uint64_t ahead = word >> (x & 63);
        if (ahead != 0) return std::min(end, x + std::countr_zero(ahead));
        x = (x | 63) + 1;
    }
    return end;
}

// The last column before `x` whose bit is set; -1 when none is.
int64_t PreviousTaken(const uint64_t* row, int64_t x) {
    while (x > 0) {
        const int64_t last = x - 1;
        const uint64_t below = row[last >> 6] & (kAll >> (63 - (last & 63)));
        if (below != 0) return (last & ~int64_t{63}) + 63 - std::countl_zero(below);
        x = last & ~int64_t{63};
    }
    return -1;
}

// The longest free runs starting in (or running into) cells `first` to
// `last` of row y. A cell's value only depends on the free runs passing
// through it, so cells outside a change keep theirs.
void FindFreeRuns(Occupancy& occ, int64_t y, int64_t first, int64_t last) {
    const uint64_t* row = LevelRow(occ, 0, y);
    int32_t* runs = RunFromRow(occ, y);
    std::fill(runs + first, runs + last + 1, 0);
    const int64_t width = occ.width;
    for (int64_t x = NextColumn(row, first * 64, width, false); x < width && (x >> 6) <= last;) {
        const int64_t end = NextColumn(row, x, width, true);
        for (int64_t c = x >> 6; c <= std::min((end - 1) >> 6, last); ++c)
            runs[c] = std::max(runs[c], static_cast<int32_t>(end - std::max(x, c * 64)));
        x = NextColumn(row, end, width, false);
    }
}

// The coarse grid's bits of cells `first` to `last` of row y, from their runs.
void FindRunCells(Occupancy& occ, int64_t y, int64_t first, int64_t last) {
    const auto at = static_cast<size_t>(y);
    if (occ.cells > 64) {
        for (auto& cells : occ.runCells) cells[at] = kAll;
        return;
    }
    const int32_t* runs = RunFromRow(occ, y);
    for (size_t t = 0; t < kRunThresholds.size(); ++t) {
        uint64_t cells = occ.runCells[t][at];
        for (int64_t c = first; c <= last; ++c) {
            const uint64_t bit = uint64_t{1} << c;
            cells = runs[c] >= kRunThresholds[t] ? cells | bit : cells & ~bit;
        }
        occ.runCells[t][at] = cells;
    }
}

// The largest threshold of the coarse grid not above `length`.
size_t ThresholdFor(int32_t length) {
    size_t t = 0;
    while (t + 1 < kRunThresholds.size() && kRunThresholds[t + 1] <= length) ++t;
    return t;
}

// Rebuilds the levels and the coarse grid of row y after columns `from` to
// `to` (inclusive) were taken.
void RebuildRow(Occupancy& occ, int64_t y, int64_t from, int64_t to) {
    const int64_t last = occ.wordsPerRow - 1;
    // Bit x of level k reads columns up to x + 63: words from one before `from`.
    const int64_t first = std::max<int64_t>(0, (from >> 6) - 1);
    const int64_t end = std::min(last, (to >> 6) + 1);
    for (int k = 1; k < kLevels; ++k) {
        const uint64_t* below = LevelRow(occ, k - 1, y);
        uint64_t* row = LevelRow(occ, k, y);
        const int64_t half = int64_t{1} << (k - 1);
        for (int64_t i = first; i < end; ++i) row[i] = below[i] | LoadBits(below, i * 64 + half);
        row[last] = kAll;
    }
    // Cells from the start of the free run that reached `from` to the one of
    // `to` saw their runs change.
    const int64_t runStart = PreviousTaken(LevelRow(occ, 0, y), from) + 1;
    const int64_t firstCell = runStart >> 6, lastCell = std::min(to >> 6, occ.cells - 1);
    FindFreeRuns(occ, y, firstCell, lastCell);
    FindRunCells(occ, y, firstCell, lastCell);
}

void ResetOccupancy(Occupancy& occ, QRect area, const BlockedPixels* blocked) {
    const int64_t width = area.width(), height = area.height();
    occ.width = width;
    occ.height = height;
    occ.wordsPerRow = (width + 63) / 64 + kPadWords;
    for (auto& level : occ.levels) level.assign(static_cast<size_t>(occ.wordsPerRow * height), 0);
    occ.cells = (width + 63) / 64;
    occ.runFrom.assign(static_cast<size_t>(occ.cells * height), 0);
    for (auto& cells : occ.runCells) cells.assign(static_cast<size_t>(height), 0);
    const bool useBlocked =
        blocked && blocked->area == area &&
        blocked->rows.size() == static_cast<size_t>(InkWordsPerRow(area.width()) * height);
    const int64_t blockedWords = InkWordsPerRow(static_cast<int32_t>(width));
    for (int64_t y = 0; y < height; ++y) {
        uint64_t* row = LevelRow(occ, 0, y);
        for (int64_t x = width; x < occ.wordsPerRow * 64; ++x)
            row[x >> 6] |= uint64_t{1} << (x & 63);
        if (useBlocked)
            for (int64_t i = 0; i < blockedWords; ++i)
                row[i] |= blocked->rows[static_cast<size_t>(y * blockedWords + i)];
        RebuildRow(occ, y, 0, width - 1);
    }
}

// Taken columns among x to x + length - 1 at the 64 positions x .. x + 63.
[[gnu::always_inline]] inline uint64_t TakenWindow(const Occupancy& occ, int64_t y, int64_t x,
                                                   int64_t length) {
    if (length <= 64) {
        const int k = std::bit_width(static_cast<uint64_t>(length)) - 1;
        const uint64_t* row = LevelRow(occ, k, y);
        return LoadBits(row, x) | LoadBits(row, x + length - (int64_t{1} << k));
    }
    const uint64_t* row = LevelRow(occ, kLevels - 1, y);
    uint64_t taken = 0;
    for (int64_t j = 0; j + 64 < length; j += 64) taken |= LoadBits(row, x + j);
    return taken | LoadBits(row, x + length - 64);
}

// How many of a word's rows the coarse grid looks at.
constexpr size_t kFilterRows = 6;
// Words with at least this many rows of ink test them by bands (FindRuns).
constexpr size_t kBandedRows = 24;
constexpr size_t kBands = 8;

struct Run {
    int32_t row;
    int32_t start;
    int32_t length;
};

// The runs of one row of a word's grown ink, tested together.
struct RowRuns {
    int32_t row;
    int32_t first;  // into Shape::runs
    int32_t count;
    int32_t inked;         // columns
    int32_t longest;       // the longest run
    int32_t longestStart;  // and its first column
    size_t threshold = 0;  // of the coarse grid for the longest run
};

// A word's ink grown by the word margins, placed by its top-left corner.
struct Shape {
    int64_t width = 0;
    int64_t height = 0;
    int64_t left = 0;  // of the grown ink from the box's top-left corner
    int64_t top = 0;
    int64_t boxWidth = 0;
    int64_t boxHeight = 0;
    std::vector<uint64_t> rows;  // the grown ink, tested against the ink placed before
    std::vector<uint64_t> ink;   // the ink itself, in the same frame: what later words meet
    std::vector<Run> runs;
    std::vector<RowRuns> order;  // rows with ink, in the order they are tested (FindRuns)
    // The rows with the longest runs, first in `order` too: a block of
    // positions is only worth testing where runs as long start under them.
    std::vector<RowRuns> longest;
};

// ORs `src` (`words` words) shifted `shift` bits towards higher columns into `dst`.
void OrShifted(uint64_t* dst, int64_t dstWords, const uint64_t* src, int64_t words, int64_t shift) {
    const int64_t whole = shift >> 6;
    const int bits = static_cast<int>(shift & 63);
    for (int64_t i = 0; i < words; ++i) {
        const int64_t at = i + whole;
        if (at < dstWords) dst[at] |= src[i] << bits;
        if (bits != 0 && at + 1 < dstWords) dst[at + 1] |= src[i] >> (64 - bits);
    }
}

bool HasInk(const InkBits& ink) {
    return ink.width > 0 && ink.height > 0 &&
           std::any_of(ink.rows.begin(), ink.rows.end(), [](uint64_t w) { return w != 0; });
}

// A word without ink (blanks only) takes its whole cell.
InkBits SolidCell(const InkShape& word) {
    InkBits cell;
    cell.width = std::max(word.cellWidth, 1);
    cell.height = std::max(word.cellHeight, 1);
    const int32_t words = InkWordsPerRow(cell.width);
    cell.rows.assign(static_cast<size_t>(words) * static_cast<size_t>(cell.height), 0);
    for (int32_t y = 0; y < cell.height; ++y)
        for (int32_t x = 0; x < cell.width; ++x)
            cell.rows[static_cast<size_t>(y * words + x / 64)] |= uint64_t{1} << (x % 64);
    return cell;
}

void FindRuns(Shape& shape) {
    const int64_t words = InkWordsPerRow(static_cast<int32_t>(shape.width));
    for (int64_t y = 0; y < shape.height; ++y) {
        const uint64_t* row = shape.rows.data() + y * words;
        RowRuns group{static_cast<int32_t>(y), static_cast<int32_t>(shape.runs.size()), 0, 0, 0, 0};
        for (int64_t x = NextColumn(row, 0, shape.width, true); x < shape.width;) {
            const int64_t end = NextColumn(row, x, shape.width, false);
            shape.runs.push_back(
                {static_cast<int32_t>(y), static_cast<int32_t>(x), static_cast<int32_t>(end - x)});
            group.count += 1;
            group.inked += static_cast<int32_t>(end - x);
            if (end - x > group.longest)
                group.longest = static_cast<int32_t>(end - x),
                group.longestStart = static_cast<int32_t>(x);
            x = NextColumn(row, end, shape.width, true);
        }
        if (group.count > 0) shape.order.push_back(group);
    }
    for (RowRuns& group : shape.order) group.threshold = ThresholdFor(group.longest);
    const auto longerFirst = [](const RowRuns& a, const RowRuns& b) {
        return a.longest != b.longest ? a.longest > b.longest : a.inked > b.inked;
    };
    const size_t rows = shape.order.size();
    if (rows < kBandedRows) {
        std::stable_sort(shape.order.begin(), shape.order.end(), longerFirst);
    } else {
        // Rows next to each other meet the same ink: a tall word's rows are
        // taken from bands of its height in turn, each band's longest first
        // (and the bands in the order of their longest rows).
        std::vector<std::vector<RowRuns>> bands(kBands);
        for (size_t i = 0; i < rows; ++i) bands[i * kBands / rows].push_back(shape.order[i]);
        for (auto& band : bands) std::stable_sort(band.begin(), band.end(), longerFirst);
        std::stable_sort(bands.begin(), bands.end(), [&](const auto& a, const auto& b) {
            return longerFirst(a.front(), b.front());
        });
        shape.order.clear();
        for (size_t k = 0; shape.order.size() < rows; ++k)
            for (const auto& band : bands)
                if (k < band.size()) shape.order.push_back(band[k]);
    }
    shape.longest.assign(shape.order.begin(),
                         shape.order.begin() + std::min(shape.order.size(), kFilterRows));
}

// How far a word margin grows the ink a word is tested with: by the margin,
// and by a pixel at least, so that two words' inks never touch (at a margin
// of 0 "to the" would read as one word).
int64_t InkGrowth(int64_t margin) {
    return std::max<int64_t>(margin, 1);
}

// The ink grown by the margins (margins of 0 and below grow it by a pixel
// and still shift the text cell within its box, as the draw does).
Shape GrownShape(const InkShape& word, int64_t wordMarginHor, int64_t wordMarginVert) {
    const InkBits ink = HasInk(word.ink) ? word.ink : SolidCell(word);
    const int64_t marginHor = InkGrowth(wordMarginHor);
    const int64_t marginVert = InkGrowth(wordMarginVert);
    Shape shape;
    shape.width = ink.width + 2 * marginHor;
    shape.height = ink.height + 2 * marginVert;
    shape.left = ink.left + wordMarginHor - marginHor;
    shape.top = ink.top + wordMarginVert - marginVert;
    shape.boxWidth = int64_t{word.cellWidth} + 2 * wordMarginHor;
    shape.boxHeight = int64_t{word.cellHeight} + 2 * wordMarginVert;
    const int64_t words = InkWordsPerRow(static_cast<int32_t>(shape.width));
    const int64_t inkWords = InkWordsPerRow(ink.width);
    shape.rows.assign(static_cast<size_t>(words * shape.height), 0);
    shape.ink.assign(static_cast<size_t>(words * shape.height), 0);
    std::vector<uint64_t> wide(static_cast<size_t>(words));
    for (int64_t y = 0; y < ink.height; ++y) {
        std::fill(wide.begin(), wide.end(), 0);
        const uint64_t* src = ink.rows.data() + y * inkWords;
        OrShifted(shape.ink.data() + (y + marginVert) * words, words, src, inkWords, marginHor);
        for (int64_t d = 0; d <= 2 * marginHor; ++d)
            OrShifted(wide.data(), words, src, inkWords, d);
        for (int64_t d = 0; d <= 2 * marginVert; ++d) {
            uint64_t* dst = shape.rows.data() + (y + d) * words;
            for (int64_t i = 0; i < words; ++i) dst[i] |= wide[static_cast<size_t>(i)];
        }
    }
    FindRuns(shape);
    return shape;
}

void MarkShape(Occupancy& occ, const Shape& shape, int64_t x, int64_t y) {
    const int64_t words = InkWordsPerRow(static_cast<int32_t>(shape.width));
    for (int64_t r = 0; r < shape.height; ++r) {
        OrShifted(LevelRow(occ, 0, y + r), occ.wordsPerRow, shape.ink.data() + r * words, words, x);
        RebuildRow(occ, y + r, x, x + shape.width - 1);
    }
}

// How many of the runs that last ruled out a whole block a search keeps.
constexpr size_t kLeads = 4;
using Leads = std::array<size_t, kLeads>;  // into Shape::runs, the latest first

// Moves the run at `at` to the front of `leads`.
void PutFirst(Leads& leads, size_t at) {
    size_t k = 0;
    while (k + 1 < kLeads && leads[k] != at) ++k;
    for (; k > 0; --k) leads[k] = leads[k - 1];
    leads[0] = at;
}

// Positions x0 .. x0 + 63 of row y where the shape fits (among `valid`).
// The runs of the shape that last ruled out whole blocks (`leads`) are
// tested first: neighbouring blocks mostly meet the same ink.
uint64_t FreeInBlock(const Occupancy& occ, const Shape& shape, int64_t x0, int64_t y,
                     uint64_t valid, Leads& leads) {
    const Run* runs = shape.runs.data();
    uint64_t taken = ~valid;
    for (size_t k = 0; k < kLeads; ++k) {
        const Run& run = runs[leads[k]];
        taken |= TakenWindow(occ, y + run.row, x0 + run.start, run.length);
        if (taken == kAll) {
            if (k > 0) PutFirst(leads, leads[k]);
            return 0;
        }
    }
    for (const RowRuns& group : shape.order) {
        const size_t end = static_cast<size_t>(group.first + group.count);
        for (size_t at = static_cast<size_t>(group.first); at < end; ++at) {
            taken |= TakenWindow(occ, y + runs[at].row, x0 + runs[at].start, runs[at].length);
            if (taken == kAll) {
                PutFirst(leads, at);
                return 0;
            }
        }
    }
    return ~taken;
}

struct Search {
    const Occupancy& occ;
    const Shape& shape;
    int64_t xMin, xMax, yMin, yMax;
    int64_t xIdeal, yIdeal;
    double scaleX, scaleY;  // 1 / canvas width and height, squared
    int64_t blocks = 0;     // of 64 positions in a row
    int64_t examined = 0;
    int64_t within = -1;  // columns from xIdeal that can still beat the best; -1: not known
    Leads leads = {};     // the runs FreeInBlock tests first
    bool found = false;
    double best = std::numeric_limits<double>::infinity();
    int64_t bestX = 0, bestY = 0;

    double ScoreX(int64_t x) const {
        const double d = static_cast<double>(2 * (x - xIdeal));
        return d * d * scaleX;
    }
    double ScoreY(int64_t y) const {
        const double d = static_cast<double>(2 * (y - yIdeal));
        return d * d * scaleY;
    }
    void Offer(int64_t x, int64_t y, double rowScore) {
        const double score = ScoreX(x) + rowScore;
        if (score < best) best = score, bestX = x, bestY = y, found = true;
    }

    // The nearest free position of the block to xIdeal.
    void OfferBlock(int64_t x0, int64_t y, uint64_t free, double rowScore) {
        if (free == 0) return;
        const int64_t c = xIdeal - x0;
        if (c <= 0) return Offer(x0 + std::countr_zero(free), y, rowScore);
        if (c >= 64) return Offer(x0 + 63 - std::countl_zero(free), y, rowScore);
        const uint64_t right = free & (kAll << c);
        const uint64_t left = free & ~(kAll << c);
        if (right) Offer(x0 + std::countr_zero(right), y, rowScore);
        if (left) Offer(x0 + 63 - std::countl_zero(left), y, rowScore);
    }

    // The blocks of row y (bit j for block j) under which the filter rows'
    // longest runs find runs as long starting within reach.
    uint64_t BlocksWorthTesting(int64_t y) const {
        uint64_t blocksMask = blocks >= 64 ? kAll : (uint64_t{1} << blocks) - 1;
        if (occ.cells > 64) return blocksMask;
        for (const RowRuns& group : shape.longest) {
            const uint64_t cells =
                occ.runCells[group.threshold][static_cast<size_t>(y + group.row)];
            // Block j starts its runs in cell j + shift and, unless aligned, the next one.
            const int64_t from = xMin + group.longestStart;
            const int64_t shift = from >> 6;
            uint64_t reach = shift < 64 ? cells >> shift : 0;
            if ((from & 63) != 0 && shift + 1 < 64) reach |= cells >> (shift + 1);
            blocksMask &= reach;
        }
        return blocksMask;
    }

    // The positions of row y that would beat the best one found so far.
    // Rows come in order of their distance and the best position only gets
    // better, so the reach only shrinks: it is found once, then stepped down.
    void Reach(double rowScore, int64_t& lo, int64_t& hi) {
        lo = xMin, hi = xMax;
        if (!found) return;
        if (within < 0) {
            const double room = (best - rowScore) / scaleX;
            within = static_cast<int64_t>(std::ceil(std::sqrt(std::max(0.0, room)) / 2));
        }
        while (within > 0 && ScoreX(xIdeal + within) + rowScore >= best) --within;
        lo = std::max(lo, xIdeal - within);
        hi = std::min(hi, xIdeal + within);
    }

    // True when the best position changed.
    bool ScanBlock(int64_t block, int64_t y, double rowScore, int64_t lo, int64_t hi) {
        const int64_t x0 = xMin + 64 * block;
        lo = std::max(lo, x0), hi = std::min(hi, x0 + 63);
        if (hi < lo) return false;
        const uint64_t valid = (hi - lo == 63 ? kAll : ((uint64_t{1} << (hi - lo + 1)) - 1))
                               << (lo - x0);
        examined += hi - lo + 1;
        const double before = best;
        OfferBlock(x0, y, FreeInBlock(occ, shape, x0, y, valid, leads), rowScore);
        return best != before;
    }

    // Blocks of 64 positions outwards from the one holding xIdeal, while
    // they can still beat the best position found.
    void ScanRow(int64_t y) {
        const double rowScore = ScoreY(y);
        const uint64_t worth = BlocksWorthTesting(y);
        if (worth == 0) return;
        int64_t lo, hi;
        Reach(rowScore, lo, hi);
        auto scan = [&](int64_t block) {
            if (block < 64 && ((worth >> block) & 1) == 0) return;
            if (ScanBlock(block, y, rowScore, lo, hi)) Reach(rowScore, lo, hi);
        };
        const int64_t home = (xIdeal - xMin) / 64;
        if (blocks <= 64) {
            // The blocks worth testing, outwards from home, nearer ones first.
            uint64_t right = worth & (kAll << home), left = worth & ~(kAll << home);
            while (right != 0 || left != 0) {
                const int64_t r = right ? std::countr_zero(right) : 64;
                const int64_t l = left ? 63 - std::countl_zero(left) : -1;
                const bool takeRight = right != 0 && (left == 0 || r - home <= home - l);
                const int64_t block = takeRight ? r : l;
                if (takeRight) {
                    if (xMin + 64 * block > hi) right = 0;
                    right &= right - 1;
                } else {
                    if (xMin + 64 * block + 63 < lo) left = 0;
                    left &= ~(uint64_t{1} << block);
                }
                if (block >= 0 && xMin + 64 * block <= hi && xMin + 64 * block + 63 >= lo)
                    scan(block);
            }
            return;
        }
        scan(home);
        for (int64_t step = 1;; ++step) {
            const int64_t right = home + step, left = home - step;
            const bool rightIn = right < blocks && xMin + 64 * right <= hi;
            const bool leftIn = left >= 0 && xMin + 64 * left + 63 >= lo;
            if (!rightIn && !leftIn) return;
            if (rightIn) scan(right);
            if (leftIn) scan(left);
        }
    }

    // Rows outwards from yIdeal, nearer ones first, while they can still
    // beat the best position found.
    void Run() {
        int64_t up = yIdeal, down = yIdeal + 1;
        for (;;) {
            const bool canUp = up >= yMin && ScoreY(up) < best;
            const bool canDown = down <= yMax && ScoreY(down) < best;
            if (!canUp && !canDown) return;
            if (canUp && (!canDown || yIdeal - up <= down - yIdeal))
                ScanRow(up--);
            else
                ScanRow(down++);
        }
    }
};

struct TightRun {
    CloudDocument& doc;
    PlacementState& placement;
    const AppSettings& settings;
    const MeasureInk& ink;
    int64_t width;
    int64_t height;
    int64_t offsetX;  // of the area laid out, on the canvas
    int64_t offsetY;
    RunClock clock;
    EngineHost* host;
    Occupancy occ = {};
};

void StoreBox(WordEntry& word, int64_t left, int64_t top, int64_t width, int64_t height) {
    StoreWordBox(word, left, top, left + width, top + height);
}

void GiveUp(TightRun& run, WordEntry& word) {
    GiveUpWord(run.doc, run.placement, word);
}

// Hidden words keep a box in the middle of the canvas.
void StoreMiddleBox(TightRun& run, WordEntry& word, const InkShape& measured) {
    const CloudSettings& s = run.doc.Settings;
    const int64_t boxWidth = int64_t{measured.cellWidth} + 2 * int64_t{s.WordMarginHor};
    const int64_t boxHeight = int64_t{measured.cellHeight} + 2 * int64_t{s.WordMarginVert};
    StoreBox(word, run.offsetX + (run.width - boxWidth) / 2,
             run.offsetY + (run.height - boxHeight) / 2, boxWidth, boxHeight);
}

const InkShape& MeasureWord(TightRun& run, const WordEntry& word) {
    return run.ink(word, QSize(2 * run.width, 2 * run.height));
}

// Where a word's grown ink fits nearest the centre, by the top-left corner of the grown ink.
struct Spot {
    Shape shape;
    int64_t x = 0;
    int64_t y = 0;
};

// Finds the word's spot at its present size, giving it the middle box
// meanwhile; false when it fits nowhere.
bool FindSpot(TightRun& run, WordEntry& word, Spot& spot) {
    const CloudSettings& s = run.doc.Settings;
    const int64_t edge = std::max(s.EdgeMargin, 0);
    const InkShape& measured = MeasureWord(run, word);
    StoreMiddleBox(run, word, measured);
    if (!measured.painted) return false;
    // A word whose grown ink is larger than the canvas is given up before it is grown.
    const bool inked = HasInk(measured.ink);
    const int64_t inkWidth = inked ? measured.ink.width : std::max(measured.cellWidth, 1);
    const int64_t inkHeight = inked ? measured.ink.height : std::max(measured.cellHeight, 1);
    const int64_t growHor = InkGrowth(s.WordMarginHor), growVert = InkGrowth(s.WordMarginVert);
    const EdgeRange inkLefts = PositionsWithinEdges(run.width, inkWidth + 2 * growHor, edge);
    const EdgeRange inkTops = PositionsWithinEdges(run.height, inkHeight + 2 * growVert, edge);
    if (inkLefts.last < inkLefts.first || inkTops.last < inkTops.first) return false;
    spot.shape = GrownShape(measured, s.WordMarginHor, s.WordMarginVert);
    const Shape& shape = spot.shape;
    const EdgeRange lefts = PositionsWithinEdges(run.width, shape.width, edge);
    const EdgeRange tops = PositionsWithinEdges(run.height, shape.height, edge);
    Search search{run.occ,
                  shape,
                  lefts.first,
                  lefts.last,
                  tops.first,
                  tops.last,
                  0,
                  0,
                  1.0 / (static_cast<double>(run.width) * static_cast<double>(run.width)),
                  1.0 / (static_cast<double>(run.height) * static_cast<double>(run.height))};
    if (search.xMax < search.xMin || search.yMax < search.yMin || shape.order.empty()) return false;
    search.blocks = (search.xMax - search.xMin) / 64 + 1;
    // To begin with, the longest runs of the first rows tested.
    for (size_t k = 0; k < kLeads; ++k) {
        const RowRuns& group = shape.order[std::min(k, shape.order.size() - 1)];
        size_t at = static_cast<size_t>(group.first);
        while (shape.runs[at].start != group.longestStart) ++at;
        search.leads[kLeads - 1 - k] = at;
    }
    search.xIdeal = std::clamp((run.width - shape.width) / 2, search.xMin, search.xMax);
    search.yIdeal = std::clamp((run.height - shape.height) / 2, search.yMin, search.yMax);
    search.Run();
    run.placement.WordTries = search.examined;
    run.placement.TotalIterations += search.examined;
    if (!search.found) return false;
    spot.x = search.bestX;
    spot.y = search.bestY;
    return true;
}

void TakeSpot(TightRun& run, WordEntry& word, const Spot& spot) {
    MarkShape(run.occ, spot.shape, spot.x, spot.y);
    StoreBox(word, run.offsetX + spot.x - spot.shape.left, run.offsetY + spot.y - spot.shape.top,
             spot.shape.boxWidth, spot.shape.boxHeight);
}

// Places one word where its grown ink fits nearest the centre; false when it fits nowhere.
bool PlaceWord(TightRun& run, WordEntry& word) {
    Spot spot;
    if (!FindSpot(run, word, spot)) return false;
    TakeSpot(run, word, spot);
    return true;
}

// A shrinking word steps down by this share of its size (at least one).
constexpr double kShrinkStep = 0.92;

// Places the word at its size or, where it fits nowhere, at the largest of
// sizes stepping down to `floor` that fits; the word keeps that size. False
// (the word at its own size again) when it fits nowhere even at `floor`.
bool PlaceShrinking(TightRun& run, WordEntry& word, int32_t floor) {
    if (PlaceWord(run, word)) return true;
    const int32_t size = word.FontSize;
    for (int32_t tried = size; tried > floor;) {
        tried = std::max(floor, std::min(tried - 1, static_cast<int32_t>(tried * kShrinkStep)));
        word.FontSize = tried;
        if (PlaceWord(run, word)) return true;
    }
    word.FontSize = size;
    StoreMiddleBox(run, word, MeasureWord(run, word));
    return false;
}

}  // namespace

QRect TightArea(QSize canvas) {
    const int width = std::clamp(canvas.width(), 0, kMaxTightSide);
    const int height = std::clamp(canvas.height(), 0, kMaxTightSide);
    const int64_t left = (int64_t{std::max(canvas.width(), 0)} - width) / 2;
    const int64_t top = (int64_t{std::max(canvas.height(), 0)} - height) / 2;
    return QRect(static_cast<int>(left), static_cast<int>(top), width, height);
}

void PlaceTight(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                const MeasureInk& ink, QSize canvas, const RunClock& clock,
                const BlockedPixels* blocked, EngineHost* host, TightMiss miss) {
    TRACE_ENTRY();
    const QRect area = TightArea(canvas);
    TightRun run{doc,           placement,   settings,   ink,   area.width(),
                 area.height(), area.left(), area.top(), clock, host};
    placement.TotalIterations = 0;
    placement.WordTries = 0;
    placement.UnplacedWords.clear();
    placement.PlacementTimedOut = false;
    ResetOccupancy(run.occ, area, blocked);
    const int count = std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords);
    // Shrinking words stop at the minimum font size, or at the smallest
    // word's size where a scale below one took the sizes under it.
    int32_t floor = std::max(doc.Settings.FontSizeMin, 1);
    for (int i = 1; i <= count; ++i) floor = std::max(1, std::min(floor, doc.Words[i].FontSize));
    int32_t largestLeft = std::numeric_limits<int32_t>::max();
    for (int i = 1; i <= count; ++i) {
        WordEntry& word = doc.Words[i];
        bool placed = false;
        if (miss == TightMiss::ShrinkTheWord) {
            // No word comes out larger than one more frequent shrank to.
            word.FontSize = std::min(word.FontSize, largestLeft);
            placed = PlaceShrinking(run, word, floor);
            if (placed) largestLeft = word.FontSize;
        } else {
            placed = PlaceWord(run, word);
        }
        if (!placed) {
            GiveUp(run, word);
            if (miss == TightMiss::GiveUpTheRest) {
                for (int k = i + 1; k <= count; ++k) GiveUp(run, doc.Words[k]);
                return;
            }
        }
        if (PastTimeLimit(run.settings, run.clock)) {
            placement.PlacementTimedOut = true;
            if (host) host->Beep();
            for (int k = i + (word.Visible == 0 ? 1 : 0); k <= count; ++k)
                GiveUp(run, doc.Words[k]);
            return;
        }
    }
}
