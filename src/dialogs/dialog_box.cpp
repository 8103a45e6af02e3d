#include "dialogs/dialog_box.h"

#include <QApplication>
#include <QWidget>

#include "platform/numbers.h"
#include "platform/trace.h"
#include "platform/widgets/message_box.h"

namespace {

// Until the main window points the box elsewhere: the program's message box,
// centred over the active window by the box's assumed 370 x 170 size.
int StandInBox(const QString& text, int style, const QString& caption) {
    QPoint topLeft;
    if (const QWidget* over = QApplication::activeWindow()) {
        const QRect frame = over->frameGeometry();
        topLeft = QPoint(RoundToInt32((frame.width() - 370) / 2.0 + frame.x()),
                         RoundToInt32((frame.height() - 170) / 2.0 + frame.y()));
    }
    MessageBoxes unowned;
    return ShowMessageBoxAt(unowned, text, style, caption, topLeft);
}

}  // namespace

int ShowDialogBox(const DialogBoxHandler& box, const QString& text, int style,
                  const QString& caption) {
    TRACE_ENTRY();
    if (box) return box(text, style, caption);
    return StandInBox(text, style, caption);
}
