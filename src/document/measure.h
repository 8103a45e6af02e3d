#pragma once
// What placement needs from the fonts: the size of a word's text at a point
// size, measured along the text direction, and the descent of that font.
// Create passes the font cache's measurer; tests pass fixed sizes.

#include <functional>
#include <string_view>

struct TextExtent {
    int width = 0;
    int height = 0;
    int descent = 0;
};

// `text` is the word without surrounding spaces, UTF-8.
using MeasureText = std::function<TextExtent(std::string_view text, int fontSize)>;
