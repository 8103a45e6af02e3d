#include "platform/clock.h"

#include <time.h>

#include <chrono>

namespace {

// Where the coarse clock is not available the steady clock serves for good,
// so the ticks never mix the two.
bool CoarseClockWorks() {
    timespec now{};
    return clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0;
}

int64_t SystemTickMs() {
    static const bool coarse = CoarseClockWorks();
    if (coarse) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int64_t TickMs(const TickSource& ticks) {
    if (ticks.fake) [[unlikely]]
        return ticks.fake();
    return SystemTickMs();
}
