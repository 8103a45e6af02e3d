#pragma once
// A few threads kept for drawing the cloud picture side by side with the
// calling thread. Each worker keeps the fonts and laid-out texts it draws
// with (Qt fonts are not shared between threads), so the same threads serve
// every draw.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct DrawThreads;

// Threads for a machine's processors: the calling thread and one worker per
// further processor, four threads in all at most; with `threads` > 0 exactly
// that many (at most 16). A worker that cannot be started is left out. Each
// worker calls `farewell` on its own thread as it ends, when the threads are
// destroyed.
std::shared_ptr<DrawThreads> MakeDrawThreads(int threads, std::function<void()> farewell);

// The calling thread included.
int ThreadCount(const DrawThreads& threads);

// Calls job(k) for k from 0 to ThreadCount - 1 at the same time: job(0) on
// this thread, the others on the workers; returns when every call has
// returned. A job handed over by TryPostToWorkers is waited for first.
// Between jobs the workers serve their own timers (Qt's font cache frees
// unused fonts on a timer). `job` must not throw.
void RunOnThreads(DrawThreads& threads, const std::function<void(int thread)>& job);

// Which thread painted each band of the last draw painted in bands (0 is
// the calling thread); empty once a draw is painted in one pass. Written by
// the draw only, each band's entry by the thread that paints it.
std::vector<int>& BandPainters(DrawThreads& threads);

// True while no job runs on the workers.
bool WorkersIdle(DrawThreads& threads);

// A job for the workers alone: job(k, stop) on worker k. `stop` turns true
// once the threads are being destroyed, which waits for the job; a long job
// looks now and then and gives up.
using PostedJob = std::function<void(int thread, const std::atomic<bool>& stop)>;

// When the workers are idle, hands `job` to every worker and returns at
// once, true; the job runs while the caller goes on, so it must use nothing
// the caller may change meanwhile. False, and nothing done, while the
// workers are still busy.
bool TryPostToWorkers(DrawThreads& threads, PostedJob job);
