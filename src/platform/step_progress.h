#pragma once
// What a step that may take long (import, Create, export) shares with the
// window that watches it while it runs on a thread of its own: how far it got,
// and whether the user pressed Cancel. The step reads `cancelled` now and then
// and stops soon after it is set.

#include <atomic>
#include <cstdint>

struct StepProgress {
    std::atomic<int64_t> done{0};
    std::atomic<int64_t> total{0};  // 0 while unknown
    std::atomic<bool> cancelled{false};

    void Report(int64_t doneNow, int64_t totalNow) {
        done.store(doneNow, std::memory_order_relaxed);
        total.store(totalNow, std::memory_order_relaxed);
    }
    bool Cancelled() const { return cancelled.load(std::memory_order_relaxed); }
};
