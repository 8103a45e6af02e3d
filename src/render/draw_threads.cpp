#include "render/draw_threads.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/trace.h"

namespace {
constexpr int kAutomaticThreadLimit = 4;
constexpr int kThreadLimit = 16;
}  // namespace

struct DrawThreads {
    std::mutex mutex;
    std::condition_variable wake;  // a new job, or the end
    std::condition_variable done;  // a worker finished its part of the job, or ended
    const std::function<void(int)>* job = nullptr;
    std::function<void(int)> posted;    // the job of TryPostToWorkers, bound to `stopping`
    uint64_t round = 0;                 // counts the jobs handed out
    int busy = 0;                       // workers still running the current job
    std::atomic<bool> stopping{false};  // also read by posted jobs, without the lock
    int running = 0;                    // workers that have not yet said farewell
    std::function<void()> farewell;
    std::vector<std::unique_ptr<QThread>> workers;
    std::vector<int> bandPainters;

    ~DrawThreads() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        {
            // Waiting here too, not only in QThread::wait, orders every use
            // of this record by the workers before its end.
            std::unique_lock lock(mutex);
            done.wait(lock, [&] { return running == 0; });
        }
        for (auto& worker : workers) worker->wait();
    }
};

namespace {

void WorkerLoop(DrawThreads& threads, int index) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock lock(threads.mutex);
            threads.wake.wait(lock, [&] { return threads.stopping || threads.round != seen; });
            if (threads.stopping) break;
            seen = threads.round;
            job = threads.job;
        }
        (*job)(index);
        {
            // Notified under the lock: once it is released the caller may
            // destroy the record, so nothing of it is touched after.
            std::lock_guard lock(threads.mutex);
            --threads.busy;
            threads.done.notify_all();
        }
        QCoreApplication::processEvents();
    }
    if (threads.farewell) threads.farewell();
    std::lock_guard lock(threads.mutex);
    --threads.running;
    threads.done.notify_all();
}

}  // namespace

std::shared_ptr<DrawThreads> MakeDrawThreads(int threads, std::function<void()> farewell) {
    TRACE_ENTRY();
    const int count = threads > 0
                          ? std::min(threads, kThreadLimit)
                          : std::clamp(QThread::idealThreadCount(), 1, kAutomaticThreadLimit);
    auto result = std::make_shared<DrawThreads>();
    DrawThreads& made = *result;
    made.farewell = std::move(farewell);
    for (int k = 1; k < count; ++k) {
        const int index = static_cast<int>(made.workers.size()) + 1;
        std::unique_ptr<QThread> worker(
            QThread::create([&made, index] { WorkerLoop(made, index); }));
        {
            std::lock_guard lock(made.mutex);
            ++made.running;
        }
        worker->start();
        if (worker->isRunning()) {
            made.workers.push_back(std::move(worker));
        } else {
            std::lock_guard lock(made.mutex);
            --made.running;
        }
    }
    return result;
}

int ThreadCount(const DrawThreads& threads) {
    TRACE_ENTRY();
    return 1 + static_cast<int>(threads.workers.size());
}

void RunOnThreads(DrawThreads& threads, const std::function<void(int thread)>& job) {
    TRACE_ENTRY();
    {
        std::unique_lock lock(threads.mutex);
        threads.done.wait(lock, [&] { return threads.busy == 0; });
        threads.job = &job;
        threads.busy = static_cast<int>(threads.workers.size());
        ++threads.round;
    }
    threads.wake.notify_all();
    job(0);
    std::unique_lock lock(threads.mutex);
    threads.done.wait(lock, [&] { return threads.busy == 0; });
}

std::vector<int>& BandPainters(DrawThreads& threads) {
    return threads.bandPainters;
}

bool WorkersIdle(DrawThreads& threads) {
    TRACE_ENTRY();
    std::lock_guard lock(threads.mutex);
    return threads.busy == 0;
}

bool TryPostToWorkers(DrawThreads& threads, PostedJob job) {
    TRACE_ENTRY();
    {
        std::lock_guard lock(threads.mutex);
        if (threads.busy != 0) return false;
        threads.posted = [&threads, job = std::move(job)](int worker) {
            job(worker, threads.stopping);
        };
        threads.job = &threads.posted;
        threads.busy = static_cast<int>(threads.workers.size());
        ++threads.round;
    }
    threads.wake.notify_all();
    return true;
}
