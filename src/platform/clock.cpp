#include "platform/clock.h"

#include <chrono>

namespace {
std::function<int64_t()>& TickSource() {
    static std::function<int64_t()> source;
    return source;
}
}  // namespace

int64_t TickMs() {
    if (TickSource()) return TickSource()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SetTickSource(std::function<int64_t()> source) { TickSource() = std::move(source); }
