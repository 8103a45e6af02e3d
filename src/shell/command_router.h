#pragma once
// The one road of every command: toolbar buttons, menu items, shortcut keys
// and control notifications all hand their id and notification code to
// Dispatch, which runs the handler registered for that id.
//
// Each command family registers its handlers in one Register... function
// (see shell/dispatch.h); a handler reaches the window's parts through the
// CommandContext it captured, never through the window itself.

#include <functional>
#include <unordered_map>
#include <vector>

class CommandRouter {
  public:
    // `id` is the command's id, `code` the notification code (0 for a plain
    // click, choice or key).
    using Handler = std::function<void(int id, int code)>;

    // Registers the handler of `id`. An id has one handler: registering it
    // twice is a fault of the program and ends it with a message naming the id.
    void Register(int id, Handler handler);
    // Registers one handler for every id of first..last (inclusive).
    void RegisterRange(int first, int last, Handler handler);

    // Runs the handler of `id` and returns true; false when `id` has none.
    bool Dispatch(int id, int code) const;
    bool Handles(int id) const;
    // Every id with a handler, ranges included, in ascending order.
    std::vector<int> Ids() const;

  private:
    struct Range {
        int first;
        int last;
        Handler handler;
    };
    const Handler* Find(int id) const;

    std::unordered_map<int, Handler> handlers_;
    std::vector<Range> ranges_;
};
