#include "platform/widgets/beep.h"

#include <QApplication>
#include <QGuiApplication>

#include "platform/trace.h"

namespace {
// The override cursor is the whole program's, so its nesting is too.
int waitDepth = 0;
}  // namespace

void Beep() {
    TRACE_ENTRY();
    QApplication::beep();
}

void SetWaitPointer(bool on) {
    TRACE_ENTRY();
    if (on) {
        ++waitDepth;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (waitDepth > 0) {
        --waitDepth;
        QGuiApplication::restoreOverrideCursor();
    }
}
