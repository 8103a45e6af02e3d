#pragma once
// The application object of the window program. Every event for an object
// that belongs to a trace owner (the owner itself, its child widgets, its
// dialogs, menus and timers) is handled with the owner's trace as the
// thread's trace (platform/trace.h), so each window's events and the work
// they start trace into that window's trace alone.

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
