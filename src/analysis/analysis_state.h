#pragma once
// Run-time state of word analysis: never stored in cloud files.

#include <array>
#include <cstdint>
#include <string>

struct AnalysisState {
    std::string SeparatorChars;
    std::string ExclusionList;  // each word with a space before and after it
    bool ExclusionReloadPending = false;
    // Words Create left out, each preceded by CR LF; UTF-8.
    std::string ExcludedWords;
    std::string InfrequentWords;
    std::string ShortWords;
    std::array<int32_t, 101> GradientTable{};  // 0x00BBGGRR, low (0) to high (100)
};
