#pragma once
// A step that may take long (import, Create, export). While it runs the
// program's windows keep painting; once it has run half a second a small
// window shows its progress and a Cancel button. Meanwhile only Cancel is
// taken: any other input to the program's windows is dropped, as the lock
// drops design changes. What the step leaves behind after a Cancel is the
// step's business (it should leave everything as it was).

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/step_progress.h"

// How long a step runs before its progress window shows.
inline constexpr int kStepWindowAfterMs = 500;

class StepWindow {
  public:
    // `showAfterMs`: tests shorten it to see the progress window at once.
    explicit StepWindow(const QString& label, int showAfterMs = kStepWindowAfterMs);
    ~StepWindow();
    StepWindow(const StepWindow&) = delete;
    StepWindow& operator=(const StepWindow&) = delete;

    // Called by the step on this thread now and then (cheap when called often):
    // shows how far it got (`total` 0 while unknown) and lets the windows paint.
    // False once the user pressed Cancel.
    bool KeepGoing(int64_t done, int64_t total);
    bool Cancelled() const;

    // Runs `work` on a thread of its own and returns when it has ended, keeping
    // this thread's windows painting meanwhile; a Cancel sets
    // `progress.cancelled` and waits for `work` to end. `work` may touch only
    // what no window uses while the step runs. False when cancelled.
    bool RunAside(const std::function<void(StepProgress& progress)>& work);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
