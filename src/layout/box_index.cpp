/*
 * Answers whether a box overlaps any box placed before, quickly enough to be asked for many trial
 * positions. ResetBoxIndex sizes the structures for a canvas and must run before boxes are added.
 * AddBox then records each box with an area in a plain list, in a pixel bitmap if there is one,
 * and in a grid of cells or, for big boxes, a separate list. BoxIntersectsAny reads the bitmap
 * when the query lies wholly on it, and otherwise the grid or the plain list, whichever means less
 * work. Boxes are half-open, so right and bottom are the first coordinates outside.
 */
#include "layout/box_index.h"

#include <algorithm>

#include "platform/trace.h"

namespace {

constexpr int kMinShift = 4;
constexpr int kMaxCellsPerAxis = 256;
// A box covering more cells than this is kept in the list that every query scans.
constexpr int64_t kLargeBoxCells = 48;
// Canvases up to this many pixels get a bitmap (2 MiB at most).
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 24;

struct CellSpan {
    int64_t first, last;  // cell indices on one axis, first > last when none
};

// With shift 4, coordinate 35 falls in cell 2, and -1 floors to -1 and is clamped to cell 0.
// Stored boxes and queries are clamped alike, so two boxes that meet off the grid still share a
// border cell.
int64_t CellOf(int64_t coordinate, int shift, int cellsOnAxis) {
    // Arithmetic shift floors negative coordinates; beyond the grid the border cells take over.
    return std::clamp<int64_t>(coordinate >> shift, 0, cellsOnAxis - 1);
}

// The cells under the pixels low..high-1 of a box with an area.
CellSpan TouchedCells(int64_t low, int64_t high, int shift, int cellsOnAxis) {
    // `high - 1` is the last pixel inside: with shift 4 a box from 0 to 16 touches cell 0 only,
    // not cell 1.
    return {CellOf(low, shift, cellsOnAxis), CellOf(high - 1, shift, cellsOnAxis)};
}

// The cells wholly inside low..high. The border cells reach out to the 32-bit
// ends, so only the inner ones can be.
CellSpan CoveredCells(int64_t low, int64_t high, int shift, int cellsOnAxis) {
    const int64_t size = int64_t{1} << shift;
    // The start rounds up and the end rounds down. With shift 4, 10..70 gives cells 1 to 3, which
    // are pixels 16 to 63. A box too small to fill a cell gives first > last, and the marking
    // loops do nothing.
    return {std::max<int64_t>((low + size - 1) >> shift, 1),
            std::min<int64_t>((high >> shift) - 1, cellsOnAxis - 2)};
}

int64_t Count(CellSpan columns, CellSpan rows) {
    return (columns.last - columns.first + 1) * (rows.last - rows.first + 1);
}

bool HasArea(const PlacedBox& box) {
    return box.left < box.right && box.top < box.bottom;
}

// A set flag means one stored box holds the entire cell, so a query touching that cell is a hit
// without comparing boxes.
void MarkFullCells(BoxIndex& index, const PlacedBox& box) {
    const CellSpan columns = CoveredCells(box.left, box.right, index.shift, index.columns);
    const CellSpan rows = CoveredCells(box.top, box.bottom, index.shift, index.rows);
    for (int64_t row = rows.first; row <= rows.last; ++row)
        for (int64_t column = columns.first; column <= columns.last; ++column)
            index.full[static_cast<size_t>(row * index.columns + column)] = 1;
}

// The words and bit masks of one bitmap row that hold columns left..right-1.
struct BitSpan {
    size_t first, last;
    uint64_t firstMask, lastMask;
};

// Needs 0 <= left < right. For columns 60 to 69 the first word gets bits 60 to 63 and the last
// word bits 0 to 5. Within a single word the two masks are combined, so firstMask alone describes
// the span.
BitSpan BitsOf(int64_t left, int64_t right) {
    const auto first = static_cast<size_t>(left >> 6);
    const auto last = static_cast<size_t>((right - 1) >> 6);
    uint64_t firstMask = ~uint64_t{0} << (left & 63);
    const uint64_t lastMask = ~uint64_t{0} >> (63 - ((right - 1) & 63));
    if (first == last) firstMask &= lastMask;
    return {first, last, firstMask, lastMask};
}

void MarkCovered(BoxIndex& index, const PlacedBox& box) {
    if (index.covered.empty()) return;
    // Only the part on the canvas can be marked. What sticks out is known to the grid and lists
    // alone, which is why OnBitmap turns away queries that leave the canvas.
    const int64_t left = std::max<int64_t>(box.left, 0);
    const int64_t top = std::max<int64_t>(box.top, 0);
    const int64_t right = std::min<int64_t>(box.right, index.bitmapWidth);
    const int64_t bottom = std::min<int64_t>(box.bottom, index.bitmapHeight);
    if (left >= right || top >= bottom) return;
    const BitSpan bits = BitsOf(left, right);
    for (int64_t y = top; y < bottom; ++y) {
        uint64_t* row = index.covered.data() + static_cast<size_t>(y) * index.wordsPerRow;
        row[bits.first] |= bits.firstMask;
        // In the single-word case lastMask is not trimmed on the left: for columns 10 to 19 it
        // holds bits 0 to 19, so applying it would mark pixels beside the box.
        if (bits.last == bits.first) continue;
        for (size_t k = bits.first + 1; k < bits.last; ++k) row[k] = ~uint64_t{0};
        row[bits.last] |= bits.lastMask;
    }
}

bool OnBitmap(const BoxIndex& index, const PlacedBox& box) {
    return !index.covered.empty() && box.left >= 0 && box.top >= 0 &&
           box.right <= index.bitmapWidth && box.bottom <= index.bitmapHeight;
}

// Whether any pixel of a box with an area, lying on the bitmap, is covered.
bool AnyCovered(const BoxIndex& index, const PlacedBox& box) {
    const BitSpan bits = BitsOf(box.left, box.right);
    const uint64_t* row = index.covered.data() + static_cast<size_t>(box.top) * index.wordsPerRow;
    for (int64_t y = box.top; y < box.bottom; ++y, row += index.wordsPerRow) {
        // As in MarkCovered, a span within one word must use firstMask alone, or covered pixels
        // left of the box would count as hits.
        if (bits.first == bits.last) {
            if (row[bits.first] & bits.firstMask) return true;
            continue;
        }
        uint64_t any = (row[bits.first] & bits.firstMask) | (row[bits.last] & bits.lastMask);
        for (size_t k = bits.first + 1; k < bits.last; ++k) any |= row[k];
        if (any) return true;
    }
    return false;
}

void ResetBitmap(BoxIndex& index, int64_t width, int64_t height) {
    // Dividing instead of multiplying keeps huge sizes from overflowing. A canvas of 4096 by 4096
    // just fits; one more row does not.
    const bool fits =
        width > 0 && height > 0 && width <= kMaxBitmapPixels && height <= kMaxBitmapPixels / width;
    index.bitmapWidth = fits ? width : 0;
    index.bitmapHeight = fits ? height : 0;
    index.wordsPerRow = fits ? static_cast<size_t>((width + 63) / 64) : 0;
    // When the canvas does not fit, this leaves the vector empty, and that emptiness is the sign
    // for MarkCovered and OnBitmap to do without the bitmap.
    index.covered.assign(index.wordsPerRow * static_cast<size_t>(index.bitmapHeight), 0);
}

}  // namespace

