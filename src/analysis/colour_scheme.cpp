#include "analysis/colour_scheme.h"

#include <algorithm>
#include <cmath>

#include "analysis/palettes.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace {

int Channel(int32_t colour, int shift) {
    return (static_cast<uint32_t>(colour) >> shift) & 0xFF;
}

// rounded(numerator / divisor) kept inside 0..top; a zero divisor gives an end of the range.
int TableIndex(double numerator, double divisor, int top) {
    if (divisor == 0.0 || std::isnan(numerator)) return numerator > 0.0 ? top : 0;
    double index = RoundHalfEven(numerator / divisor);
    if (!(index >= 0.0)) return 0;
    return index > top ? top : static_cast<int>(index);
}

int32_t RandomColour(RandomSource& random) {
    const int64_t red = RandomInt(random, 0, 255);
    const int64_t green = RandomInt(random, 0, 255);
    const int64_t blue = RandomInt(random, 0, 255);
    return static_cast<int32_t>(red + 256 * green + 65536 * blue);
}

// A random colour with the readable contrast against `background`: drawn
// again while it falls short, so the colours stay spread over the readable
// ones; after many misses the last one is made readable.
int32_t ReadableRandomColour(RandomSource& random, int32_t background) {
    constexpr int kDraws = 64;
    int32_t colour = RandomColour(random);
    for (int draw = 1; draw < kDraws && ContrastRatio(colour, background) < kReadableContrast;
         ++draw)
        colour = RandomColour(random);
    return ReadableOn(colour, background);
}

int32_t FromRgb(int32_t rgb) {
    const auto u = static_cast<uint32_t>(rgb);
    return static_cast<int32_t>(((u >> 16) & 0xFF) | (u & 0xFF00) | ((u & 0xFF) << 16));
}

// A stable choice among `count` for the word's text (FNV-1a), the same in every draw.
size_t TextPick(const TextField& text, size_t count) {
    uint32_t hash = 2166136261u;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash % count;
}

// Sequential palettes give the most frequent words the end of the list that
// stands out more against the background, the least frequent the other end.
int32_t PaletteColor(const CloudSettings& s, const Palette& palette, const WordEntry& word) {
    const auto& colours = palette.colours;
    const int top = static_cast<int>(colours.size()) - 1;
    if (palette.kind == PaletteKind::Qualitative)
        return FromRgb(colours[TextPick(word.Text, colours.size())]);
    const double scaled = (double(word.Frequency) - s.MinFreq + 1.0) * top;
    const int index = TableIndex(scaled, s.FreqRange, top);
    const bool firstStandsOut = ContrastRatio(FromRgb(colours.front()), s.ColorBG) >=
                                ContrastRatio(FromRgb(colours.back()), s.ColorBG);
    return FromRgb(colours[static_cast<size_t>(firstStandsOut ? top - index : index)]);
}

}  // namespace

void BuildGradient(AnalysisState& analysis, int32_t low, int32_t high) {
    TRACE_ENTRY();
    for (int i = 0; i <= 100; ++i) {
        // t is the single-precision value nearest i / 100; the rest is double precision.
        const double t = static_cast<float>(i / 100.0);
        int32_t colour = 0;
        for (int shift : {0, 8, 16}) {
            double lo = Channel(low, shift);
            double hi = Channel(high, shift);
            double c = std::clamp(RoundHalfEven(lo + t * (hi - lo)), 0.0, 255.0);
            colour |= static_cast<int32_t>(c) << shift;
        }
        analysis.GradientTable[i] = colour;
    }
}

void BuildGradientForScheme(AnalysisState& analysis, const CloudDocument& doc) {
    TRACE_ENTRY();
    const CloudSettings& s = doc.Settings;
    if (s.ColorScheme == kSchemeSpectrum)
        BuildGradient(analysis, kSpectrumLow, kSpectrumHigh);
    else
        BuildGradient(analysis, s.ColorLo, s.ColorHi);
}

int32_t SchemeColor(const CloudDocument& doc, const AnalysisState& analysis, const WordEntry& word,
                    RandomSource& random, std::optional<int32_t> background) {
    TRACE_ENTRY();
    const CloudSettings& s = doc.Settings;
    const int32_t under = background.value_or(s.ColorBG);
    const double f = word.Frequency;
    switch (s.ColorScheme) {
        case kSchemeGradient: {
            double scaled = (f - s.MinFreq + 1.0) * 100.0;
            return analysis.GradientTable[TableIndex(scaled, s.FreqRange, 100)];
        }
        case kSchemeRandom:
            return s.ReadableColours != 0 ? ReadableRandomColour(random, under)
                                          : RandomColour(random);
        case kSchemeSpectrum:
            return analysis.GradientTable[TableIndex(f * 100.0, s.MaxFreq, 100)];
        case kSchemeCustomList: {
            // min(f x 10 / MaxFreq, 9), rounded: the top tenth shares the last colour.
            int index = TableIndex(f * 10.0, s.MaxFreq, 10);
            return s.CustomColors[std::min(index, 9)];
        }
        default: {
            const Palette* palette = PaletteOfScheme(s.ColorScheme);
            if (palette == nullptr) return word.DrawColor;
            const int32_t colour = PaletteColor(s, *palette, word);
            return s.ReadableColours != 0 ? ReadableOn(colour, under) : colour;
        }
    }
}
