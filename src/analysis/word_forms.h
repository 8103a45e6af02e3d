#pragma once
// Word forms: English plurals counted with their singular, and two-word phrases
// counted as one cloud word. Both work on the counted words, before selection.

#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "analysis/word_count.h"

// A word ending in -s, -es or -ies whose singular (the word without -s, without
// -es, or with -y for -ies, tried in that order) was counted too joins the
// singular: the two count as one word, shown as the more frequent form (the
// singular on a tie). Words of fewer than four characters are not taken as
// plurals ("its", "was", "yes"). The pairs follow their words.
void MergePlurals(SourceWords& source);

// Neighbouring words (`source.pairs`) that occur together far more often than
// chance become a phrase "first second", counted as one word: Dunning's
// log-likelihood ratio above 30, as the collocations of Python wordcloud, and at
// least two occurrences. The phrase's occurrences are taken from both words; a
// word left with none is dropped. Words in `excluded` neither form phrases nor
// count towards the number of words the score compares with.
void FindPhrases(SourceWords& source, const std::unordered_set<std::string_view>& excluded);

// Dunning's log-likelihood ratio of a pair seen `both` times, of words seen
// `first` and `second` times, among `words` words; 0 when one word is all words.
double CollocationScore(int64_t both, int64_t first, int64_t second, int64_t words);