// Drops every stored box and picks the cell size from the longer side. A longest side of 5000
// gives 312 at shift 4 and 156 at shift 5, so cells are 32 pixels wide and a width of 5000 needs
// 157 columns.
void ResetBoxIndex(BoxIndex& index, int64_t width, int64_t height) {
    TRACE_ENTRY();
    const int64_t longest = std::max<int64_t>({width, height, 1});
    index.shift = kMinShift;
    while (index.shift < 40 && (longest >> index.shift) >= kMaxCellsPerAxis) ++index.shift;
    // The extra cell takes the remainder of a width that is no multiple of the cell size. The
    // lower bound keeps one column even for a zero or negative width, so CellOf has a valid range
    // to clamp to.
    index.columns =
        static_cast<int>(std::clamp<int64_t>((width >> index.shift) + 1, 1, kMaxCellsPerAxis));
    index.rows =
        static_cast<int>(std::clamp<int64_t>((height >> index.shift) + 1, 1, kMaxCellsPerAxis));
    index.cells.assign(static_cast<size_t>(index.columns) * index.rows, {});
    index.full.assign(index.cells.size(), 0);
    index.large.clear();
    index.all.clear();
    ResetBitmap(index, width, height);
}

void AddBox(BoxIndex& index, const PlacedBox& box) {
    TRACE_ENTRY();
    // An empty box covers no pixel, and TouchedCells and BitsOf both rely on low being less than
    // high.
    if (!HasArea(box)) return;
    index.all.push_back(box);
    MarkCovered(index, box);
    // Comes before the split below so that big boxes set full flags too, which lets many queries
    // end before reaching the large list.
    MarkFullCells(index, box);
    const CellSpan columns = TouchedCells(box.left, box.right, index.shift, index.columns);
    const CellSpan rows = TouchedCells(box.top, box.bottom, index.shift, index.rows);
    // Keeps a big box from being copied into a great many cells: 6 by 8 cells is still stored in
    // the grid, 7 by 7 goes to the large list.
    if (Count(columns, rows) > kLargeBoxCells) {
        index.large.push_back(box);
        return;
    }
    for (int64_t row = rows.first; row <= rows.last; ++row)
        for (int64_t column = columns.first; column <= columns.last; ++column)
            index.cells[static_cast<size_t>(row * index.columns + column)].push_back(box);
}

