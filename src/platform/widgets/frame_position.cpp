#include "platform/widgets/frame_position.h"

#include <QEvent>
#include <QWindow>

#include "platform/trace.h"

namespace {

// Watches the window until its frame is known, then corrects the position once.
class FrameKeeper : public QObject {
  public:
    FrameKeeper(QWidget* window, QPoint topLeft)
        : QObject(window), window_(window), topLeft_(topLeft) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && IsPlacementEvent(event->type()) && FrameKnown()) {
            const QPoint off = topLeft_ - window_->frameGeometry().topLeft();
            if (!off.isNull()) window_->move(window_->pos() + off);
            deleteLater();
        }
        return false;
    }

  private:
    static bool IsPlacementEvent(QEvent::Type type) {
        return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
               type == QEvent::WindowActivate || type == QEvent::ActivationChange ||
               type == QEvent::Paint || type == QEvent::Expose;
    }
    bool FrameKnown() const {
        const QWindow* native = window_->windowHandle();
        return native && native->isVisible() && !native->frameMargins().isNull();
    }

    QWidget* window_;
    QPoint topLeft_;
};

}  // namespace

void PlaceFrameAt(QWidget* window, QPoint topLeft) {
    TRACE_ENTRY();
    window->move(topLeft);
    if (QWindow* native = window->windowHandle()) native->setFramePosition(topLeft);
    window->installEventFilter(new FrameKeeper(window, topLeft));
}
