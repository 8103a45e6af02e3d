#include "layout/box_index.h"

#include <algorithm>

#include "platform/trace.h"

namespace {

constexpr int kMinShift = 4;
constexpr int kMaxCellsPerAxis = 256;
// A box covering more cells than this is kept in the list that every query scans.
constexpr int64_t kLargeBoxCells = 48;

struct CellSpan {
    int64_t first, last;  // cell indices on one axis, first > last when none
};

int64_t CellOf(int64_t coordinate, int shift, int cellsOnAxis) {
    // Arithmetic shift floors negative coordinates; beyond the grid the border cells take over.
    return std::clamp<int64_t>(coordinate >> shift, 0, cellsOnAxis - 1);
}

// The cells under the pixels low..high-1 of a box with an area.
CellSpan TouchedCells(int64_t low, int64_t high, int shift, int cellsOnAxis) {
    return {CellOf(low, shift, cellsOnAxis), CellOf(high - 1, shift, cellsOnAxis)};
}

// The cells wholly inside low..high. The border cells reach out to the 32-bit
// ends, so only the inner ones can be.
CellSpan CoveredCells(int64_t low, int64_t high, int shift, int cellsOnAxis) {
    const int64_t size = int64_t{1} << shift;
    return {std::max<int64_t>((low + size - 1) >> shift, 1),
            std::min<int64_t>((high >> shift) - 1, cellsOnAxis - 2)};
}

int64_t Count(CellSpan columns, CellSpan rows) {
    return (columns.last - columns.first + 1) * (rows.last - rows.first + 1);
}

bool HasArea(const PlacedBox& box) {
    return box.left < box.right && box.top < box.bottom;
}

void MarkFullCells(BoxIndex& index, const PlacedBox& box) {
    const CellSpan columns = CoveredCells(box.left, box.right, index.shift, index.columns);
    const CellSpan rows = CoveredCells(box.top, box.bottom, index.shift, index.rows);
    for (int64_t row = rows.first; row <= rows.last; ++row)
        for (int64_t column = columns.first; column <= columns.last; ++column)
            index.full[static_cast<size_t>(row * index.columns + column)] = 1;
}

}  // namespace

void ResetBoxIndex(BoxIndex& index, int64_t width, int64_t height) {
    TRACE_ENTRY();
    const int64_t longest = std::max<int64_t>({width, height, 1});
    index.shift = kMinShift;
    while (index.shift < 40 && (longest >> index.shift) >= kMaxCellsPerAxis) ++index.shift;
    index.columns =
        static_cast<int>(std::clamp<int64_t>((width >> index.shift) + 1, 1, kMaxCellsPerAxis));
    index.rows =
        static_cast<int>(std::clamp<int64_t>((height >> index.shift) + 1, 1, kMaxCellsPerAxis));
    index.cells.assign(static_cast<size_t>(index.columns) * index.rows, {});
    index.full.assign(index.cells.size(), 0);
    index.large.clear();
    index.all.clear();
}

void AddBox(BoxIndex& index, const PlacedBox& box) {
    TRACE_ENTRY();
    if (!HasArea(box)) return;
    index.all.push_back(box);
    MarkFullCells(index, box);
    const CellSpan columns = TouchedCells(box.left, box.right, index.shift, index.columns);
    const CellSpan rows = TouchedCells(box.top, box.bottom, index.shift, index.rows);
    if (Count(columns, rows) > kLargeBoxCells) {
        index.large.push_back(box);
        return;
    }
    for (int64_t row = rows.first; row <= rows.last; ++row)
        for (int64_t column = columns.first; column <= columns.last; ++column)
            index.cells[static_cast<size_t>(row * index.columns + column)].push_back(box);
}

bool BoxIntersectsAny(const BoxIndex& index, const PlacedBox& box) {
    if (!HasArea(box)) return false;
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
            for (const PlacedBox& other : index.cells[cell])
                if (BoxesIntersect(box, other)) return true;
        }
    }
    for (const PlacedBox& other : index.large)
        if (BoxesIntersect(box, other)) return true;
    return false;
}

bool BoxIntersectsAnyLinear(const std::vector<PlacedBox>& boxes, const PlacedBox& box) {
    for (const PlacedBox& other : boxes)
        if (BoxesIntersect(box, other)) return true;
    return false;
}
