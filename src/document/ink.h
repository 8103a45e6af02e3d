#pragma once
// A word's ink: the pixels its text (and its frequency label, when labels are
// shown) puts on the canvas, as bit rows, 64 pixels a word. The tight
// patterns place words by their ink instead of their boxes. Create hands the
// layout a function that answers a word's ink; the renderer draws it.

#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/cloud_document.h"

// Bit (x % 64) of word (x / 64) of row y is set where the word inks column
// `left + x`, row `top + y`, counted from the top-left corner of its text
// cell (the box less the word margins). Columns and rows beyond the bits hold
// no ink.
struct InkBits {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint64_t> rows;  // height rows of InkWordsPerRow(width) words
};

constexpr int32_t InkWordsPerRow(int32_t width) {
    return width <= 0 ? 0 : (width + 63) / 64;
}

inline bool InkAt(const InkBits& ink, int64_t x, int64_t y) {
    x -= ink.left, y -= ink.top;
    if (x < 0 || y < 0 || x >= ink.width || y >= ink.height) return false;
    const uint64_t word = ink.rows[static_cast<size_t>(y * InkWordsPerRow(ink.width) + x / 64)];
    return (word >> (x % 64)) & 1;
}

// The text cell of a word as it stands (turned words: tall), and its ink.
struct InkShape {
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    bool painted = false;  // false: the cell was too large to paint; `ink` is empty
    InkBits ink;
};

// The ink of a cloud word in its font size, turn and label; a cell wider or
// taller than `largest` is not painted. The reference stays valid until the
// next call.
using MeasureInk = std::function<const InkShape&(const WordEntry& word, QSize largest)>;

// Canvas pixels no ink may cover (outside a mask's shape) within `area`,
// row by row as in InkBits; empty rows mean nothing is blocked.
struct BlockedPixels {
    QRect area;
    std::vector<uint64_t> rows;
};
