#pragma once
// Sixty-four bytes of text judged at once, for the counting loop: which bytes are
// ASCII word bytes, which are spaces, and which it must leave to the character path
// (bytes from 0x80, and the places past the end of the text). Word ends are then
// found by counting bits instead of by a branch for every byte.

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

// Bit i of each mask stands for byte i of the block.
struct ByteMasks {
    uint64_t word = 0;   // an ASCII byte that belongs to words
    uint64_t other = 0;  // a byte from 0x80, or a place past the end
    uint64_t space = 0;  // ' '
    uint64_t upper = 0;  // 'A' to 'Z'
};

class ByteJudge {
  public:
    static constexpr size_t kBlock = 64;

    // `wordByte[b]` for b < 0x80: whether the ASCII byte b belongs to words.
    explicit ByteJudge(const std::array<bool, 128>& wordByte) : wordByte_(wordByte) {
        // Byte b is row b & 15, column b >> 4 of the table: one bit per column.
        for (size_t b = 0; b < 128; ++b)
            if (wordByte[b]) rows_[b & 15] = uint8_t(rows_[b & 15] | 1u << (b >> 4));
#if defined(__x86_64__) || defined(__i386__)
        shuffles_ = __builtin_cpu_supports("ssse3");
#endif
    }

    // The block of 64 bytes from `at`; places from `end` on count as `other`.
    ByteMasks Judge(const unsigned char* at, const unsigned char* end) const {
#if defined(__x86_64__) || defined(__i386__)
        if (shuffles_ && end - at >= ptrdiff_t(kBlock)) return JudgeShuffled(at);
#endif
        return JudgeBytes(at, end);
    }

  private:
    ByteMasks JudgeBytes(const unsigned char* at, const unsigned char* end) const {
        ByteMasks m;
        const size_t n = end - at < ptrdiff_t(kBlock) ? size_t(end - at) : kBlock;
        for (size_t i = 0; i < n; ++i) {
            const unsigned char b = at[i];
            const uint64_t bit = uint64_t(1) << i;
            if (b >= 0x80)
                m.other |= bit;
            else if (wordByte_[b])
                m.word |= bit;
            if (b >= 'A' && b <= 'Z')
                m.upper |= bit;
            else if (b == ' ')
                m.space |= bit;
        }
        if (n < kBlock) m.other |= ~uint64_t(0) << n;
        return m;
    }

#if defined(__x86_64__) || defined(__i386__)
    // Sixteen bytes at a time: the row of each byte looked up by its low half, the
    // bit of its column by its high half; bytes from 0x80 have no column bit.
    __attribute__((target("ssse3"))) ByteMasks JudgeShuffled(const unsigned char* at) const {
        const __m128i rows = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows_.data()));
        const __m128i columns = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0);
        const __m128i low = _mm_set1_epi8(0x0F);
        const __m128i spaces = _mm_set1_epi8(' ');
        const __m128i beforeA = _mm_set1_epi8('A' - 1);
        const __m128i afterZ = _mm_set1_epi8('Z' + 1);
        ByteMasks m;
        for (unsigned part = 0; part < kBlock / 16; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
            const __m128i row = _mm_shuffle_epi8(rows, _mm_and_si128(v, low));
            const __m128i column =
                _mm_shuffle_epi8(columns, _mm_and_si128(_mm_srli_epi16(v, 4), low));
            const __m128i outside = _mm_cmpeq_epi8(_mm_and_si128(row, column), _mm_setzero_si128());
            const unsigned shift = 16 * part;
            m.word |= uint64_t(~uint32_t(_mm_movemask_epi8(outside)) & 0xFFFFu) << shift;
            m.other |= uint64_t(uint32_t(_mm_movemask_epi8(v))) << shift;
            m.space |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, spaces)))) << shift;
            const __m128i upper =
                _mm_and_si128(_mm_cmpgt_epi8(v, beforeA), _mm_cmplt_epi8(v, afterZ));
            m.upper |= uint64_t(uint32_t(_mm_movemask_epi8(upper))) << shift;
        }
        return m;
    }
#endif

    std::array<bool, 128> wordByte_;
    std::array<uint8_t, 16> rows_{};
    bool shuffles_ = false;
};

// ASCII lower case of n bytes from `from` into `to`, which has 16 bytes of room past
// n; `from` has `readable` bytes that may be read.
inline void LowerAscii(const unsigned char* from, size_t n, size_t readable, char* to) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i beforeA = _mm_set1_epi8('A' - 1);
    const __m128i afterZ = _mm_set1_epi8('Z' + 1);
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; i < n && i + 16 <= readable; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, beforeA), _mm_cmplt_epi8(v, afterZ));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_or_si128(v, _mm_and_si128(upper, caseBit)));
    }
#endif
    for (; i < n; ++i) {
        const unsigned char b = from[i];
        to[i] = char(b >= 'A' && b <= 'Z' ? b | 0x20 : b);
    }
}
