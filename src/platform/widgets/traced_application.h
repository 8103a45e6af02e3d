#pragma once
// The application object of the window program. Every event for an object
// that belongs to a trace owner (the owner itself, its child widgets, its
// dialogs, menus and timers) is handled with the owner's trace as the
// thread's trace (platform/trace.h), so each window's events and the work
// they start trace into that window's trace alone. Events for objects of no
// owner (the trace console, the progress window of a step) leave the thread's
// trace as it is: while a window's command waits in a box or a step, the
// events it lets through are still that command's.

#include <QApplication>

#include "platform/trace.h"

// A window whose work traces into a trace of its own.
class TraceOwner {
  public:
    virtual Trace& OwnTrace() = 0;

  protected:
    ~TraceOwner() = default;
};

// The trace owner `object` belongs to: itself or its nearest parent that is
// one; none when no parent is.
TraceOwner* OwnerOf(QObject* object);

class TracedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
