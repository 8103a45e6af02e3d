#include "analysis/colour_scheme.h"

#include <algorithm>
#include <cmath>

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
                    RandomSource& random) {
    TRACE_ENTRY();
    const CloudSettings& s = doc.Settings;
    const double f = word.Frequency;
    switch (s.ColorScheme) {
        case kSchemeGradient: {
            double scaled = (f - s.MinFreq + 1.0) * 100.0;
            return analysis.GradientTable[TableIndex(scaled, s.FreqRange, 100)];
        }
        case kSchemeRandom: {
            int64_t red = RandomInt(random, 0, 255);
            int64_t green = RandomInt(random, 0, 255);
            int64_t blue = RandomInt(random, 0, 255);
            return static_cast<int32_t>(red + 256 * green + 65536 * blue);
        }
        case kSchemeSpectrum:
            return analysis.GradientTable[TableIndex(f * 100.0, s.MaxFreq, 100)];
        case kSchemeCustomList: {
            // min(f x 10 / MaxFreq, 9), rounded: the top tenth shares the last colour.
            int index = TableIndex(f * 10.0, s.MaxFreq, 10);
            return s.CustomColors[std::min(index, 9)];
        }
        default:
            return word.DrawColor;
    }
}
