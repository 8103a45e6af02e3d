#include "dialogs/dialog_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QWidget>

#include "platform/numbers.h"
#include "platform/trace.h"

namespace {

DialogBoxHandler& Handler() {
    static DialogBoxHandler handler;
    return handler;
}

struct ButtonSet {
    int style;
    QMessageBox::StandardButtons buttons;
};
constexpr ButtonSet kButtonSets[] = {
    {0x0, QMessageBox::Ok},
    {0x1, QMessageBox::Ok | QMessageBox::Cancel},
    {0x3, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {0x4, QMessageBox::Yes | QMessageBox::No},
};

struct IconOf {
    int style;
    QMessageBox::Icon icon;
};
constexpr IconOf kIcons[] = {{0x10, QMessageBox::Critical},
                             {0x20, QMessageBox::Question},
                             {0x30, QMessageBox::Warning},
                             {0x40, QMessageBox::Information}};

struct AnswerOf {
    QMessageBox::StandardButton button;
    int code;
};
constexpr AnswerOf kAnswers[] = {{QMessageBox::Ok, kDialogAnswerOk},
                                 {QMessageBox::Cancel, kDialogAnswerCancel},
                                 {QMessageBox::Yes, kDialogAnswerYes},
                                 {QMessageBox::No, kDialogAnswerNo}};

constexpr int kTaskModal = 0x2000;

// The stand-in: centred over the active window by the box's assumed 370 x 170
// size, without an owner, waited for in a local loop.
int StandInBox(const QString& text, int style, const QString& caption) {
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    for (const ButtonSet& set : kButtonSets)
        if (set.style == (style & 0xF)) box.setStandardButtons(set.buttons);
    box.setIcon(QMessageBox::NoIcon);
    for (const IconOf& icon : kIcons)
        if (icon.style == (style & 0xF0)) box.setIcon(icon.icon);
    box.setWindowModality((style & kTaskModal) ? Qt::ApplicationModal : Qt::NonModal);
    if (QWidget* over = QApplication::activeWindow()) {
        const QRect frame = over->frameGeometry();
        box.move(RoundToInt32((frame.width() - 370) / 2.0 + frame.x()),
                 RoundToInt32((frame.height() - 170) / 2.0 + frame.y()));
    }
    QEventLoop wait;
    QObject::connect(&box, &QMessageBox::finished, &wait, &QEventLoop::quit);
    box.show();
    wait.exec();
    const int closedWith = (style & 0xF) == 0 ? kDialogAnswerOk : kDialogAnswerCancel;
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return closedWith;
    for (const AnswerOf& answer : kAnswers)
        if (answer.button == box.standardButton(clicked)) return answer.code;
    return closedWith;
}

}  // namespace

void SetDialogBoxHandler(DialogBoxHandler handler) {
    TRACE_ENTRY();
    Handler() = std::move(handler);
}

int ShowDialogBox(const QString& text, int style, const QString& caption) {
    TRACE_ENTRY();
    if (Handler()) return Handler()(text, style, caption);
    return StandInBox(text, style, caption);
}
