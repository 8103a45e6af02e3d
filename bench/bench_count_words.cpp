// Extraction, counting and selection of whole texts, single-threaded:
//   BM_CountWords/1MB    English prose gathered from the licence and copyright texts
//                        Debian installs (built here; their licences differ too much
//                        to keep a copy in the repository);
//   BM_CountWords/100MB  a generated text over a Zipf-distributed vocabulary of
//                        50,000 words.
// Throughput is reported as bytes_per_second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "analysis/word_count.h"
#include "analysis/word_selection.h"
#include "document/new_cloud.h"

namespace {

constexpr size_t kRealTextBytes = size_t(1) << 20;
constexpr size_t kZipfTextBytes = size_t(100) << 20;
constexpr int kZipfVocabulary = 50000;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The licence texts first, then every package's copyright file, sorted by path so
// the text is the same on every run; lines end in CR LF as in the text box.
std::string RealEnglishText() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses", ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::filesystem::path> copyrights;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/doc", ec)) {
        auto path = entry.path() / "copyright";
        if (std::filesystem::is_regular_file(path, ec)) copyrights.push_back(path);
    }
    std::sort(copyrights.begin(), copyrights.end());
    files.insert(files.end(), copyrights.begin(), copyrights.end());

    std::string text;
    for (const auto& path : files) {
        for (char c : ReadFile(path)) {
            if (c == '\n') text += '\r';
            text += c;
        }
        if (text.size() >= kRealTextBytes) break;
    }
    if (text.size() > kRealTextBytes) text.resize(kRealTextBytes);
    return text;
}

std::string ZipfText() {
    std::mt19937_64 rng(20240601);
    std::vector<std::string> vocabulary;
    std::unordered_set<std::string> seen;
    // Distinct pseudo-words of 2 to 12 letters; short words are the common ones, as
    // in prose, and some start with a capital.
    while (vocabulary.size() < size_t(kZipfVocabulary)) {
        size_t rank = vocabulary.size() + 1;
        int length = 2 + int(std::log2(double(rank))) / 2 + int(rng() % 4);
        std::string word;
        for (int i = 0; i < length; ++i) word.push_back(char('a' + rng() % 26));
        if (!seen.insert(word).second) continue;
        if (rng() % 8 == 0) word[0] = char(word[0] - 'a' + 'A');
        vocabulary.push_back(word);
    }
    std::vector<double> cumulative(kZipfVocabulary);
    double sum = 0;
    for (int r = 0; r < kZipfVocabulary; ++r) cumulative[r] = sum += 1.0 / (r + 1);
    std::uniform_real_distribution<double> unit(0.0, sum);
    static const char* const kGaps[] = {" ", " ", " ", " ", " ", " ", ", ", ". ", "\r\n", " - "};
    std::string text;
    text.reserve(kZipfTextBytes + 64);
    while (text.size() < kZipfTextBytes) {
        size_t r =
            std::lower_bound(cumulative.begin(), cumulative.end(), unit(rng)) - cumulative.begin();
        text += vocabulary[std::min<size_t>(r, kZipfVocabulary - 1)];
        text += kGaps[rng() % std::size(kGaps)];
    }
    text.resize(kZipfTextBytes);
    return text;
}

void BM_CountWords(benchmark::State& state, std::string (*makeText)()) {
    const std::string text = makeText();
    if (text.empty()) {
        state.SkipWithError("no source text on this machine");
        return;
    }
    auto doc = std::make_unique<CloudDocument>();
    ResetCloud(*doc, "/tmp/");
    doc->Settings.HideExcludedWords = 1;
    AnalysisState analysis;
    analysis.ExclusionList = " a an and if of for ";
    BuildSeparatorChars(analysis, *doc);
    for (auto _ : state) {
        SourceWords source = ExtractWords(*doc, analysis, text);
        CountWords(*doc, source);
        SelectWords(*doc, analysis, source);
        benchmark::DoNotOptimize(doc->Settings.CloudWordCount);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["unique_words"] = doc->Settings.UniqueWordsInSource;
    state.counters["words"] = doc->Settings.WordsInSource;
}

BENCHMARK_CAPTURE(BM_CountWords, 1MB, RealEnglishText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountWords, 100MB, ZipfText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
