/*
 * Lets the user edit ten colours in a small modal dialog that works on its own copy. Clicks on the
 * swatches and the Defaults button alter the copy and mark it as changed. Every way of closing
 * runs through closeEvent, which asks about changes and sets the keep flag. The caller's array is
 * written only after the dialog has ended with that flag set, and the cloud is then redrawn.
 */
#include "dialogs/color_list_dialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "dialogs/dialog_box.h"
#include "document/mask_picture.h"
#include "pipeline/engine.h"
#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "platform/widgets/color_picker.h"
#include "render/draw_cloud.h"

namespace {

// The ids become object names in decimal, so the swatches are named "900" to "909".
constexpr int kDefaultsButtonId = 509;
constexpr int kFirstSwatchId = 900;

// An empty label filled with its colour that reports clicks.
class Swatch : public QLabel {
  public:
    Swatch(QWidget* parent, std::function<void()> clicked)
        : QLabel(parent), clicked_(std::move(clicked)) {
        setAutoFillBackground(true);
    }
    void Fill(int32_t color) {
        QPalette p = palette();
        const QColor shown = QColor::fromRgb(RgbFromColor(color));
        // Window paints the label's background, which shows only because the constructor turned on
        // autoFillBackground.
        p.setColor(QPalette::Window, shown);
        p.setColor(QPalette::WindowText, shown);
        setPalette(p);
        update();
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A click counts on release, so dragging off the swatch before letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            clicked_();
    }

  private:
    std::function<void()> clicked_;
};

class ColorListDialog : public QDialog {
  public:
    ColorListDialog(const int32_t (&colors)[10], QWidget* mainWindow, ColorListPicker pick,
                    DialogBoxHandler box)
        : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint),
          pick_(std::move(pick)),
          box_(std::move(box)) {
        std::copy(std::begin(colors), std::end(colors), working.begin());
        setWindowTitle("Color List Selection");
        setFixedSize(220, 55);
        if (mainWindow) move(mainWindow->mapToGlobal(QPoint(100, 100)));
        auto* defaults = new QPushButton("Defaults", this);
        defaults->setObjectName(QString::number(kDefaultsButtonId));
        defaults->setGeometry(145, 10, 60, 25);
        // Keeps Enter from pressing Defaults, as a dialog's push buttons are otherwise candidates
        // for its default button.
        defaults->setAutoDefault(false);
        connect(defaults, &QPushButton::clicked, this, [this] { TakeDefaults(); });
        for (int i = 0; i < 10; ++i) {
            auto* swatch = new Swatch(this, [this, i] { PickSwatch(i); });
            swatch->setObjectName(QString::number(kFirstSwatchId + i));
            // Two rows of five, 25 pixels apart: swatch 7 lands at x = 10 + 25 * 2 = 60, y = 30.
            swatch->setGeometry(i < 5 ? 10 + 25 * i : 10 + 25 * (i - 5), i < 5 ? 10 : 30, 15, 10);
            swatches_[i] = swatch;
        }
        // Must follow the loop, since it goes through all ten swatch pointers.
        FillAll();
    }

    std::array<int32_t, 10> working{};
    bool keep = false;

    // Escape arrives here; sending it to close() makes it ask the same question as the title bar
    // button.
    void reject() override { close(); }

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (changed_) {
            const int answer =
                ShowDialogBox(box_, "Save changes?", kDialogBoxSaveQuestion, "Save Changes");
            // Cancel leaves the dialog open with changed_ still set, so the next attempt to close
            // asks again.
            if (answer == kDialogAnswerCancel) return event->ignore();
            keep = answer == kDialogAnswerYes;
        }
        event->accept();
        // Ends exec(). Without changes keep is still false and the result is Rejected.
        done(keep ? Accepted : Rejected);
    }

  private:
    void FillAll() {
        for (int i = 0; i < 10; ++i) swatches_[i]->Fill(working[i]);
    }

    void TakeDefaults() {
        std::copy(std::begin(kDefaultCustomColors), std::end(kDefaultCustomColors),
                  working.begin());
        FillAll();
        // Set even if the colours were the defaults already.
        changed_ = true;
    }

    // A cancelled picker counts as a change too: the close will ask.
    void PickSwatch(int i) {
        working[i] = pick_(working[i]);
        swatches_[i]->Fill(working[i]);
        changed_ = true;
    }

    ColorListPicker pick_;
    DialogBoxHandler box_;
    std::array<Swatch*, 10> swatches_{};
    bool changed_ = false;
};

}  // namespace

bool EditColorList(int32_t (&colors)[10], QWidget* mainWindow, const ColorListPicker& pick,
                   const DialogBoxHandler& box) {
    TRACE_ENTRY();
    ColorListDialog dialog(colors, mainWindow, pick, box);
    dialog.exec();
    // Covers both an answer of No and a close without changes; colors has not been touched in
    // either case.
    if (!dialog.keep) return false;
    std::copy(dialog.working.begin(), dialog.working.end(), colors);
    return true;
}

void EditCustomColors(Engine& engine, QWidget* mainWindow, const DialogBoxHandler& box) {
    TRACE_ENTRY();
    // Capturing the engine by reference is enough because the picker is used only while the modal
    // dialog runs.
    const ColorListPicker pick = [&engine, mainWindow](int32_t color) {
        return PickColor(mainWindow, color, engine.settings.PickerCustomColors);
    };
    if (EditColorList(engine.doc->Settings.CustomColors, mainWindow, pick, box)) DrawCloud(engine);
}
