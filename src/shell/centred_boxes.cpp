#include "shell/centred_boxes.h"

#include <QPointer>

#include "platform/numbers.h"
#include "platform/trace.h"

namespace {

constexpr int kMessageWidth = 370;
constexpr int kMessageHeight = 170;
constexpr int kInputWidth = 300;
constexpr int kInputHeight = 225;

QPointer<QWidget>& CentringWindow() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void SetCentringWindow(QWidget* window) {
    TRACE_ENTRY();
    CentringWindow() = window;
}

QPoint CentreOverMainWindow(int w, int h) {
    TRACE_ENTRY();
    const QWidget* window = CentringWindow();
    const QRect frame = window ? window->frameGeometry() : QRect();
    const double x = (double(frame.width()) - w) / 2 + frame.x();
    const double y = (double(frame.height()) - h) / 2 + frame.y();
    return QPoint(RoundToInt32(x), RoundToInt32(y));
}

int ShowCentredMessage(const QString& text, int style, const QString& caption) {
    TRACE_ENTRY();
    return ShowMessageBoxAt(text, style, caption,
                            CentreOverMainWindow(kMessageWidth, kMessageHeight));
}

QString AskText(const QString& prompt, const QString& title, const QString& defaultAnswer) {
    TRACE_ENTRY();
    return AskTextAt(prompt, title, defaultAnswer, CentreOverMainWindow(kInputWidth, kInputHeight));
}

QString AskTextAt(const QString& prompt, const QString& title, const QString& defaultAnswer,
                  QPoint topLeft) {
    TRACE_ENTRY();
    return ShowInputBoxAt(prompt, title, defaultAnswer, topLeft);
}
