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

// The clock a time limit reads: `ticks`, counted from `start`, the tick at
// which the work the limit bounds began (one Create may run several
// layouts under one limit). Made from a tick source alone, it starts at the
// reading taken then.
struct RunClock {
    RunClock(const TickSource& source) : ticks(&source), start(TickMs(source)) {}  // NOLINT
    RunClock(const TickSource& source, int64_t begun) : ticks(&source), start(begun) {}
    const TickSource* ticks;
    int64_t start;
};
