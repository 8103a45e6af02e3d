#pragma once
// The mask picture and its mapping onto the canvas: the picture acts as if it
// were stretched over the whole canvas.

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

constexpr int32_t kInvalidColor = -1;  // read outside the picture; matches no colour

struct MaskPicture {
    QImage image;  // Format_RGB32; null when no mask is loaded
    // The mapping for the current canvas: canvas column -> mask column, canvas row -> mask row.
    std::vector<int> columnOf;
    std::vector<int> rowOf;
};

// Canvas point (x, y) reads mask column round(x * mw / (cw - 1)) and row
// round(y * mh / (ch - 1)), halves to even. A canvas 1 pixel wide (or high)
// maps every point to column (or row) 0.
void MapMaskToCanvas(MaskPicture& mask, QSize canvas);

// The mask colour (0x00BBGGRR) at a canvas point, or kInvalidColor where the
// mapping falls outside the picture or no mask is loaded.
int32_t MaskColorAt(const MaskPicture& mask, int x, int y);

// Converts between QImage pixels (0xAARRGGBB) and document colours (0x00BBGGRR).
constexpr int32_t ColorFromRgb(uint32_t argb) {
    return static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}
constexpr uint32_t RgbFromColor(int32_t color) {
    uint32_t c = static_cast<uint32_t>(color);
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
