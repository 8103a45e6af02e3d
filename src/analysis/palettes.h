#pragma once
// The published colour lists the palette schemes draw from, with what kind
// of list each is and the readable-colour rule of every random and palette
// scheme.
//
// The lists are those of d3-scale-chromatic 3.1.1 (ISC licence): the
// perceptual maps viridis and magma (256 steps each, as published), cividis
// (d3's fit of it, evaluated at 256 steps), and ColorBrewer's sequential
// nine-class and qualitative sets (Apache-style licence; both licences are in
// resources/palettes/LICENSE).

#include <cstdint>
#include <span>

enum class PaletteKind {
    Sequential,   // ordered: a word's frequency picks the place on the list
    Qualitative,  // unordered: a word's text picks one of the colours
};

struct Palette {
    int32_t scheme;  // the ColorScheme value that chooses it
    const char* name;
    PaletteKind kind;
    std::span<const int32_t> colours;  // 0xRRGGBB, as published
};

// Every palette, in the order of their scheme values.
std::span<const Palette> Palettes();
// The palette a ColorScheme value chooses; null for the other schemes.
const Palette* PaletteOfScheme(int32_t scheme);

// The contrast ratio of two colours (0x00BBGGRR) by their relative
// luminance, (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(int32_t a, int32_t b);
// The contrast Readable Colours asks of a word against its background.
constexpr double kReadableContrast = 3.0;
// `colour` (0x00BBGGRR) if it has kReadableContrast against `background`,
// else the colour mixed towards black or white (whichever stands out more
// against the background) just far enough to have it.
int32_t ReadableOn(int32_t colour, int32_t background);
