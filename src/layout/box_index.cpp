#include "layout/box_index.h"

#include <algorithm>

#include "platform/trace.h"

namespace {

constexpr int kMinShift = 4;
constexpr int kMaxCellsPerAxis = 256;
// A box covering more cells than this is kept in the list that every query scans.
constexpr int64_t kLargeBoxCells = 48;

struct CellSpan {
    int firstColumn, lastColumn, firstRow, lastRow;
    int64_t Count() const {
        return static_cast<int64_t>(lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);
    }
};

int CellOf(int64_t coordinate, int shift, int cellsOnAxis) {
    // Arithmetic shift floors negative coordinates; beyond the grid the border cells take over.
    return static_cast<int>(std::clamp<int64_t>(coordinate >> shift, 0, cellsOnAxis - 1));
}

// The cells under the pixels of a box with an area: columns left..right-1, rows top..bottom-1.
CellSpan SpanOf(const BoxIndex& index, const PlacedBox& box) {
    return {CellOf(box.left, index.shift, index.columns),
            CellOf(static_cast<int64_t>(box.right) - 1, index.shift, index.columns),
            CellOf(box.top, index.shift, index.rows),
            CellOf(static_cast<int64_t>(box.bottom) - 1, index.shift, index.rows)};
}

bool HasArea(const PlacedBox& box) {
    return box.left < box.right && box.top < box.bottom;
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
    index.large.clear();
    index.all.clear();
}

void AddBox(BoxIndex& index, const PlacedBox& box) {
    TRACE_ENTRY();
    if (!HasArea(box)) return;
    index.all.push_back(box);
    const CellSpan span = SpanOf(index, box);
    if (span.Count() > kLargeBoxCells) {
        index.large.push_back(box);
        return;
    }
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            index.cells[static_cast<size_t>(row) * index.columns + column].push_back(box);
}

bool BoxIntersectsAny(const BoxIndex& index, const PlacedBox& box) {
    if (!HasArea(box)) return false;
    const CellSpan span = SpanOf(index, box);
    // A query over more cells than there are boxes is cheaper as a plain scan.
    if (span.Count() > static_cast<int64_t>(index.all.size()))
        return BoxIntersectsAnyLinear(index.all, box);
    for (const PlacedBox& other : index.large)
        if (BoxesIntersect(box, other)) return true;
    for (int row = span.firstRow; row <= span.lastRow; ++row) {
        const auto* cell = &index.cells[static_cast<size_t>(row) * index.columns];
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            for (const PlacedBox& other : cell[column])
                if (BoxesIntersect(box, other)) return true;
    }
    return false;
}

bool BoxIntersectsAnyLinear(const std::vector<PlacedBox>& boxes, const PlacedBox& box) {
    for (const PlacedBox& other : boxes)
        if (BoxesIntersect(box, other)) return true;
    return false;
}
