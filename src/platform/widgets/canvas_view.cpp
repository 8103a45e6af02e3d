/*
 * Paints a picture, held by pointer or fetched from a callback at the screen's pixel ratio, inside
 * a sunken frame. RepaintArea only schedules a paint, so the owner changes the picture first.
 */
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
    // With WA_OpaquePaintEvent Qt clears no background, so white must cover whatever the picture
    // does not reach.
    if (!dirty.isEmpty()) painter.fillRect(dirty, Qt::white);
    const QImage* shown = atRatio_ ? &atRatio_(devicePixelRatioF()) : picture_;
    if (shown && !shown->isNull() && !dirty.isEmpty()) {
        // A picture of the screen's ratio lands on device pixels one for one.
        painter.setClipRect(dirty);
        painter.drawImage(QPointF(inner.topLeft()), *shown);
    }
    // QFrame opens its own painter on this widget to draw the edge, so this one must end first.
    painter.end();
    QFrame::paintEvent(event);
}
