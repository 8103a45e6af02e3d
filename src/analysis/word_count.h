#pragma once
// From source text to distinct words and their numbers of occurrences.
//
// The text is 8-bit code-page text (the text box converts at its edge). It is
// lower-cased, then every run of delimiters (the space and `SeparatorChars`)
// separates words. Words are counted whole, however long; a record's `Text`
// keeps the first 260 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_state.h"
#include "document/cloud_document.h"

struct CountedWord {
    size_t offset = 0;  // into SourceWords::storage
    size_t length = 0;
    int64_t frequency = 0;
};

// The words of one source text: every distinct word once, with its number of
// occurrences. Counting has no limit on the number of distinct words; selection
// puts them in order and writes only the admitted ones into the word table.
struct SourceWords {
    std::string storage;  // the distinct words, back to back
    std::vector<CountedWord> words;
    int64_t occurrences = 0;
};

inline std::string_view WordText(const SourceWords& source, const CountedWord& word) {
    return std::string_view(source.storage).substr(word.offset, word.length);
}

// `SeparatorChars` from the document's `AllowedCharacters`: every code 33..255 not
// in the stored 260-byte field, ascending, then the codes 8, 10, 13 and 0.
void BuildSeparatorChars(AnalysisState& analysis, const CloudDocument& doc);

// Lower-cases and splits `text` and counts its words. When there is at least one
// word, sets `WordsInSource` (saturated to 32 bits); an empty or separator-only
// text gives no words and leaves the document unchanged.
SourceWords ExtractWords(CloudDocument& doc, const AnalysisState& analysis, std::string_view text);

// Sets `UniqueWordsInSource` to the number of distinct words and starts the
// frequency scale (`MaxFreq` = `MinFreq` = 1) that selection widens.
void CountWords(CloudDocument& doc, const SourceWords& source);
