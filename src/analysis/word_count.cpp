#include "analysis/word_count.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <span>
#include <thread>
#include <unordered_map>

#include "analysis/byte_blocks.h"
#include "analysis/unicode_text.h"
#include "analysis/word_table.h"
#include "document/document_text.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

enum ByteClass : unsigned char {
    kDelimiter = 0,
    kWordByte = 1,
    kDecode = 2,  // the first byte of a UTF-8 sequence, or a stray one: judged as a character
};

struct WordRules {
    // How the scan loop first judges a byte.
    std::array<unsigned char, 256> scan{};
    // A code-page byte judged by the 8-bit rules: by its lower-case form.
    std::array<unsigned char, 256> codePage{};
    std::array<unsigned char, 256> lower{};
    bool utf8Input = false;
    bool letters = false;
    // Every word goes through the character path: the slow reference of the blocks.
    bool characterPath = false;
    // The ASCII word bytes lower-case as ASCII does (always, for the code page).
    bool asciiLower = true;
    ByteJudge blocks{std::array<bool, 128>{}};
};

WordRules MakeRules(std::string_view separators, bool utf8Input, bool letters) {
    WordRules rules;
    rules.utf8Input = utf8Input || letters;
    rules.letters = letters;
    std::array<bool, 256> separator{};
    separator[' '] = true;
    for (char c : separators) separator[static_cast<unsigned char>(c)] = true;
    for (int b = 0; b < 256; ++b) {
        auto lower = static_cast<unsigned char>(LowerCodePageChar(static_cast<char>(b)));
        rules.lower[b] = lower;
        rules.codePage[b] = separator[lower] ? kDelimiter : kWordByte;
        rules.scan[b] = rules.codePage[b];
        if (b >= 0x80 && rules.utf8Input) rules.scan[b] = kDecode;
        if (letters && b < 0x80 && ((b | 0x20) >= 'a' && (b | 0x20) <= 'z')) {
            rules.scan[b] = kWordByte;
            rules.codePage[b] = kWordByte;
        }
    }
    std::array<bool, 128> asciiWord{};
    for (int b = 0; b < 128; ++b) {
        asciiWord[size_t(b)] = rules.scan[b] == kWordByte;
        const int ascii = b >= 'A' && b <= 'Z' ? b | 0x20 : b;
        if (asciiWord[size_t(b)] && rules.lower[b] != ascii) rules.asciiLower = false;
    }
    rules.blocks = ByteJudge(asciiWord);
    return rules;
}

// What one worker gathers: the distinct words of its pieces of text, the pairs of
// neighbouring words, and for each piece its first and last word.
struct PieceEnds {
    int64_t first = -1;  // word number, -1: the piece has no word
    int64_t last = -1;
    bool spacedStart = false;  // only spaces lie before the first word, which may pair
    bool spacedEnd = false;    // only spaces lie after the last word, which may pair
};

// One cache line or more each, so that no two workers write to one line.
struct alignas(64) WorkerCounts {
    WordTable table;
    int64_t occurrences = 0;
    std::unordered_map<uint64_t, int64_t> pairs;  // first << 32 | second
};

constexpr uint64_t PairKey(uint64_t a, uint64_t b) {
    return a << 32 | b;
}

// Words are gathered a few dozen at a time and then counted: the table places of the
// whole batch are fetched from memory at once, which hides most of the waiting for
// them when the text has many distinct words.
class Scanner {
  public:
    Scanner(const WordRules& rules, WorkerCounts& out, bool pairs)
        : rules_(rules), out_(out), pairs_(pairs), batch_(kBatchBytes, '\0') {}

    PieceEnds Scan(const unsigned char* p, const unsigned char* end) {
        ends_ = PieceEnds{};
        previous_ = -1;
        spacedGap_ = true;
        if (pairs_)
            ScanText<true>(p, end);
        else
            ScanText<false>(p, end);
        Flush();
        ends_.last = previous_;
        // A piece without words tells whether it held only spaces.
        ends_.spacedEnd = spacedGap_ && (previous_ < 0 || previousPairs_);
        return ends_;
    }

  private:
    static constexpr size_t kBatchWords = 32;
    static constexpr size_t kBatchBytes = 16 * 1024;

