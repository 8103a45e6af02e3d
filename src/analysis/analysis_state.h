#pragma once
// Run-time state of word analysis: never stored in cloud files.

#include <array>
#include <cstdint>
#include <string>

struct AnalysisState {
    std::string SeparatorChars;
    std::string ExclusionList;  // each word with a space before and after it
    // The same list lower-cased by Unicode's full case mapping, UTF-8: what words
    // counted with letters of every language are matched against. Made from the
    // file together with the `ExclusionList` kept in `ExclusionListUtf8Of`; a list
    // set otherwise is converted when selection needs it.
    std::string ExclusionListUtf8;
    std::string ExclusionListUtf8Of;
    // Words of the chosen common-word lists, UTF-8 and lower case, one space
    // before and after each; excluded with the exclusion list.
    std::string CommonWords;
    bool ExclusionReloadPending = false;
    // Words Create left out, each preceded by CR LF; UTF-8.
    std::string ExcludedWords;
    std::string InfrequentWords;
    std::string ShortWords;
    std::array<int32_t, 101> GradientTable{};  // 0x00BBGGRR, low (0) to high (100)
};
