#include "platform/random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(5489u);
    return generator;
}
}  // namespace

void SeedRandom(uint64_t seed) { Generator().seed(seed); }

void SeedRandomFromTimeOfDay() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    SeedRandom(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

double RandomUnit() {
    // 53 random bits give every double in [0, 1) on a grid of 2^-53.
    return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

int64_t RandomInt(int64_t lo, int64_t hi) {
    double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    return static_cast<int64_t>(std::floor(RandomUnit() * span)) + lo;
}