    struct Pending {
        const unsigned char* bytes;  // in batch_, or in the text when already lower case
        size_t length;
        uint64_t prefix;
        uint64_t hash;
        bool mayPair;
        bool spacedGap;
    };

    template <bool kPairs>
    void ScanText(const unsigned char* p, const unsigned char* end) {
        if (rules_.characterPath || !rules_.asciiLower) {
            while (p < end) p = Step<kPairs>(p, end);
            return;
        }
        ScanBlocks<kPairs>(p, end);
    }

    // Runs of ASCII found by bit counts over blocks of 64 bytes; the first byte from
    // 0x80 hands its word to `Step`. What comes out is what `Step` alone gives.
    template <bool kPairs>
    void ScanBlocks(const unsigned char* p, const unsigned char* end) {
        const ByteJudge& judge = rules_.blocks;
        const unsigned char* base = p;
        ByteMasks m = judge.Judge(base, end);
        auto cover = [&](const unsigned char* at) {
            if (at - base >= ptrdiff_t(ByteJudge::kBlock) || at < base) {
                base = at;
                m = judge.Judge(base, end);
            }
        };
        while (p < end) {
            cover(p);
            // Delimiters up to the next byte that is not one; places past the end stop.
            for (;;) {
                const auto at = unsigned(p - base);
                const uint64_t stops = (m.word | m.other) >> at;
                const uint64_t nonSpace = ~(m.word | m.other | m.space) >> at;
                if (stops != 0) {
                    const int skip = __builtin_ctzll(stops);
                    if constexpr (kPairs)
                        spacedGap_ = spacedGap_ && (nonSpace & ((uint64_t(1) << skip) - 1)) == 0;
                    p += skip;
                    break;
                }
                if constexpr (kPairs) spacedGap_ = spacedGap_ && nonSpace == 0;
                p = base + ByteJudge::kBlock;
                cover(p);
            }
            if (p >= end) return;
            const unsigned char* const start = p;
            uint64_t upper = 0;
            for (;;) {
                const auto at = unsigned(p - base);
                const uint64_t stops = ~m.word >> at;
                if (stops != 0) {
                    const int length = __builtin_ctzll(stops);
                    upper |= (m.upper >> at) & ((uint64_t(1) << length) - 1);
                    p += length;
                    break;
                }
                upper |= m.upper >> at;
                p = base + ByteJudge::kBlock;
                cover(p);
            }
            if (p < end && ((m.other >> unsigned(p - base)) & 1) != 0) {
                // Text that is not ASCII stays on the character path while it lasts,
                // over single delimiters between its words too.
                p = Step<kPairs>(start, end);
                while (p < end && (*p >= 0x80 ||
                                   (rules_.scan[*p] == kDelimiter && end - p > 1 && p[1] >= 0x80)))
                    p = Step<kPairs>(p, end);
                continue;
            }
            const auto n = static_cast<size_t>(p - start);
            // A word already in lower case is hashed where it stands (hashing reads
            // eight bytes from its start).
            if (upper == 0 && end - start >= 8) {
                Emit(start, n, true);
                continue;
            }
            LowerAscii(start, n, size_t(end - start), Reserve(n + 16));
            EmitBatched(n, true);
        }
    }

    // One word, or one stretch of delimiters, judged byte by byte and character by
    // character.
    template <bool kPairs>
    const unsigned char* Step(const unsigned char* p, const unsigned char* end) {
        const unsigned char* const scan = rules_.scan.data();
        while (p < end && scan[*p] == kDelimiter) {
            if constexpr (kPairs) spacedGap_ = spacedGap_ && *p == ' ';
            ++p;
        }
        if (p == end) return p;
        const unsigned char* q = p;
        while (q < end && scan[*q] == kWordByte) ++q;
        if ((q < end && scan[*q] == kDecode) || (rules_.characterPath && rules_.utf8Input))
            return rules_.letters ? ScanLetters(p, end) : ScanCodePageChars(p, end);
        const auto n = static_cast<size_t>(q - p);
        char* const out = Reserve(n);
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(rules_.lower[p[i]]);
        EmitBatched(n, true);
        return q;
    }

