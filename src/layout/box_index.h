#pragma once
// Answers "does this box share at least one pixel of area with any box added
// so far" for the random and mask placement, without scanning every earlier
// box. A bitmap of the canvas marks every pixel some box covers: a query
// lying on the canvas intersects exactly when one of its pixels is marked.
// Other queries (partly off the canvas, or on a canvas too large for a
// bitmap) go to a grid: boxes go into its cells, and coordinates outside the
// canvas fall into the border cells, so boxes anywhere (negative, far beyond
// the edges) are found. The answer is exactly that of testing every added box
// with BoxesIntersect.

#include <cstddef>
#include <cstdint>
#include <vector>

struct PlacedBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;  // one pixel beyond the last column
    int32_t bottom = 0;
};

// Boxes intersect when they share an area of at least one pixel: boxes that
// only touch along an edge do not, and a box with no area (right <= left or
// bottom <= top) intersects nothing.
inline bool BoxesIntersect(const PlacedBox& a, const PlacedBox& b) {
    return a.left < a.right && a.top < a.bottom && b.left < b.right && b.top < b.bottom &&
           a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct BoxIndex {
    int shift = 5;  // cells are (1 << shift) pixels square
    int columns = 1;
    int rows = 1;
    std::vector<std::vector<PlacedBox>> cells;  // row-major, columns x rows
    // Cells wholly inside some box: any query reaching such a cell intersects.
    // Border cells reach out to the 32-bit ends and are never full.
    std::vector<uint8_t> full;
    std::vector<PlacedBox> large;  // boxes spanning many cells, scanned on every query
    std::vector<PlacedBox> all;    // every box with an area, in the order added
    // The covered pixels of the canvas, row by row, bit x % 64 of word x / 64
    // for column x; empty when the canvas has no area or is too large.
    int64_t bitmapWidth = 0;
    int64_t bitmapHeight = 0;
    size_t wordsPerRow = 0;
    std::vector<uint64_t> covered;
};

// Empties the index and lays its grid over a canvas of width x height pixels
// (any values; the grid stays small for huge or empty canvases).
void ResetBoxIndex(BoxIndex& index, int64_t width, int64_t height);

// Adds a box; a box with no area is ignored, since it can intersect nothing.
void AddBox(BoxIndex& index, const PlacedBox& box);

// True when `box` intersects any box added so far. Called for every try of a
// placement run, so it is not traced, like the rectangle test it replaces.
bool BoxIntersectsAny(const BoxIndex& index, const PlacedBox& box);

// The reference answer: every added box tested in turn.
bool BoxIntersectsAnyLinear(const std::vector<PlacedBox>& boxes, const PlacedBox& box);
