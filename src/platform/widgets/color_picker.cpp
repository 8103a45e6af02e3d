/*
 * Runs a modal colour dialog, converting the caller's integer colours to QColor on the way in and
 * back on the way out.
 */
#include "platform/widgets/color_picker.h"

#include <QColorDialog>

#include "platform/trace.h"
#include "platform/widgets/frame_position.h"

namespace {

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor QColorFromValue(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int32_t ValueFromQColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace

int32_t PickColor(QWidget* mainWindow, int32_t color, std::array<int32_t, 16>& customColors) {
    TRACE_ENTRY();
    // Qt keeps the custom slots for all colour dialogs together, so they are loaded before each
    // run.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColorFromValue(customColors[static_cast<size_t>(i)]));

    QColorDialog dialog(QColorFromValue(color & 0x00FFFFFF), mainWindow);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(mainWindow ? Qt::WindowModal : Qt::ApplicationModal);
    if (mainWindow)
        PlaceFrameAt(&dialog, mainWindow->window()->frameGeometry().topLeft() + QPoint(200, 200));
    bool chosen = dialog.exec() == QDialog::Accepted;

    // Read back after a cancel too, so changed slots are kept even when no colour is chosen.
    for (int i = 0; i < 16; ++i)
        customColors[static_cast<size_t>(i)] = ValueFromQColor(QColorDialog::customColor(i));
    return chosen ? ValueFromQColor(dialog.selectedColor()) : color;
}