    // Room at the end of the batch for a word of n bytes, and the 8 past it that
    // hashing reads. The words waiting in the batch stay where they are.
    char* Reserve(size_t n) {
        if (batchSize_ < fill_ + n + 8) {
            Flush();
            if (batch_.size() < n + 8) batch_.resize(n + 8);
            batchSize_ = batch_.size();
        }
        return batch_.data() + fill_;
    }

    // A word of `length` bytes at `bytes`, with eight bytes readable from there, that
    // stays where it is until the batch is counted.
    void Emit(const unsigned char* bytes, size_t length, bool mayPair) {
        pending_[pendingCount_++] = {bytes, length, 0, 0, mayPair, spacedGap_};
        spacedGap_ = true;
        if (pendingCount_ == kBatchWords) Flush();
    }

    // A word just written at the end of the batch (after `Reserve`).
    void EmitBatched(size_t length, bool mayPair) {
        const auto bytes = reinterpret_cast<const unsigned char*>(batch_.data() + fill_);
        fill_ += length;
        Emit(bytes, length, mayPair);
    }

    void EmitCopy(const std::string& word, bool mayPair) {
        std::memcpy(Reserve(word.size()), word.data(), word.size());
        EmitBatched(word.size(), mayPair);
    }

    __attribute__((noinline)) void Flush() {
        WordTable& table = out_.table;
        const std::span<Pending> pending(pending_.data(), pendingCount_);
        for (Pending& w : pending) {
            w.prefix = PaddedPrefix(w.bytes, w.length);
            w.hash = WordHash(w.bytes, w.length, w.prefix);
            table.PrefetchSlot(w.hash);
        }
        for (const Pending& w : pending) table.PrefetchWord(w.hash);
        for (const Pending& w : pending) {
            const uint32_t id = table.Add(w.bytes, w.length, w.prefix, w.hash);
            if (pairs_) Pair(id, w);
        }
        out_.occurrences += static_cast<int64_t>(pendingCount_);
        pendingCount_ = 0;
        fill_ = 0;
        if (batch_.size() > 4 * kBatchBytes) {
            batch_.assign(kBatchBytes, '\0');
            batchSize_ = batch_.size();
        }
    }

    void Pair(uint32_t id, const Pending& w) {
        if (previous_ < 0) {
            ends_.first = id;
            ends_.spacedStart = w.spacedGap && w.mayPair;
        } else if (w.spacedGap && w.mayPair && previousPairs_) {
            ++out_.pairs[PairKey(uint64_t(previous_), id)];
        }
        previous_ = id;
        previousPairs_ = w.mayPair;
    }

    // A character that separates words was met at p; steps over it.
    const unsigned char* SkipDelimiter(const unsigned char* p, const unsigned char* end) {
        spacedGap_ = spacedGap_ && *p == ' ';
        int32_t i = 0;
        UChar32 c;
        U8_NEXT(p, i, static_cast<int32_t>(std::min<ptrdiff_t>(end - p, 4)), c);
        (void)c;
        return p + std::max(i, 1);
    }

    // The 8-bit rules over UTF-8 text: each character judged by its code-page byte.
    const unsigned char* ScanCodePageChars(const unsigned char* p, const unsigned char* end) {
        std::string& word = word_;
        word.clear();
        while (p < end) {
            if (*p < 0x80) {
                if (rules_.codePage[*p] != kWordByte) break;
                word.push_back(static_cast<char>(rules_.lower[*p]));
                ++p;
                continue;
            }
            int32_t i = 0;
            UChar32 c;
            U8_NEXT(p, i, static_cast<int32_t>(std::min<ptrdiff_t>(end - p, 4)), c);
            const int b = c < 0 ? -1 : CodePageByte(static_cast<char32_t>(c));
            if (b < 0 || rules_.codePage[b] != kWordByte) break;
            word.push_back(static_cast<char>(rules_.lower[b]));
            p += i;
        }
        if (word.empty()) return SkipDelimiter(p, end);
        EmitCopy(word, true);
        return p;
    }

