#include "platform/widgets/beep.h"

#include <QApplication>
#include <QGuiApplication>

#include "platform/trace.h"

namespace {
int64_t beeps = 0;
int waitDepth = 0;
}  // namespace

void Beep() {
    TRACE_ENTRY();
    ++beeps;
    QApplication::beep();
}

int64_t BeepCount() {
    TRACE_ENTRY();
    return beeps;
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
