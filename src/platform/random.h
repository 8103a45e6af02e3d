#pragma once
// The run's one random generator. Seeded from the time of day at start-up; tests seed it.

#include <cstdint>

void SeedRandom(uint64_t seed);
void SeedRandomFromTimeOfDay();

// Uniform in [0, 1).
double RandomUnit();

// floor(r x (hi - lo + 1)) + lo: uniform over lo..hi, and still defined when lo > hi.
int64_t RandomInt(int64_t lo, int64_t hi);