    // Letters of every language: letters, marks after a word character, and the
    // allowed code-page characters.
    const unsigned char* ScanLetters(const unsigned char* p, const unsigned char* end) {
        chars_.clear();
        bool whole = false;  // lower-cased and segmented as a whole
        while (p < end) {
            if (*p < 0x80) {
                if (rules_.scan[*p] != kWordByte) break;
                chars_.push_back(*p);
                ++p;
                continue;
            }
            int32_t i = 0;
            UChar32 c;
            U8_NEXT(p, i, static_cast<int32_t>(std::min<ptrdiff_t>(end - p, 4)), c);
            if (c < 0) break;
            const auto ch = static_cast<char32_t>(c);
            const CharKind kind = UnicodeCharKind(ch);
            if (kind == CharKind::Other || (kind == CharKind::Mark && chars_.empty())) {
                const int b = kind == CharKind::Other ? CodePageByte(ch) : -1;
                if (b < 0 || rules_.codePage[b] != kWordByte) break;
            }
            whole = whole || NeedsFullCaseMapping(ch) || IsUnspacedScript(ch);
            chars_.push_back(ch);
            p += i;
        }
        if (chars_.empty()) return SkipDelimiter(p, end);
        if (whole) {
            EmitWhole();
            return p;
        }
        word_.clear();
        for (char32_t ch : chars_) {
            if (ch < 0x80)
                word_.push_back(static_cast<char>(rules_.lower[ch]));
            else
                AppendUtf8(word_, LowerChar(ch));
        }
        EmitCopy(word_, true);
        return p;
    }

    // A word needing full case mapping or holding unspaced script: lower-cased
    // whole, then its unspaced runs cut into dictionary words.
    void EmitWhole() {
        std::u16string& text = utf16_;
        text.clear();
        for (char32_t ch : chars_) {
            if (ch <= 0xFFFF) {
                text.push_back(static_cast<char16_t>(ch));
            } else {
                text.push_back(static_cast<char16_t>(U16_LEAD(ch)));
                text.push_back(static_cast<char16_t>(U16_TRAIL(ch)));
            }
        }
        const std::u16string lowered = LowerWord(text);
        const std::u16string_view all(lowered);
        size_t at = 0;
        while (at < all.size()) {
            const size_t start = at;
            char32_t first = NextChar(all, at);
            const bool unspaced = IsUnspacedScript(first);
            size_t stop = at;
            while (stop < all.size()) {
                size_t next = stop;
                const char32_t ch = NextChar(all, next);
                const bool joins =
                    unspaced ? IsUnspacedScript(ch) || UnicodeCharKind(ch) == CharKind::Mark
                             : !IsUnspacedScript(ch);
                if (!joins) break;
                stop = next;
            }
            at = stop;
            const std::u16string_view part = all.substr(start, stop - start);
            if (!unspaced) {
                EmitUtf16(part, true);
                continue;
            }
            if (!segmenter_) segmenter_ = std::make_unique<WordSegmenter>();
            segmenter_->Split(part, [&](std::u16string_view piece) { EmitUtf16(piece, false); });
        }
    }

    static char32_t NextChar(std::u16string_view text, size_t& at) {
        UChar32 c;
        U16_NEXT(text.data(), at, text.size(), c);
        return static_cast<char32_t>(c);
    }

    void EmitUtf16(std::u16string_view piece, bool mayPair) {
        word_.clear();
        for (size_t at = 0; at < piece.size();) AppendUtf8(word_, NextChar(piece, at));
        if (!word_.empty()) EmitCopy(word_, mayPair);
    }

    const WordRules& rules_;
    WorkerCounts& out_;
    const bool pairs_;
    std::string batch_;  // the words of the batch back to back, with room past the last
    size_t batchSize_ = kBatchBytes;
    size_t fill_ = 0;
    std::array<Pending, kBatchWords> pending_;
    size_t pendingCount_ = 0;
    std::string word_;
    std::vector<char32_t> chars_;
    std::u16string utf16_;
    std::unique_ptr<WordSegmenter> segmenter_;  // made when first needed
    PieceEnds ends_;
    int64_t previous_ = -1;
    bool previousPairs_ = false;
    bool spacedGap_ = true;
};

