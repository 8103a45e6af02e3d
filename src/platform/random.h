#pragma once
// Random generators. Each engine holds its own, seeded from the time of day at
// start-up; tests seed theirs, so two engines never share a sequence.

#include <cstddef>
#include <cstdint>

// The 64-bit Mersenne Twister (the sequence of std::mt19937_64, seeding
// included). A source that was never seeded draws as if seeded with 5489,
// the generator's default.
struct RandomSource {
    static constexpr size_t kStateWords = 312;
    uint64_t state[kStateWords]{};
    uint64_t output[kStateWords]{};  // the tempered words of the current state
    size_t next = kStateWords + 1;   // index into output; kStateWords: refill first
};

void SeedRandom(RandomSource& random, uint64_t seed);
void SeedRandomFromTimeOfDay(RandomSource& random);

// Uniform in [0, 1).
double RandomUnit(RandomSource& random);

// floor(r x (hi - lo + 1)) + lo: uniform over lo..hi, and still defined when lo > hi.
int64_t RandomInt(RandomSource& random, int64_t lo, int64_t hi);
