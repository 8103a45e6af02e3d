/*
 * Tells the size to draw at and makes the two white canvas pictures of that size; afterwards both
 * pictures exist or both are null.
 */
#include "render/canvas.h"

#include "platform/host.h"
#include "platform/trace.h"
#include "render/render_state.h"

QSize CanvasSize(const RenderState& render, EngineHost* host) {
    TRACE_ENTRY();
    QSize size = host ? host->CanvasSize() : render.CloudBitmap.size();
    if (size.width() <= 0 || size.height() <= 0) return QSize(0, 0);
    return size;
}

void MakeCloudBitmap(RenderState& render, QSize size) {
    TRACE_ENTRY();
    render.Highlight = HighlightSave{};
    if (size.width() <= 0 || size.height() <= 0) {
        render.CloudBitmap = QImage();
        render.CanvasPicture = QImage();
        return;
    }
    render.CloudBitmap = QImage(size, QImage::Format_RGB32);
    render.CloudBitmap.fill(Qt::white);
    render.CanvasPicture = QImage(size, QImage::Format_RGB32);
    render.CanvasPicture.fill(Qt::white);
    // If either allocation failed both are dropped, so the two pictures cannot differ in size or
    // leave one usable alone.
    if (render.CloudBitmap.isNull() || render.CanvasPicture.isNull()) {  // out of memory
        render.CloudBitmap = QImage();
        render.CanvasPicture = QImage();
    }
}
