#pragma once
// From source text to distinct words and their numbers of occurrences.
//
// The text is lower-cased, then every run of delimiters (the space and
// `SeparatorChars`) separates words. Words are counted whole, however long; a
// record's `Text` keeps the first 260 bytes.
//
// Two sets of rules:
// - the 8-bit rules (`LettersOfEveryLanguage` off): a character is judged by its
//   code-page byte, lower-cased as the code page does; characters outside the code
//   page separate words. Words come out as code-page bytes.
// - letters of every language (`LettersOfEveryLanguage` = 1): every Unicode letter,
//   and every combining mark that follows a word character, is a word character
//   besides the allowed characters; words are lower-cased by Unicode's full case
//   mapping, and text in scripts written without spaces (Chinese, Japanese, Thai,
//   Lao, Khmer, Myanmar) is cut into dictionary words. Words come out as UTF-8.
//
// Long texts are counted in pieces on several threads and merged: the counts are
// those of one pass.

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

// Two words next to each other, with only spaces between them: indices into
// SourceWords::words. Gathered only when phrases are asked for.
struct WordPair {
    size_t first = 0;
    size_t second = 0;
    int64_t count = 0;
};

// The words of one source text: every distinct word once, with its number of
// occurrences. Counting has no limit on the number of distinct words; selection
// puts them in order and writes only the admitted ones into the word table.
struct SourceWords {
    std::string storage;  // the distinct words, back to back
    std::vector<CountedWord> words;
    std::vector<WordPair> pairs;
    int64_t occurrences = 0;
    bool utf8 = false;  // words are UTF-8 (letters of every language), else code-page bytes
};

inline std::string_view WordText(const SourceWords& source, const CountedWord& word) {
    return std::string_view(source.storage).substr(word.offset, word.length);
}

enum class TextEncoding { CodePage, Utf8 };

struct CountOptions {
    TextEncoding encoding = TextEncoding::CodePage;
    int threads = 1;                         // 0: one per processor, at most 8
    size_t minPieceBytes = size_t(1) << 20;  // no thread gets a smaller piece of text
    bool pairs = false;  // gather `SourceWords::pairs` (always when the document asks for phrases)
    // Every word judged character by character, ASCII too: the slow path that the
    // quick one over runs of ASCII must agree with.
    bool characterPath = false;
};

// True when the document counts with letters of every language.
bool LettersOfEveryLanguage(const CloudSettings& s);

// `SeparatorChars` from the document's `AllowedCharacters`: every code 33..255 not
// in the stored 260-byte field, ascending, then the codes 8, 10, 13 and 0.
void BuildSeparatorChars(AnalysisState& analysis, const CloudDocument& doc);

// Lower-cases and splits `text` and counts its words. When there is at least one
// word, sets `WordsInSource` (saturated to 32 bits); an empty or separator-only
// text gives no words and leaves the document unchanged. Bytes that are not UTF-8
// in a UTF-8 text separate words.
SourceWords ExtractWords(CloudDocument& doc, const AnalysisState& analysis, std::string_view text,
                         const CountOptions& options = {});

// Sets `UniqueWordsInSource` to the number of distinct words and starts the
// frequency scale (`MaxFreq` = `MinFreq` = 1) that selection widens.
void CountWords(CloudDocument& doc, const SourceWords& source);

// The threads Create counts with: one per processor, at most 8.
int CountingThreads();
