/*
 * Works out where a box must stand to be centred over the main window and passes that point to the
 * message and input boxes. The box sizes here serve the centring only and are not handed on.
 */
#include "shell/centred_boxes.h"

#include "platform/numbers.h"
#include "platform/trace.h"

namespace {

constexpr int kMessageWidth = 370;
constexpr int kMessageHeight = 170;
constexpr int kInputWidth = 300;
constexpr int kInputHeight = 225;

}  // namespace

QPoint CentreOverMainWindow(const QWidget* window, int w, int h) {
    TRACE_ENTRY();
    // Without a window the empty rectangle has size 0 at 0, 0, so a 370 x 170 box lands at -185,
    // -85.
    const QRect frame = window ? window->frameGeometry() : QRect();
    // Doubles keep the half pixel for the rounding: a frame 1001 wide at x 100 and a box of 370
    // give 315.5 + 100 = 415.5, rounded to 416.
    const double x = (double(frame.width()) - w) / 2 + frame.x();
    const double y = (double(frame.height()) - h) / 2 + frame.y();
    return QPoint(RoundToInt32(x), RoundToInt32(y));
}

int ShowCentredMessage(CentredBoxes& boxes, const QString& text, int style,
                       const QString& caption) {
    TRACE_ENTRY();
    return ShowMessageBoxAt(boxes.boxes, text, style, caption,
                            CentreOverMainWindow(boxes.window, kMessageWidth, kMessageHeight));
}

QString AskText(CentredBoxes& boxes, const QString& prompt, const QString& title,
                const QString& defaultAnswer) {
    TRACE_ENTRY();
    return AskTextAt(boxes, prompt, title, defaultAnswer,
                     CentreOverMainWindow(boxes.window, kInputWidth, kInputHeight));
}

QString AskTextAt(CentredBoxes& boxes, const QString& prompt, const QString& title,
                  const QString& defaultAnswer, QPoint topLeft) {
    TRACE_ENTRY();
    return ShowInputBoxAt(boxes.boxes, prompt, title, defaultAnswer, topLeft);
}
