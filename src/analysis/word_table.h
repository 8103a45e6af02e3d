#pragma once
// The distinct words of one piece of text and their numbers of occurrences: open
// addressing over the words' hashes, the words' bytes back to back.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

inline uint64_t MixHash(uint64_t h) {
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

// The first eight bytes of a word, zeros past its end; `p` must have eight bytes readable.
inline uint64_t PaddedPrefix(const unsigned char* p, size_t n) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return n >= 8 ? v : v & ((uint64_t(1) << (8 * n)) - 1);
}

inline uint64_t Load8(const void* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The hash of a word whose first eight bytes (zero-padded) are `prefix`. Longer words
// are read in eight-byte steps, the last step ending at the word's end.
inline uint64_t WordHash(const unsigned char* p, size_t n, uint64_t prefix) {
    uint64_t h = (prefix ^ (uint64_t(n) << 58)) * 0x9E3779B97F4A7C15ull;
    if (n > 8) {
        for (size_t at = 8; at + 8 < n; at += 8)
            h = (h ^ (h >> 29) ^ Load8(p + at)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 29) ^ Load8(p + n - 8)) * 0xBF58476D1CE4E5B9ull;
    }
    return MixHash(h);
}

// Two to a cache line, so that looking a word up reads one line.
struct alignas(32) TableWord {
    uint64_t prefix = 0;  // the first eight bytes, zero-padded
    size_t offset = 0;    // into WordTable::storage
    size_t length = 0;
    int64_t frequency = 0;
};

// The slots hold only the top half of the hash and the word's number, so the part of
// the table a lookup touches stays small; a word's place is the top bits of its hash,
// so growing needs only the slots. The words themselves lie in the order they were
// first seen, the frequent ones (seen early) close together.
class WordTable {
  public:
    WordTable() : slots_(size_t(1) << kFirstBits, 0) {}

    // Adds one occurrence of the word, whose prefix and hash are given; returns its
    // number, counted from 0 in the order words were first seen.
    uint32_t Add(const unsigned char* word, size_t length, uint64_t prefix, uint64_t hash) {
        return Add(word, length, prefix, hash, 1);
    }

    // Asks the processor to bring in the table place of a word about to be added.
    void PrefetchSlot(uint64_t hash) const { __builtin_prefetch(&slots_[Home(hash)]); }
    // Then the record of the word found there, if any.
    void PrefetchWord(uint64_t hash) const {
        const uint64_t slot = slots_[Home(hash)];
        if (slot != 0) __builtin_prefetch(&words_[static_cast<uint32_t>(slot) - 1]);
    }

    // Adds `count` occurrences of a word another table counted.
    uint32_t Add(std::string_view word, uint64_t hash, const TableWord& counted) {
        return Add(reinterpret_cast<const unsigned char*>(word.data()), word.size(), counted.prefix,
                   hash, counted.frequency);
    }

    // The hash of a word of this table.
    uint64_t HashOf(const TableWord& word) const {
        return WordHash(reinterpret_cast<const unsigned char*>(storage.data() + word.offset),
                        word.length, word.prefix);
    }

    size_t size() const { return words_.size(); }

    // Room for `words` distinct words of `bytes` bytes in all, without growing.
    void Reserve(size_t words, size_t bytes) {
        unsigned bits = bits_;
        while ((size_t(1) << bits) < 2 * words + 2 && bits < 32) ++bits;
        if (bits != bits_) Rehash(bits);
        words_.reserve(words);
        storage.reserve(bytes);
    }

    // The distinct words, numbered in the order they were first seen.
    const std::vector<TableWord>& words() const { return words_; }

    std::string_view Text(const TableWord& word) const {
        return std::string_view(storage).substr(word.offset, word.length);
    }

    std::string storage;

  private:
    static constexpr unsigned kFirstBits = 10;

    static uint64_t Tag(uint64_t hash) { return hash & 0xFFFFFFFF00000000ull; }
    size_t Home(uint64_t hash) const { return size_t(hash >> (64 - bits_)); }

    __attribute__((always_inline)) uint32_t Add(const unsigned char* word, size_t length,
                                                uint64_t prefix, uint64_t hash, int64_t count) {
        const size_t mask = slots_.size() - 1;
        const uint64_t tag = Tag(hash);
        for (size_t at = Home(hash);; at = (at + 1) & mask) {
            const uint64_t slot = slots_[at];
            if (slot == 0) return Insert(at, word, length, prefix, hash, count);
            if (Tag(slot) != tag) continue;
            const auto id = static_cast<uint32_t>(slot) - 1;
            TableWord& w = words_[id];
            if (w.prefix == prefix && w.length == length &&
                (length <= 8 || SameTail(storage.data() + w.offset, word, length))) {
                w.frequency += count;
                return id;
            }
        }
    }

    // Bytes 8.. of two words of the same length, above 8.
    static bool SameTail(const char* stored, const unsigned char* word, size_t length) {
        for (size_t at = 8; at + 8 < length; at += 8)
            if (Load8(stored + at) != Load8(word + at)) return false;
        return Load8(stored + length - 8) == Load8(word + length - 8);
    }

    __attribute__((noinline)) uint32_t Insert(size_t at, const unsigned char* word, size_t length,
                                              uint64_t prefix, uint64_t hash, int64_t count) {
        const auto id = static_cast<uint32_t>(words_.size());
        words_.push_back({prefix, storage.size(), length, count});
        storage.append(reinterpret_cast<const char*>(word), length);
        slots_[at] = Tag(hash) | (uint64_t(id) + 1);
        if (words_.size() * 2 > slots_.size() && bits_ < 32) Rehash(bits_ + 1);
        return id;
    }

    // Spreads the slots over 2^bits places: each slot's tag holds its place.
    void Rehash(unsigned bits) {
        std::vector<uint64_t> old(size_t(1) << bits, 0);
        old.swap(slots_);
        bits_ = bits;
        const size_t mask = slots_.size() - 1;
        for (const uint64_t slot : old) {
            if (slot == 0) continue;
            size_t at = Home(slot);
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<uint64_t> slots_;  // hash tag << 32 | number + 1; 0: free
    unsigned bits_ = kFirstBits;   // slots_ holds 2^bits_ places
    std::vector<TableWord> words_;
};