// Whether a piece of text may start at p: a character that separates words
// whatever stands around it.
bool IsCutPoint(const WordRules& rules, const unsigned char* p, const unsigned char* end) {
    if (*p < 0x80 || !rules.utf8Input) return rules.scan[*p] == kDelimiter;
    if (*p < 0xC0) return false;  // inside a sequence
    int32_t i = 0;
    UChar32 c;
    U8_NEXT(p, i, static_cast<int32_t>(std::min<ptrdiff_t>(end - p, 4)), c);
    if (c < 0) return true;
    const auto ch = static_cast<char32_t>(c);
    if (rules.letters && UnicodeCharKind(ch) != CharKind::Other) return false;
    const int b = CodePageByte(ch);
    return b < 0 || rules.codePage[b] != kWordByte;
}

// The start of the piece after `from`: a line end within reach, else the first
// character that separates words.
size_t NextCut(const WordRules& rules, std::string_view text, size_t from) {
    constexpr size_t kReach = 64 * 1024;
    const size_t reach = std::min(text.size(), from + kReach);
    if (const void* lf = std::memchr(text.data() + from, '\n', reach - from))
        return static_cast<size_t>(static_cast<const char*>(lf) - text.data());
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    for (size_t at = from; at < text.size(); ++at)
        if (IsCutPoint(rules, p + at, end)) return at;
    return text.size();
}

std::vector<std::string_view> CutIntoPieces(const WordRules& rules, std::string_view text,
                                            size_t pieces) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t k = 1; k < pieces && start < text.size(); ++k) {
        const size_t target = std::max(start, text.size() / pieces * k);
        const size_t cut = NextCut(rules, text, target);
        if (cut > start) out.push_back(text.substr(start, cut - start));
        start = cut;
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

struct PieceResult {
    int worker = 0;
    PieceEnds ends;
};

// Every distinct word of every worker, moved into one list; the words of one
// hash share go to one merging thread.
class Merger {
  public:
    Merger(std::vector<WorkerCounts>& workers, int threads)
        : workers_(workers),
          threads_(size_t(std::max(threads, 1))),
          shares_(threads_ * kSharesPerThread) {}

    void Merge(SourceWords& source, bool pairs) {
        const size_t shareCount = shares_.size();
        // Each worker's words, by share.
        std::vector<std::vector<std::vector<Entry>>> byShare(workers_.size());
        RunEach(workers_.size(), threads_, [&](size_t w) {
            auto& mine = byShare[w];
            mine.resize(shareCount);
            const auto& words = workers_[w].table.words();
            for (auto& share : mine) share.reserve(words.size() / shareCount * 5 / 4 + 16);
            for (size_t id = 0; id < words.size(); ++id) {
                const uint64_t hash = workers_[w].table.HashOf(words[id]);
                mine[Share(hash)].push_back({&words[id], hash, uint32_t(id)});
            }
        });
        if (pairs) {
            ids_.assign(workers_.size(), {});
            for (size_t w = 0; w < workers_.size(); ++w) ids_[w].resize(workers_[w].table.size());
        }
        RunEach(shareCount, threads_, [&](size_t s) {
            WordTable& merged = shares_[s].table;
            size_t most = 0;
            for (size_t w = 0; w < workers_.size(); ++w) most += byShare[w][s].size();
            merged.Reserve(most, 0);
            for (size_t w = 0; w < workers_.size(); ++w)
                for (const Entry& e : byShare[w][s]) {
                    const auto text = workers_[w].table.Text(*e.word);
                    const uint32_t id = merged.Add(text, e.hash, *e.word);
                    if (pairs) ids_[w][e.id] = {uint32_t(s), id};
                }
        });
        // The shares one after the other, each copied by its own thread.
        std::vector<size_t> base(shareCount + 1, 0);
        std::vector<size_t> offset(shareCount + 1, 0);
        for (size_t s = 0; s < shareCount; ++s) {
            base[s + 1] = base[s] + shares_[s].table.size();
            offset[s + 1] = offset[s] + shares_[s].table.storage.size();
        }
        source.storage.resize(offset[shareCount]);
        source.words.resize(base[shareCount]);
        RunEach(shareCount, threads_, [&](size_t s) {
            const WordTable& share = shares_[s].table;
            std::memcpy(source.storage.data() + offset[s], share.storage.data(),
                        share.storage.size());
            const auto& words = share.words();
            for (size_t id = 0; id < words.size(); ++id)
                source.words[base[s] + id] = {offset[s] + words[id].offset, words[id].length,
                                              words[id].frequency};
            shares_[s].table = WordTable();
        });
        if (!pairs) return;
        globalIds_.resize(workers_.size());
        for (size_t w = 0; w < workers_.size(); ++w) {
            globalIds_[w].resize(ids_[w].size());
            for (size_t i = 0; i < ids_[w].size(); ++i)
                globalIds_[w][i] = base[ids_[w][i].share] + ids_[w][i].id;
        }
    }

    size_t GlobalId(int worker, int64_t id) const { return globalIds_[size_t(worker)][size_t(id)]; }

  private:
    struct Entry {
        const TableWord* word;
        uint64_t hash;
        uint32_t id;
    };
    struct MergedId {
        uint32_t share = 0;
        uint32_t id = 0;
    };

    // By the low bits of the hash: the tables place words by the high ones.
    size_t Share(uint64_t hash) const { return size_t(hash & 0xFFFF) % shares_.size(); }

    // A few shares for each thread, taken in turn: a thread that is held up holds
    // up only its share.
    static constexpr size_t kSharesPerThread = 4;

    // f(0) .. f(count - 1) on `threads` threads, each taking the next task left.
    template <typename F>
    static void RunEach(size_t count, size_t threads, F&& f) {
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i = next++; i < count; i = next++) f(i);
        };
        std::vector<std::thread> pool;
        for (size_t t = 1; t < std::min(threads, count); ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    }

    // A line of its own for each merging thread's table.
    struct alignas(64) MergedShare {
        WordTable table;
    };

    std::vector<WorkerCounts>& workers_;
    const size_t threads_;
    std::vector<MergedShare> shares_;
    std::vector<std::vector<MergedId>> ids_;
    std::vector<std::vector<size_t>> globalIds_;
};

