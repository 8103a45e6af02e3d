#pragma once
// The millisecond tick counter. Tests replace the source to drive time limits
// without sleeping.

#include <cstdint>
#include <functional>

int64_t TickMs();

// An empty function restores the steady clock.
void SetTickSource(std::function<int64_t()> source);
