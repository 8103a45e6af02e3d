/*
 * Numbers trace lines and hands them on; procedure names take the same path after lower-casing, so
 * both kinds share one count.
 */
#include "platform/trace.h"

#include "platform/codepage.h"
#include "platform/numbers.h"

constinit thread_local Trace* tThreadTrace = nullptr;

void TraceLine(Trace& trace, std::string_view text) {
    ++trace.counter;
    std::string line = NumberText(trace.counter) + " " + std::string(text);
    if (trace.sink)
        trace.sink(line);
    else
        trace.buffered.push_back(std::move(line));
}

void TraceProcedure(Trace& trace, const char* name) {
    TraceLine(trace, LowerCodePage(name));
}