void AddPair(std::unordered_map<uint64_t, int64_t>& pairs, size_t a, size_t b, int64_t count) {
    pairs[PairKey(a, b)] += count;
}

void StorePairs(SourceWords& source, const std::unordered_map<uint64_t, int64_t>& pairs) {
    source.pairs.reserve(pairs.size());
    for (const auto& [key, count] : pairs)
        source.pairs.push_back({size_t(key >> 32), size_t(key & 0xFFFFFFFFu), count});
    std::sort(source.pairs.begin(), source.pairs.end(), [](const WordPair& a, const WordPair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
}

// One worker, the whole text: its words in the order they were first seen.
void CountOnOneThread(const WordRules& rules, std::string_view text, bool pairs,
                      SourceWords& source) {
    WorkerCounts counts;
    Scanner scanner(rules, counts, pairs);
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    scanner.Scan(p, p + text.size());
    source.occurrences = counts.occurrences;
    source.words.reserve(counts.table.size());
    for (const TableWord& word : counts.table.words())
        source.words.push_back({word.offset, word.length, word.frequency});
    source.storage = std::move(counts.table.storage);
    if (pairs) StorePairs(source, counts.pairs);
}

void CountOnThreads(const WordRules& rules, std::string_view text, bool pairs, int threads,
                    SourceWords& source) {
    // Many more pieces than threads, so a thread that finishes early, or gets the
    // processor more than the others, takes another.
    constexpr size_t kPieceBytes = size_t(512) << 10;
    const size_t pieceCount =
        std::clamp(text.size() / kPieceBytes, size_t(threads) * 4, size_t(threads) * 16);
    const std::vector<std::string_view> pieces = CutIntoPieces(rules, text, pieceCount);
    std::vector<WorkerCounts> workers(static_cast<size_t>(threads));
    std::vector<PieceResult> results(pieces.size());
    std::atomic<size_t> next{0};
    auto work = [&](int w) {
        Scanner scanner(rules, workers[size_t(w)], pairs);
        for (size_t k = next++; k < pieces.size(); k = next++) {
            auto p = reinterpret_cast<const unsigned char*>(pieces[k].data());
            results[k] = {w, scanner.Scan(p, p + pieces[k].size())};
        }
    };
    std::vector<std::thread> pool;
    for (int w = 1; w < threads; ++w) pool.emplace_back(work, w);
    work(0);
    for (auto& t : pool) t.join();

    for (const WorkerCounts& w : workers) source.occurrences += w.occurrences;
    Merger merger(workers, threads);
    merger.Merge(source, pairs);
    if (!pairs) return;
    std::unordered_map<uint64_t, int64_t> merged;
    for (size_t w = 0; w < workers.size(); ++w)
        for (const auto& [key, count] : workers[w].pairs)
            AddPair(merged, merger.GlobalId(int(w), int64_t(key >> 32)),
                    merger.GlobalId(int(w), int64_t(key & 0xFFFFFFFFu)), count);
    // Neighbours on either side of a cut, over pieces holding nothing but spaces.
    const PieceResult* before = nullptr;
    bool spaced = false;
    for (const PieceResult& piece : results) {
        if (piece.ends.first < 0) {
            spaced = spaced && piece.ends.spacedEnd;
            continue;
        }
        if (before != nullptr && spaced && piece.ends.spacedStart)
            AddPair(merged, merger.GlobalId(before->worker, before->ends.last),
                    merger.GlobalId(piece.worker, piece.ends.first), 1);
        before = &piece;
        spaced = piece.ends.spacedEnd;
    }
    StorePairs(source, merged);
}

}  // namespace

bool LettersOfEveryLanguage(const CloudSettings& s) {
    return s.LettersOfEveryLanguage == 1;
}

int CountingThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 8u));
}

