#pragma once
// The trace sink. While tracing is on, every procedure writes its own name,
// lower-cased, as a numbered line (" 12 createcloud"). Until a console is
// attached the lines are kept in memory.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

bool TraceEnabled();
void SetTraceEnabled(bool on);

// Numbers the text with the run's trace counter and hands the line (without
// CR LF) to the sink. Does not look at TraceEnabled; callers do.
void TraceLine(std::string_view text);

// Number of trace lines written since start; never reset.
int64_t TraceCount();

// The console window installs its sink here; an empty function returns to the
// in-memory buffer.
void SetTraceSink(std::function<void(const std::string& line)> sink);
const std::vector<std::string>& BufferedTraceLines();
void ClearBufferedTraceLines();

void TraceProcedure(const char* name);

// First statement of every traced procedure.
#define TRACE_ENTRY()                                   \
    do {                                                \
        if (TraceEnabled()) TraceProcedure(__func__);   \
    } while (0)
