/*
 * Rewrites the counted words in place: plurals are folded into their singulars, and neighbouring
 * words that score high enough become entries of their own. Both steps reach words through the
 * indices in the pairs, so words and pairs must change together. Plurals have to be merged first:
 * finding phrases clears the pairs, and only merged pairs bring the counts of both forms into the
 * score.
 */
#include "analysis/word_forms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/unicode_text.h"

namespace {

constexpr double kPhraseScore = 30.0;
constexpr int64_t kPhraseMinCount = 2;

// The keys are views into `storage`, so the index holds only until the storage changes.
std::unordered_map<std::string_view, size_t> IndexByText(const SourceWords& source) {
    std::unordered_map<std::string_view, size_t> index;
    index.reserve(source.words.size());
    for (size_t i = 0; i < source.words.size(); ++i)
        index.emplace(WordText(source, source.words[i]), i);
    return index;
}

// The counted singular of a plural, if any.
std::optional<size_t> SingularOf(std::string_view word,
                                 const std::unordered_map<std::string_view, size_t>& index) {
    if (!word.ends_with('s') || word.ends_with("ss") || CharacterCount(word) < 4) return {};
    auto find = [&](std::string_view text) -> std::optional<size_t> {
        auto found = index.find(text);
        if (found == index.end()) return {};
        return found->second;
    };
    // The order decides between candidates: "horses" takes "horse" before "hors" is tried.
    // "cities" fails as "citie" and then matches "city".
    if (auto s = find(word.substr(0, word.size() - 1))) return s;
    if (word.ends_with("ies"))
        if (auto s = find(std::string(word.substr(0, word.size() - 3)) + "y")) return s;
    if (word.ends_with("es"))
        if (auto s = find(word.substr(0, word.size() - 2))) return s;
    return {};
}

// Replaces the words by groups of them: `group[i]` is the new index of word i,
// `shown[g]` the word whose text group g shows. Pairs follow, merged.
void Regroup(SourceWords& source, const std::vector<size_t>& group,
             const std::vector<size_t>& shown) {
    std::vector<CountedWord> words(shown.size());
    for (size_t g = 0; g < shown.size(); ++g) {
        words[g] = source.words[shown[g]];
        // The shown word lends only its text here; its own frequency comes back in the sums below,
        // as one member of the group.
        words[g].frequency = 0;
    }
    for (size_t i = 0; i < source.words.size(); ++i)
        words[group[i]].frequency += source.words[i].frequency;
    // Pairs that now name the same two groups add up: "red car" 2 and "red cars" 3 give one pair
    // of 5. Two forms of one word side by side become a pair of that word with itself.
    std::map<std::pair<size_t, size_t>, int64_t> pairs;
    for (const WordPair& p : source.pairs) pairs[{group[p.first], group[p.second]}] += p.count;
    source.words = std::move(words);
    source.pairs.clear();
    for (const auto& [key, count] : pairs) source.pairs.push_back({key.first, key.second, count});
}

// Logarithm of x^k * (1-x)^(n-k). The floor keeps it finite at x = 0 or 1, where infinity times a
// zero count would give NaN.
double LogLikelihood(double k, double n, double x) {
    return std::log(std::max(x, 1e-10)) * k + std::log(std::max(1 - x, 1e-10)) * (n - k);
}

}  // namespace

