#pragma once
// Colour schemes: the 101-step gradient table and the colour a scheme gives one word.

#include <cstdint>
#include <optional>

#include "analysis/analysis_state.h"
#include "document/cloud_document.h"
#include "platform/random.h"

// Fills `GradientTable` from `low` (index 0) to `high` (index 100), colours 0x00BBGGRR.
// The painted swatch belongs to the main window, which repaints it from the table.
void BuildGradient(AnalysisState& analysis, int32_t low, int32_t high);

// The colours the gradient table is built from for the document's scheme: violet to
// red for Full Spectrum, `ColorLo` to `ColorHi` for every other scheme.
void BuildGradientForScheme(AnalysisState& analysis, const CloudDocument& doc);

// The colour the document's `ColorScheme` gives `word` at draw time. Table indices are
// kept inside the tables whatever `FreqRange`, `MaxFreq` and the frequency hold. The
// Random scheme draws red, green and blue from `random` anew at every call. A
// palette scheme (analysis/palettes.h) gives a sequential list's colour by
// frequency and a qualitative list's colour by the word's text. With
// `ReadableColours` on, the random and palette colours keep kReadableContrast
// against `background` (the colour the word is drawn on; `ColorBG` when not
// given). Any other scheme value gives the word's current `DrawColor`.
int32_t SchemeColor(const CloudDocument& doc, const AnalysisState& analysis, const WordEntry& word,
                    RandomSource& random, std::optional<int32_t> background = std::nullopt);

constexpr int32_t kSpectrumLow = 0xEE82EE;   // violet
constexpr int32_t kSpectrumHigh = 0x0000FF;  // red