void BuildSeparatorChars(AnalysisState& analysis, const CloudDocument& doc) {
    TRACE_ENTRY();
    const TextField& field = doc.Settings.AllowedCharacters;
    const std::string utf8Allowed =
        IsUtf8Document(doc) ? Utf8ToCodePageOr(FieldText(doc, field), ' ') : std::string();
    const std::string_view allowed = IsUtf8Document(doc)
                                         ? std::string_view(utf8Allowed)
                                         : std::string_view(field.data(), field.size());
    std::string separators;
    for (int c = 33; c <= 255; ++c)
        if (std::memchr(allowed.data(), c, allowed.size()) == nullptr)
            separators.push_back(static_cast<char>(c));
    for (char c : {'\x08', '\x0A', '\x0D', '\x00'}) separators.push_back(c);
    analysis.SeparatorChars = separators;
}

SourceWords ExtractWords(CloudDocument& doc, const AnalysisState& analysis, std::string_view text,
                         const CountOptions& options) {
    TRACE_ENTRY();
    const bool letters = LettersOfEveryLanguage(doc.Settings);
    std::string converted;
    if (letters && options.encoding == TextEncoding::CodePage && !IsAscii(text)) {
        // Code-page text under the Unicode rules: each byte as its character. ASCII
        // text is the same in both.
        converted = CodePageToUtf8(text);
        text = converted;
    }
    WordRules rules =
        MakeRules(analysis.SeparatorChars, options.encoding == TextEncoding::Utf8, letters);
    rules.characterPath = options.characterPath;
    int threads = options.threads > 0 ? options.threads : CountingThreads();
    const size_t minPiece = std::max<size_t>(options.minPieceBytes, 1);
    threads = static_cast<int>(std::clamp<size_t>(text.size() / minPiece, 1, size_t(threads)));
    const bool pairs = options.pairs || (doc.Settings.WordForms & kWordFormsPhrases) != 0;
    SourceWords source;
    source.utf8 = letters;
    if (threads <= 1)
        CountOnOneThread(rules, text, pairs, source);
    else
        CountOnThreads(rules, text, pairs, threads, source);
    if (source.occurrences > 0) doc.Settings.WordsInSource = SaturateToInt32(source.occurrences);
    return source;
}

void CountWords(CloudDocument& doc, const SourceWords& source) {
    TRACE_ENTRY();
    doc.Settings.MaxFreq = 1;
    doc.Settings.MinFreq = 1;
    doc.Settings.UniqueWordsInSource = SaturateToInt32(static_cast<int64_t>(source.words.size()));
}
