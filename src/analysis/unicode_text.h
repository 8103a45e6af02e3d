#pragma once
// Letters of every script: which characters are letters and marks, how a word is
// lower-cased, and how text in scripts written without spaces is cut into words.
// A thin layer over ICU.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class CharKind : uint8_t {
    Other,   // neither a letter nor a mark
    Letter,  // general category L*
    Mark,    // general category M*, and the zero-width joiners, which stay inside a word
};

CharKind UnicodeCharKind(char32_t c);

// True for a character of a script written without spaces between words (Chinese,
// Japanese, Thai, Lao, Khmer, Myanmar): a word holding one is cut by dictionary.
bool IsUnspacedScript(char32_t c);

// True when the lower case of c needs its neighbours (final sigma) or gives more than
// one character (capital I with dot): the word is lower-cased whole.
bool NeedsFullCaseMapping(char32_t c);

// Simple one-to-one lower case.
char32_t LowerChar(char32_t c);

// Unicode's full lower-case mapping of a whole word (root locale), UTF-16 in and out.
std::u16string LowerWord(std::u16string_view word);

// Unicode's full lower-case mapping of UTF-8 text (root locale); invalid bytes
// become U+FFFD.
std::string LowerUtf8Text(std::string_view utf8);

// The number of characters a reader counts in a UTF-8 word: code points other than
// combining marks. Invalid bytes count one each.
int64_t CharacterCount(std::string_view utf8);

// Appends c to out as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Cuts runs of unspaced-script text into dictionary words. One per thread: ICU's
// break iterators are not shared between threads.
class WordSegmenter {
  public:
    WordSegmenter();
    ~WordSegmenter();
    WordSegmenter(const WordSegmenter&) = delete;
    WordSegmenter& operator=(const WordSegmenter&) = delete;

    // Calls `word` with each dictionary word of `run`, in order. Without ICU's word
    // data the run is one word.
    void Split(std::u16string_view run, const std::function<void(std::u16string_view)>& word);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
