#pragma once
// The millisecond tick counter. Tests replace the source to drive time limits
// without sleeping.

#include <cstdint>
#include <functional>

// Milliseconds since an arbitrary start, never going back. Placement reads it
// at every try, so it is the system's coarse monotonic clock: a read costs a
// few nanoseconds and the value moves in steps of a few milliseconds (the
// kernel's timer tick), as a tick counter does.
int64_t TickMs();

// An empty function restores the system clock.
void SetTickSource(std::function<int64_t()> source);
