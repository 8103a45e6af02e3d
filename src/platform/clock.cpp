#include "platform/clock.h"

#include <time.h>

#include <chrono>

namespace {

std::function<int64_t()>& TickSource() {
    static std::function<int64_t()> source;
    return source;
}

// Read on every tick, so the common case is one load: no guard, no std::function.
constinit bool tickSourceSet = false;
// Once the coarse clock has failed, the steady clock serves for good, so
// the ticks never mix the two.
constinit bool coarseFailed = false;

int64_t SystemTickMs() {
    timespec now{};
    if (!coarseFailed && clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    coarseFailed = true;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int64_t TickMs() {
    if (tickSourceSet) [[unlikely]]
        return TickSource()();
    return SystemTickMs();
}

void SetTickSource(std::function<int64_t()> source) {
    tickSourceSet = false;
    TickSource() = std::move(source);
    tickSourceSet = static_cast<bool>(TickSource());
}
