// Extraction, counting and selection of whole texts:
//   BM_CountWords/1MB    English prose gathered from the licence and copyright texts
//                        Debian installs (built here; their licences differ too much
//                        to keep a copy in the repository), 8-bit rules, one thread;
//   BM_CountWords/100MB  a generated text over a Zipf-distributed vocabulary of
//                        50,000 words, 8-bit rules, one thread;
//   CountWords/mixed_100MB/threads:N   the 100 MB mixed corpus of Debian texts
//                        (the shared benchmark texts script builds big100m.txt),
//                        letters of every language, on N threads; beside it the
//                        same buffer scanned by memchr, the speed of memory;
//   CountWords/utf8_cyrillic_100MB/threads:N  Russian fortunes, and
//   CountWords/utf8_chinese_10MB/threads:N    Chinese fortunes with dictionary cuts
//                        (bench/make_unicode_texts.sh builds both);
//   CountWords/scaling_probe/threads:N  the same arithmetic on each of N threads,
//                        no memory: how far this machine lets N threads scale at all,
//                        to read the counting's figures against.
// The texts are read from $TAGWISP_BENCH_TEXTS (default build/bench-texts).
// Throughput is reported as bytes_per_second, wall time.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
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

// Benchmark texts built by the scripts, read once.
const std::string& BenchText(const std::string& name) {
    static std::map<std::string, std::string> texts;
    auto found = texts.find(name);
    if (found != texts.end()) return found->second;
    const char* folder = std::getenv("TAGWISP_BENCH_TEXTS");
    const std::filesystem::path path =
        std::filesystem::path(folder && *folder ? folder : "build/bench-texts") / name;
    return texts[name] = ReadFile(path);
}

struct Counting {
    std::unique_ptr<CloudDocument> doc = std::make_unique<CloudDocument>();
    AnalysisState analysis;
    explicit Counting(bool letters) {
        ResetCloud(*doc, "/tmp/");
        doc->Settings.LettersOfEveryLanguage = letters ? 1 : 0;
        doc->Settings.HideExcludedWords = 1;
        analysis.ExclusionList = " a an and if of for ";
        BuildSeparatorChars(analysis, *doc);
    }
    void Run(std::string_view text, const CountOptions& options) {
        SourceWords source = ExtractWords(*doc, analysis, text, options);
        CountWords(*doc, source);
        SelectWords(*doc, analysis, source);
        benchmark::DoNotOptimize(doc->Settings.CloudWordCount);
    }
};

// User and system time of every thread of the process so far.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Report(benchmark::State& state, const Counting& counting, size_t bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["unique_words"] = counting.doc->Settings.UniqueWordsInSource;
    state.counters["words"] = counting.doc->Settings.WordsInSource;
}

void BM_CountWords(benchmark::State& state, std::string (*makeText)()) {
    const std::string text = makeText();
    if (text.empty()) {
        state.SkipWithError("no source text on this machine");
        return;
    }
    Counting counting(false);
    for (auto _ : state) counting.Run(text, {});
    Report(state, counting, text.size());
}

BENCHMARK_CAPTURE(BM_CountWords, 1MB, RealEnglishText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountWords, 100MB, ZipfText)->Unit(benchmark::kMillisecond);

void CountFile(benchmark::State& state, const std::string& file, int threads) {
    const std::string& text = BenchText(file);
    if (text.empty()) {
        state.SkipWithError(("no " + file + ": run the benchmark text scripts").c_str());
        return;
    }
    Counting counting(true);
    CountOptions options;
    options.encoding = TextEncoding::Utf8;
    options.threads = threads;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) counting.Run(text, options);
    Report(state, counting, text.size());
    // The work of all threads together: beside the wall time, what spreading the
    // counting over threads costs in extra work, whatever else the machine runs.
    state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 /
                                           double(std::max<int64_t>(state.iterations(), 1));
}

void ScanWithMemchr(benchmark::State& state, const std::string& file) {
    const std::string& text = BenchText(file);
    if (text.empty()) {
        state.SkipWithError(("no " + file).c_str());
        return;
    }
    for (auto _ : state) {
        size_t found = 0;
        for (const char* p = text.data();
             (p = static_cast<const char*>(std::memchr(p, '\x01', text.data() + text.size() - p)));
             ++p)
            ++found;
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Each thread mixes a number for 2^24 rounds in registers; items are rounds.
void ScalingProbe(benchmark::State& state, int threads) {
    constexpr uint64_t kRounds = uint64_t(1) << 24;
    auto work = [](uint64_t seed) {
        uint64_t x = seed | 1;
        for (uint64_t i = 0; i < kRounds; ++i) x = (x ^ (x >> 29)) * 0xBF58476D1CE4E5B9ull + i;
        benchmark::DoNotOptimize(x);
    };
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(work, uint64_t(t));
        work(0);
        for (auto& t : pool) t.join();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * threads * int64_t(kRounds));
    state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuBefore) * 1000.0 /
                                           double(std::max<int64_t>(state.iterations(), 1));
}

const int kRegistered = [] {
    const struct {
        const char* name;
        const char* file;
    } corpora[] = {
        {"CountWords/mixed_100MB", "big100m.txt"},
        {"CountWords/utf8_cyrillic_100MB", "utf8_cyrillic_100MB.txt"},
        {"CountWords/utf8_chinese_10MB", "utf8_chinese_10MB.txt"},
    };
    for (const auto& corpus : corpora)
        for (int threads : {1, 2, 4, 8}) {
            const std::string file = corpus.file;
            benchmark::RegisterBenchmark(
                (std::string(corpus.name) + "/threads:" + std::to_string(threads)).c_str(),
                [file, threads](benchmark::State& state) { CountFile(state, file, threads); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    for (int threads : {1, 2, 4, 8})
        benchmark::RegisterBenchmark(
            ("CountWords/scaling_probe/threads:" + std::to_string(threads)).c_str(),
            [threads](benchmark::State& state) { ScalingProbe(state, threads); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("CountWords/mixed_100MB/memchr", [](benchmark::State& state) {
        ScanWithMemchr(state, "big100m.txt");
    })->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
