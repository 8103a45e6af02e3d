/*
 * Numbers each trace line and passes it to the installed sink or, without one, to a buffer in
 * memory. All functions work on one shared TraceState.
 */
#include "platform/trace.h"

#include "platform/codepage.h"
#include "platform/numbers.h"

namespace {
struct TraceState {
    bool enabled = false;
    int64_t counter = 0;
    std::function<void(const std::string&)> sink;
    std::vector<std::string> buffer;
};
TraceState& State() {
    static TraceState state;
    return state;
}
}  // namespace

bool TraceEnabled() { return State().enabled; }
void SetTraceEnabled(bool on) { State().enabled = on; }
int64_t TraceCount() { return State().counter; }

void TraceLine(std::string_view text) {
    TraceState& s = State();
    ++s.counter;
    std::string line = NumberText(s.counter) + " " + std::string(text);
    // The line goes to one place only: installing a sink does not replay lines already buffered,
    // which stay until ClearBufferedTraceLines.
    if (s.sink)
        s.sink(line);
    else
        s.buffer.push_back(std::move(line));
}

void SetTraceSink(std::function<void(const std::string&)> sink) { State().sink = std::move(sink); }
const std::vector<std::string>& BufferedTraceLines() { return State().buffer; }
void ClearBufferedTraceLines() { State().buffer.clear(); }

void TraceProcedure(const char* name) { TraceLine(LowerCodePage(name)); }
