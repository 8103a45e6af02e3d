#include "platform/random.h"

#include <chrono>
#include <cmath>
#include <cstddef>

namespace {

// Each refill twists the state and tempers all of its words at once, in
// loops the compiler can vectorise, so that a placement try, which draws
// twice, does not pay a call and a tempering per draw.
constexpr size_t kStateWords = RandomSource::kStateWords;
constexpr size_t kShiftWords = 156;
constexpr uint64_t kMatrix = 0xB5026F5AA96619E9u;
constexpr uint64_t kUpperMask = ~uint64_t{0} << 31;
constexpr uint64_t kLowerMask = ~kUpperMask;
constexpr uint64_t kDefaultSeed = 5489u;
constexpr size_t kUnseeded = kStateWords + 1;

void Seed(RandomSource& t, uint64_t seed) {
    t.state[0] = seed;
    for (size_t i = 1; i < kStateWords; ++i) {
        const uint64_t x = t.state[i - 1];
        t.state[i] = 6364136223846793005u * (x ^ (x >> 62)) + i;
    }
    t.next = kStateWords;
}

uint64_t Twist(uint64_t upper, uint64_t lower, uint64_t shifted) {
    const uint64_t y = (upper & kUpperMask) | (lower & kLowerMask);
    // A mask in place of a branch on the low bit, which no predictor can guess.
    return shifted ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
}

uint64_t Temper(uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555u;
    z ^= (z << 17) & 0x71D67FFFEDA60000u;
    z ^= (z << 37) & 0xFFF7EEE000000000u;
    return z ^ (z >> 43);
}

[[gnu::noinline]] void Refill(RandomSource& t) {
    if (t.next == kUnseeded) Seed(t, kDefaultSeed);
    uint64_t* x = t.state;
    for (size_t k = 0; k < kStateWords - kShiftWords; ++k)
        x[k] = Twist(x[k], x[k + 1], x[k + kShiftWords]);
    for (size_t k = kStateWords - kShiftWords; k < kStateWords - 1; ++k)
        x[k] = Twist(x[k], x[k + 1], x[k + kShiftWords - kStateWords]);
    x[kStateWords - 1] = Twist(x[kStateWords - 1], x[0], x[kShiftWords - 1]);
    for (size_t k = 0; k < kStateWords; ++k) t.output[k] = Temper(x[k]);
    t.next = 0;
}

// 53 random bits give every double in [0, 1) on a grid of 2^-53.
double NextUnit(RandomSource& t) {
    if (t.next >= kStateWords) [[unlikely]]
        Refill(t);
    return static_cast<double>(t.output[t.next++] >> 11) * 0x1.0p-53;
}

// floor(d) as an integer. For the usual ascending range d is not negative
// and a truncation is the floor, with no library call and no rounding
// instruction on the path from the draw to the result.
int64_t FloorToInt(double d) {
    if (d >= 0 && d < 0x1p63) [[likely]]
        return static_cast<int64_t>(d);
    if (!(d > -0x1p63 && d < 0x1p63)) return static_cast<int64_t>(std::floor(d));  // beyond 64 bits
    const int64_t truncated = static_cast<int64_t>(d);
    return truncated - (d < static_cast<double>(truncated) ? 1 : 0);
}

}  // namespace

void SeedRandom(RandomSource& random, uint64_t seed) {
    Seed(random, seed);
}

void SeedRandomFromTimeOfDay(RandomSource& random) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    SeedRandom(random, static_cast<uint64_t>(
                           std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

double RandomUnit(RandomSource& random) {
    return NextUnit(random);
}

int64_t RandomInt(RandomSource& random, int64_t lo, int64_t hi) {
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    return FloorToInt(NextUnit(random) * span) + lo;
}
