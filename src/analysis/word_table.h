#pragma once
// The distinct words of one piece of text and their numbers of occurrences: open
// addressing over the words' hashes, the words' bytes back to back.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

inline uint64_t WordHash(const unsigned char* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xFF51AFD7ED558CCDull);
    while (n >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(p[i]) << (8 * i);
    h = (h ^ v) * 0x94D049BB133111EBull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

struct TableWord {
    uint64_t hash = 0;
    size_t offset = 0;  // into WordTable::storage
    size_t length = 0;
    int64_t frequency = 0;  // 0: a free slot
};

class WordTable {
  public:
    WordTable() : slots_(1024) {}

    // Adds one occurrence of the word; returns its number, counted from 0 in the order
    // words were first seen.
    uint32_t Add(const unsigned char* word, size_t length) {
        return Add(word, length, WordHash(word, length), 1);
    }

    uint32_t Add(const unsigned char* word, size_t length, uint64_t hash, int64_t count) {
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.word.frequency == 0) return Insert(slot, word, length, hash, count);
            if (slot.word.hash == hash && slot.word.length == length &&
                std::memcmp(storage.data() + slot.word.offset, word, length) == 0) {
                slot.word.frequency += count;
                return slot.id;
            }
        }
    }

    size_t size() const { return used_; }

    // Calls f(word, id) for every distinct word, in slot order.
    template <typename F>
    void ForEach(F&& f) const {
        for (const Slot& slot : slots_)
            if (slot.word.frequency != 0) f(slot.word, slot.id);
    }

    std::string_view Text(const TableWord& word) const {
        return std::string_view(storage).substr(word.offset, word.length);
    }

    std::string storage;

  private:
    struct Slot {
        TableWord word;
        uint32_t id = 0;
    };

    uint32_t Insert(Slot& slot, const unsigned char* word, size_t length, uint64_t hash,
                    int64_t count) {
        slot.word.hash = hash;
        slot.word.offset = storage.size();
        slot.word.length = length;
        slot.word.frequency = count;
        slot.id = static_cast<uint32_t>(used_);
        storage.append(reinterpret_cast<const char*>(word), length);
        const uint32_t id = slot.id;
        if (++used_ * 2 > slots_.size()) Grow();
        return id;
    }

    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.word.frequency == 0) continue;
            size_t at = slot.word.hash & mask;
            while (slots_[at].word.frequency != 0) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};
