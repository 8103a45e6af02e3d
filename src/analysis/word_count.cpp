#include "analysis/word_count.h"

#include <array>
#include <cstring>

#include "document/document_text.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

struct ByteClasses {
    std::array<unsigned char, 256> lower{};
    std::array<bool, 256> delimiter{};
};

// A byte is judged by its lower-case form: a capital that only `AllowedCharacters`
// lists in upper case still separates words.
ByteClasses MakeByteClasses(std::string_view separators) {
    ByteClasses classes;
    std::array<bool, 256> separator{};
    separator[' '] = true;
    for (char c : separators) separator[static_cast<unsigned char>(c)] = true;
    for (int b = 0; b < 256; ++b) {
        auto lower = static_cast<unsigned char>(LowerCodePageChar(static_cast<char>(b)));
        classes.lower[b] = lower;
        classes.delimiter[b] = separator[lower];
    }
    return classes;
}

// Open addressing over the distinct words; a slot with frequency 0 is free.
class WordCounter {
  public:
    explicit WordCounter(SourceWords& source) : source_(source) { slots_.resize(1024); }

    void Add(const unsigned char* word, size_t length, const ByteClasses& classes) {
        if (scratch_.size() < length) scratch_.resize(length);
        uint64_t hash = 14695981039346656037ull;
        for (size_t i = 0; i < length; ++i) {
            unsigned char c = classes.lower[word[i]];
            scratch_[i] = static_cast<char>(c);
            hash = (hash ^ c) * 1099511628211ull;
        }
        size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.word.frequency == 0) {
                Insert(slot, hash, length);
                return;
            }
            if (slot.hash == hash && slot.word.length == length &&
                std::memcmp(source_.storage.data() + slot.word.offset, scratch_.data(), length) ==
                    0) {
                ++slot.word.frequency;
                return;
            }
        }
    }

    void Finish() {
        source_.words.reserve(used_);
        for (const Slot& slot : slots_)
            if (slot.word.frequency != 0) source_.words.push_back(slot.word);
    }

  private:
    struct Slot {
        uint64_t hash = 0;
        CountedWord word;
    };

    void Insert(Slot& slot, uint64_t hash, size_t length) {
        slot.hash = hash;
        slot.word.offset = source_.storage.size();
        slot.word.length = length;
        slot.word.frequency = 1;
        source_.storage.append(scratch_.data(), length);
        if (++used_ * 2 > slots_.size()) Grow();
    }

    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.word.frequency == 0) continue;
            size_t at = slot.hash & mask;
            while (slots_[at].word.frequency != 0) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    SourceWords& source_;
    std::vector<Slot> slots_;
    std::string scratch_;
    size_t used_ = 0;
};

}  // namespace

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

SourceWords ExtractWords(CloudDocument& doc, const AnalysisState& analysis, std::string_view text) {
    TRACE_ENTRY();
    const ByteClasses classes = MakeByteClasses(analysis.SeparatorChars);
    SourceWords source;
    WordCounter counter(source);
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = p + text.size();
    int64_t occurrences = 0;
    for (;;) {
        while (p < end && classes.delimiter[*p]) ++p;
        if (p == end) break;
        const unsigned char* start = p;
        while (p < end && !classes.delimiter[*p]) ++p;
        counter.Add(start, static_cast<size_t>(p - start), classes);
        ++occurrences;
    }
    counter.Finish();
    source.occurrences = occurrences;
    if (occurrences > 0) doc.Settings.WordsInSource = SaturateToInt32(occurrences);
    return source;
}

void CountWords(CloudDocument& doc, const SourceWords& source) {
    TRACE_ENTRY();
    doc.Settings.MaxFreq = 1;
    doc.Settings.MinFreq = 1;
    doc.Settings.UniqueWordsInSource = SaturateToInt32(static_cast<int64_t>(source.words.size()));
}
