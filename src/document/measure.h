#pragma once
// What placement needs from the fonts: the size of a word's text at a point
// size, measured along the text direction, the descent of that font, and how
// far the drawn ink reaches beyond the text's cell in each turn. Create
// passes the font cache's measurer; tests pass fixed sizes.

#include <array>
#include <functional>
#include <string_view>

// The three ways a word is drawn.
enum WordTurn : int { kTurnNone = 0, kTurnUp = 1, kTurnDown = 2 };
constexpr int kTurnCount = 3;

// How many pixels of ink lie beyond the text's cell (its advance along the
// text by its font height across it), in the text's own frame: before its
// start and after its end along the reading direction, above its top and
// below its bottom across it. 0 or less: the ink stays inside on that side.
// Glyphs of slanted and some plain fonts reach out a few pixels, and a
// turned word is drawn a pixel differently from a plain one.
struct InkReach {
    int before = 0;
    int after = 0;
    int above = 0;
    int below = 0;
};

struct TextExtent {
    int width = 0;
    int height = 0;
    int descent = 0;
    std::array<InkReach, kTurnCount> ink{};  // by WordTurn
};

// `text` is the word without surrounding spaces, UTF-8.
using MeasureText = std::function<TextExtent(std::string_view text, int fontSize)>;
