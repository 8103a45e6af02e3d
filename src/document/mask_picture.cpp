/*
 * Stretches the mask picture over the canvas through two lookup tables, one for columns and one
 * for rows, which MapMaskToCanvas fills and MaskColorAt reads. The tables belong to one picture
 * and one canvas size, so they have to be rebuilt when either changes.
 */
#include "document/mask_picture.h"

#include "platform/numbers.h"
#include "platform/trace.h"

namespace {

std::vector<int> MapAxis(int canvasLength, int pictureLength) {
    std::vector<int> map(static_cast<size_t>(std::max(canvasLength, 0)), 0);
    if (canvasLength <= 1) return map;
    // Dividing by length - 1 sends the last canvas point one past the picture: with a canvas of
    // 101 and a picture of 50, point 100 maps to 50, beyond the last index 49, and MaskColorAt
    // answers kInvalidColor there.
    const double scale = static_cast<double>(pictureLength) / (canvasLength - 1);
    for (int i = 0; i < canvasLength; ++i) map[static_cast<size_t>(i)] = RoundToInt32(i * scale);
    return map;
}

}  // namespace

void MapMaskToCanvas(MaskPicture& mask, QSize canvas) {
    TRACE_ENTRY();
    mask.columnOf = MapAxis(canvas.width(), mask.image.width());
    mask.rowOf = MapAxis(canvas.height(), mask.image.height());
}

int32_t MaskColorAt(const MaskPicture& mask, int x, int y) {
    if (mask.image.isNull() || x < 0 || y < 0) return kInvalidColor;
    if (static_cast<size_t>(x) >= mask.columnOf.size() ||
        static_cast<size_t>(y) >= mask.rowOf.size())
        return kInvalidColor;
    const int column = mask.columnOf[static_cast<size_t>(x)];
    const int row = mask.rowOf[static_cast<size_t>(y)];
    if (column >= mask.image.width() || row >= mask.image.height()) return kInvalidColor;
    const auto* line = reinterpret_cast<const uint32_t*>(mask.image.constScanLine(row));
    return ColorFromRgb(line[column]);
}
