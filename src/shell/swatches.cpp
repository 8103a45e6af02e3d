/*
 * Draws the colour legend and turns clicks on its two boxes into commands. CreateColorLegend makes
 * the widgets as children of the given parent, and the returned ColorLegend holds plain pointers
 * to them. The boxes keep their own copy of a colour, while the strip reads the shared gradient
 * table at each paint. The other functions accept a legend whose pointers are still null.
 */
#include "shell/swatches.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "document/cloud_document.h"
#include "platform/trace.h"

namespace {

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor QColorFromValue(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace

ColorSwatch::ColorSwatch(int id, CommandTrigger trigger, QWidget* parent)
    : QFrame(parent), id_(id), trigger_(std::move(trigger)) {
    setFrameShape(QFrame::NoFrame);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetColor(int32_t color) {
    color_ = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromValue(color_));
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's width and height. Shrunk by one,
    // the outline of a 7 x 7 box covers pixels 0 to 6 and stays visible on the right and bottom.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the flag, which cancels the click.
    pressed_ = event->button() == Qt::LeftButton;
}

// A click is a press and a release of the left button inside the box.
void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    bool click = pressed_ && event->button() == Qt::LeftButton &&
                 rect().contains(event->position().toPoint());
    // Cleared before the trigger runs, so the command starts with no press pending.
    pressed_ = false;
    if (click && trigger_) trigger_(id_, 0);
}

GradientStrip::GradientStrip(const std::array<int32_t, 101>* table, QWidget* parent)
    : QWidget(parent), table_(table) {}

void GradientStrip::paintEvent(QPaintEvent*) {
    if (!table_) return;
    QPainter painter(this);
    // Entry 100 lands on row 0 and entry 0 on row 100, hence 101 rows.
    for (int i = 0; i <= 100; ++i)
        painter.fillRect(0, 100 - i, width(), 1, QColorFromValue((*table_)[i]));
}

ColorLegend CreateColorLegend(QWidget* parent, const std::array<int32_t, 101>* gradientTable,
                              const CommandTrigger& trigger) {
    TRACE_ENTRY();
    ColorLegend legend;
    legend.colorHi = new ColorSwatch(kCtlColorHi, trigger, parent);
    legend.colorHi->setGeometry(1, 160, 7, 7);
    legend.colorHi->setToolTip(QObject::tr("Colour of the most frequent words"));
    legend.strip = new GradientStrip(gradientTable, parent);
    legend.strip->setGeometry(3, 176, 4, 101);
    // Created after the strip so that it lies on top: the strip covers y 176 to 276 and this box
    // begins at 275, hiding the strip's last two rows.
    legend.colorLo = new ColorSwatch(kCtlColorLo, trigger, parent);
    legend.colorLo->setGeometry(1, 275, 7, 7);
    legend.colorLo->setToolTip(QObject::tr("Colour of the least frequent words"));
    return legend;
}

void PaintColorSwatches(ColorLegend& legend, const CloudSettings& settings) {
    TRACE_ENTRY();
    if (legend.colorLo) legend.colorLo->SetColor(settings.ColorLo);
    if (legend.colorHi) legend.colorHi->SetColor(settings.ColorHi);
}

void RepaintGradientStrip(ColorLegend& legend) {
    TRACE_ENTRY();
    if (legend.strip) legend.strip->update();
}

void ShowColorLegend(ColorLegend& legend, bool visible) {
    TRACE_ENTRY();
    for (QWidget* control :
         {static_cast<QWidget*>(legend.colorHi), static_cast<QWidget*>(legend.strip),
          static_cast<QWidget*>(legend.colorLo)})
        if (control) control->setVisible(visible);
}
