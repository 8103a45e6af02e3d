/*
 * Maps command numbers to handlers, held singly or by range; registering a number already taken is
 * fatal, so a lookup has at most one match and its search order cannot matter.
 */
#include "shell/command_router.h"

#include <QtGlobal>
#include <algorithm>

#include "platform/trace.h"

void CommandRouter::Register(int id, Handler handler) {
    if (Handles(id)) qFatal("Command %d has two handlers", id);
    handlers_.emplace(id, std::move(handler));
}

void CommandRouter::RegisterRange(int first, int last, Handler handler) {
    // Every number is checked before the range is stored, against single commands and earlier
    // ranges alike.
    for (int id = first; id <= last; ++id)
        if (Handles(id)) qFatal("Command %d has two handlers", id);
    ranges_.push_back({first, last, std::move(handler)});
}

const CommandRouter::Handler* CommandRouter::Find(int id) const {
    if (const auto found = handlers_.find(id); found != handlers_.end()) return &found->second;
    for (const Range& range : ranges_)
        if (range.first <= id && id <= range.last) return &range.handler;
    return nullptr;
}

bool CommandRouter::Dispatch(int id, int code) const {
    // The program's command dispatch, traced under its own name.
    TRACE_NAMED("DispatchCommand");
    const Handler* handler = Find(id);
    // An unclaimed number is no error: false tells the caller that nothing ran.
    if (!handler) return false;
    (*handler)(id, code);
    return true;
}

bool CommandRouter::Handles(int id) const {
    return Find(id) != nullptr;
}

std::vector<int> CommandRouter::Ids() const {
    std::vector<int> ids;
    for (const auto& [id, handler] : handlers_) ids.push_back(id);
    for (const Range& range : ranges_)
        for (int id = range.first; id <= range.last; ++id) ids.push_back(id);
    // Ranges are appended after single commands: 700 with the range 500 to 501 gives 700, 500, 501
    // until sorted.
    std::sort(ids.begin(), ids.end());
    return ids;
}