// The route taken affects the cost, not the answer. With nothing stored, a query that misses the
// bitmap takes the plain scan, since it spans at least one cell and the list holds none.
bool BoxIntersectsAny(const BoxIndex& index, const PlacedBox& box) {
    if (!HasArea(box)) return false;
    if (OnBitmap(index, box)) return AnyCovered(index, box);
    const CellSpan columns = TouchedCells(box.left, box.right, index.shift, index.columns);
    const CellSpan rows = TouchedCells(box.top, box.bottom, index.shift, index.rows);
    // A query over more cells than there are boxes is cheaper as a plain scan.
    if (Count(columns, rows) > static_cast<int64_t>(index.all.size()))
        return BoxIntersectsAnyLinear(index.all, box);
    for (int64_t row = rows.first; row <= rows.last; ++row) {
        const size_t rowStart = static_cast<size_t>(row * index.columns);
        for (int64_t column = columns.first; column <= columns.last; ++column) {
            const size_t cell = rowStart + static_cast<size_t>(column);
            if (index.full[cell]) return true;
            // Sharing a cell does not mean overlapping, so the boxes are compared exactly. A box
            // stored in several cells may be compared more than once, which cannot change a yes or
            // no answer.
            for (const PlacedBox& other : index.cells[cell])
                if (BoxesIntersect(box, other)) return true;
        }
    }
    // These boxes are in no cell list, so leaving out this scan would miss overlaps outside the
    // cells they fill.
    for (const PlacedBox& other : index.large)
        if (BoxesIntersect(box, other)) return true;
    return false;
}

// Compares box by box without any prepared structure, so it works on any list, in any order, and
// gives false for an empty one.
bool BoxIntersectsAnyLinear(const std::vector<PlacedBox>& boxes, const PlacedBox& box) {
    for (const PlacedBox& other : boxes)
        if (BoxesIntersect(box, other)) return true;
    return false;
}
