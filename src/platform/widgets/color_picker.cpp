#include "platform/widgets/color_picker.h"

#include <QColorDialog>
#include <QEvent>

#include "platform/trace.h"

namespace {

QColor QColorFromValue(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int32_t ValueFromQColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Keeps a dialog's outer frame at one point. Before a window is first shown
// its frame is unknown, and some window systems then put the client area at
// the point given; once the window manager has framed the dialog (it reports
// that with a move) the frame is moved to the point. A few corrections at most,
// so a window manager that insists on its own place cannot start a loop.
class FramePlacer : public QObject {
  public:
    FramePlacer(QWidget& dialog, QPoint topLeft) : QObject(&dialog), topLeft_(topLeft) {
        dialog.move(topLeft);
        dialog.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Move && event->type() != QEvent::Show) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        QPoint frame = dialog->frameGeometry().topLeft();
        bool framed = frame != dialog->geometry().topLeft();
        if (dialog->isVisible() && framed && frame != topLeft_ && corrections_ < 3) {
            ++corrections_;
            dialog->move(topLeft_);
        }
        return false;
    }

  private:
    QPoint topLeft_;
    int corrections_ = 0;
};

}  // namespace

int32_t PickColor(QWidget* mainWindow, int32_t color, std::array<int32_t, 16>& customColors) {
    TRACE_ENTRY();
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColorFromValue(customColors[static_cast<size_t>(i)]));

    QColorDialog dialog(QColorFromValue(color & 0x00FFFFFF), mainWindow);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(mainWindow ? Qt::WindowModal : Qt::ApplicationModal);
    if (mainWindow)
        new FramePlacer(dialog, mainWindow->window()->frameGeometry().topLeft() + QPoint(200, 200));
    bool chosen = dialog.exec() == QDialog::Accepted;

    for (int i = 0; i < 16; ++i)
        customColors[static_cast<size_t>(i)] = ValueFromQColor(QColorDialog::customColor(i));
    return chosen ? ValueFromQColor(dialog.selectedColor()) : color;
}