void MergePlurals(SourceWords& source) {
    const auto index = IndexByText(source);
    const size_t n = source.words.size();
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i)
        parent[i] = SingularOf(WordText(source, source.words[i]), index).value_or(i);
    // A singular may itself be a plural; every chain ends, as each step is shorter.
    auto root = [&](size_t i) {
        while (parent[i] != i) i = parent[i];
        return i;
    };
    std::vector<size_t> group(n, SIZE_MAX);
    std::vector<size_t> shown;
    std::vector<size_t> rootGroup(n, SIZE_MAX);
    // Groups are numbered as their first member turns up, and each starts out showing its root.
    for (size_t i = 0; i < n; ++i) {
        const size_t r = root(i);
        if (rootGroup[r] == SIZE_MAX) {
            rootGroup[r] = shown.size();
            shown.push_back(r);
        }
        group[i] = rootGroup[r];
    }
    // The most frequent form shows; on a tie the singular, else the smaller text.
    auto shows = [&](size_t i, size_t best) {
        const int64_t fi = source.words[i].frequency, fb = source.words[best].frequency;
        if (fi != fb) return fi > fb;
        const size_t r = root(i);
        if (i == r || best == r) return i == r;
        return WordText(source, source.words[i]) < WordText(source, source.words[best]);
    };
    // With "cat" 3 and "cats" 5 the group shows "cats" with 8; with 4 and 4 it shows "cat".
    for (size_t i = 0; i < n; ++i) {
        size_t& best = shown[group[i]];
        if (i != best && shows(i, best)) best = i;
    }
    Regroup(source, group, shown);
}

double CollocationScore(int64_t both, int64_t first, int64_t second, int64_t words) {
    // Otherwise N - c1 could be zero and p2 undefined. `first` must be above zero, as p1 divides
    // by it.
    if (words <= first || words <= second) return 0;
    const double N = double(words), c12 = double(both), c1 = double(first), c2 = double(second);
    // The chance of the second word overall (p), after the first word (p1) and elsewhere (p2). Two
    // words seen twice each, both times together, score about 28.9 among 1000 words but 38.1 among
    // 10000, so only the latter pass the threshold.
    const double p = c2 / N;
    const double p1 = c12 / c1;
    const double p2 = (c2 - c12) / (N - c1);
    const double score = LogLikelihood(c12, c1, p) + LogLikelihood(c2 - c12, N - c1, p) -
                         LogLikelihood(c12, c1, p1) - LogLikelihood(c2 - c12, N - c1, p2);
    return -2 * score;
}

void FindPhrases(SourceWords& source, const std::unordered_set<std::string_view>& excluded) {
    const size_t n = source.words.size();
    std::vector<bool> left(n, false);
    int64_t words = 0;
    for (size_t i = 0; i < n; ++i) {
        left[i] = excluded.count(WordText(source, source.words[i])) != 0;
        if (!left[i]) words += source.words[i].frequency;
    }
    std::vector<int64_t> counts(n);
    for (size_t i = 0; i < n; ++i) counts[i] = source.words[i].frequency;
    std::vector<CountedWord> phrases;
    for (const WordPair& p : source.pairs) {
        if (p.count < kPhraseMinCount || left[p.first] || left[p.second]) continue;
        const CountedWord& a = source.words[p.first];
        const CountedWord& b = source.words[p.second];
        // Scored with the original frequencies, not the reduced `counts`, so the order of the
        // pairs does not matter.
        if (CollocationScore(p.count, a.frequency, b.frequency, words) <= kPhraseScore) continue;
        counts[p.first] -= p.count;
        counts[p.second] -= p.count;
        // Copied out first: appending to `storage` may move the bytes the views point to.
        const std::string text =
            std::string(WordText(source, a)) + " " + std::string(WordText(source, b));
        phrases.push_back({0, text.size(), p.count});
        phrases.back().offset = source.storage.size();
        source.storage += text;
    }
    std::vector<CountedWord> kept;
    kept.reserve(n + phrases.size());
    for (size_t i = 0; i < n; ++i) {
        // A word between two phrase partners gives the same occurrence to both phrases, so its
        // count can fall below zero.
        if (counts[i] <= 0) continue;
        kept.push_back(source.words[i]);
        kept.back().frequency = counts[i];
    }
    kept.insert(kept.end(), phrases.begin(), phrases.end());
    source.words = std::move(kept);
    source.pairs.clear();  // they pointed into the words before
}
