#pragma once
// Ready lists of common words ("stopwords") for many languages, excluded together
// with the user's exclusion list. The lists are those of the stopwords-iso data set
// (version 1.1.0, MIT licence), shipped inside the program as resources.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CommonWordList {
    const char* code;  // ISO 639-1, the list's file name
    const char* name;  // as the menu shows it
};

// Every shipped list, in menu order (by name).
std::span<const CommonWordList> CommonWordLists();

// The known codes of a comma-separated text ("de,en"), each once, in list order.
std::vector<std::string> ParseCommonWordCodes(std::string_view text);
// The codes as the settings file keeps them: comma-separated, in list order.
std::string CommonWordCodesText(const std::vector<std::string>& codes);

// The words of the lists of `codes`, lower-cased by Unicode's full case mapping,
// UTF-8, each with a space before and after (the form of `CommonWords`).
std::string CommonWordsText(const std::vector<std::string>& codes);
