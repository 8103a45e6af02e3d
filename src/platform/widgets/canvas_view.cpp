#include "platform/widgets/canvas_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/trace.h"

CanvasView::CanvasView(const QImage* picture, QWidget* parent) : QFrame(parent), picture_(picture) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void CanvasView::RepaintArea(const QRect& area) {
    TRACE_ENTRY();
    update(area.translated(InnerOrigin()).intersected(contentsRect()));
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect inner = contentsRect();
    const QRect dirty = event->rect().intersected(inner);
    if (!dirty.isEmpty()) painter.fillRect(dirty, Qt::white);
    if (picture_ && !picture_->isNull()) {
        const QRect source = dirty.translated(-inner.topLeft()).intersected(picture_->rect());
        if (!source.isEmpty())
            painter.drawImage(source.topLeft() + inner.topLeft(), *picture_, source);
    }
    painter.end();
    QFrame::paintEvent(event);
}
