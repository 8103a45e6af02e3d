#pragma once
// The millisecond tick counter. Each engine holds its own tick source, so a
// test can drive one engine's time limits without sleeping and without
// moving any other engine's clock.

#include <cstdint>
#include <functional>

// Without a fake the source reads the system clock.
struct TickSource {
    std::function<int64_t()> fake;
};

// Milliseconds since an arbitrary start, never going back. Placement reads it
// at every try, so the system source is the coarse monotonic clock: a read
// costs a few nanoseconds and the value moves in steps of a few milliseconds
// (the kernel's timer tick), as a tick counter does.
int64_t TickMs(const TickSource& ticks);
