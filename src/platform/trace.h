#pragma once
// Tracing. While a trace is on, every procedure that runs for its owner writes
// its own name, lower-cased, as a numbered line (" 12 createcloud").
//
// Each owner keeps a trace of its own: every engine holds one, and the main
// window's is its engine's. Whatever runs work for an owner (the window's
// events and commands, an engine's Create and drawing) makes the owner's trace
// the trace of its thread for as long as the work runs (TraceScope).
// TRACE_ENTRY writes to the thread's trace, and nowhere when none is set, so
// two engines or windows in one process keep their lines and counts apart, and
// worker threads (which have no trace) write nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Trace {
    bool enabled = false;
    // Lines written since the owner began; never reset.
    int64_t counter = 0;
    // Receives each line (without CR LF): the trace console. While it is
    // empty the lines are kept in `buffered`.
    std::function<void(const std::string& line)> sink;
    std::vector<std::string> buffered;
};

// Numbers the text with the trace's counter and hands the line to its sink.
// Does not look at `enabled`; callers do.
void TraceLine(Trace& trace, std::string_view text);
// The procedure's name, lower-cased, as a trace line.
void TraceProcedure(Trace& trace, const char* name);

// The trace of the owner this thread runs work for; none outside such work.
// Read at the top of every traced procedure: one thread-local load.
extern constinit thread_local Trace* tThreadTrace __attribute__((tls_model("initial-exec")));

inline Trace* ThreadTrace() {
    return tThreadTrace;
}
// The thread's trace is on.
inline bool TraceEnabled() {
    const Trace* trace = tThreadTrace;
    return trace && trace->enabled;
}

// Makes `trace` the thread's trace until the scope ends, then restores the one
// before (scopes nest: a window's command that runs its engine's Create).
class TraceScope {
  public:
    explicit TraceScope(Trace& trace) : previous_(tThreadTrace) { tThreadTrace = &trace; }
    ~TraceScope() { tThreadTrace = previous_; }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

  private:
    Trace* previous_;
};

// Writes `name` to the thread's trace when it is on.
#define TRACE_NAMED(name)                                                               \
    do {                                                                                \
        if (Trace* threadTrace_ = ThreadTrace(); threadTrace_ && threadTrace_->enabled) \
            [[unlikely]]                                                                \
            TraceProcedure(*threadTrace_, name);                                        \
    } while (0)

// First statement of every traced procedure.
#define TRACE_ENTRY() TRACE_NAMED(__func__)
