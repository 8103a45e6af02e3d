#include "platform/widgets/frame_position.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/trace.h"

namespace {

// Where the frame of a window of `frame` size goes when it is wanted at `topLeft`.
QPoint WantedFramePosition(QPoint topLeft, QSize frame, FrameFit fit) {
    if (fit == FrameFit::AsGiven) return topLeft;
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    return screen ? FrameInside(topLeft, frame, screen->availableGeometry()) : topLeft;
}

// Watches the window until its frame is known, then corrects the position
// once. Without a window manager the frame never becomes known; the window is
// then its own frame, and a window kept inside the screen follows its size.
class FrameKeeper : public QObject {
  public:
    FrameKeeper(QWidget* window, QPoint topLeft, FrameFit fit)
        : QObject(window), window_(window), topLeft_(topLeft), fit_(fit) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || !IsPlacementEvent(event->type()) || !window_->isVisible())
            return false;
        const QRect frame = window_->frameGeometry();
        const QPoint wanted = WantedFramePosition(topLeft_, frame.size(), fit_);
        if (FrameKnown()) {
            const QPoint off = wanted - frame.topLeft();
            if (!off.isNull()) window_->move(window_->pos() + off);
            deleteLater();
        } else if (fit_ == FrameFit::InsideScreen && frame.topLeft() != wanted &&
                   unframedMoves_ < kMostUnframedMoves) {
            ++unframedMoves_;
            window_->move(wanted);
        }
        return false;
    }

  private:
    // A platform that will not take the position cannot start a loop.
    static constexpr int kMostUnframedMoves = 4;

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
    FrameFit fit_;
    int unframedMoves_ = 0;
};

}  // namespace

QPoint FrameInside(QPoint topLeft, QSize frame, QRect available) {
    TRACE_ENTRY();
    if (available.isEmpty() || !available.contains(topLeft)) return topLeft;
    const int x = topLeft.x() + frame.width() > available.x() + available.width()
                      ? std::max(available.x(), available.x() + available.width() - frame.width())
                      : topLeft.x();
    const int y = topLeft.y() + frame.height() > available.y() + available.height()
                      ? std::max(available.y(), available.y() + available.height() - frame.height())
                      : topLeft.y();
    return QPoint(x, y);
}

void PlaceFrameAt(QWidget* window, QPoint topLeft, FrameFit fit) {
    TRACE_ENTRY();
    // The size before the first show is close to the real one, so the window
    // appears near its place from the start; the keeper corrects the rest.
    const QPoint first = WantedFramePosition(topLeft, window->sizeHint(), fit);
    window->move(first);
    if (QWindow* native = window->windowHandle()) native->setFramePosition(first);
    window->installEventFilter(new FrameKeeper(window, topLeft, fit));
}

QRect FrameOntoScreens(QRect frame, const QList<QRect>& available) {
    TRACE_ENTRY();
    if (available.isEmpty()) return frame;
    QRegion union_;
    for (const QRect& area : available) union_ += area;
    if (!frame.isEmpty() && union_.intersected(frame) == QRegion(frame)) return frame;
    QRect screen = available.front();
    qint64 most = 0;
    for (const QRect& area : available) {
        const QRect common = area.intersected(frame);
        const qint64 overlap = qint64(common.width()) * common.height();
        if (overlap > most) {
            most = overlap;
            screen = area;
        }
    }
    const QSize size = frame.size().boundedTo(screen.size()).expandedTo(QSize(1, 1));
    const int x = std::clamp(frame.x(), screen.x(), screen.x() + screen.width() - size.width());
    const int y = std::clamp(frame.y(), screen.y(), screen.y() + screen.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QRect FrameOntoTheScreens(QRect frame) {
    TRACE_ENTRY();
    QList<QRect> available;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        available << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) available << screen->availableGeometry();
    return FrameOntoScreens(frame, available);
}
