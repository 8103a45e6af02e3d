/*
 * Shows message and input boxes at a given place and holds the caller in a local event loop until
 * the box finishes. The MessageBoxes object passed in is the shared state: its responder can
 * answer instead of a shown box, its waits list the loops now running, and its closed flag turns
 * requests into cancelled ones. CloseAllBoxes sets that flag and ends the loops, after which each
 * waiting caller returns its escape code or an empty text.
 */
#include "platform/widgets/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <vector>

#include "platform/trace.h"
#include "platform/widgets/frame_position.h"

namespace {

struct ButtonRow {
    QMessageBox::StandardButton button;
    int code;
};

// The buttons of each button style, left to right, and the one that Esc and the
// close box stand for.
struct ButtonSet {
    std::vector<ButtonRow> buttons;
    int escapeCode;
};

// The low four bits of the style choose the buttons; an unknown value falls back to a lone OK,
// which Esc then also stands for. Sets without a Cancel button still name an escape code: Ignore
// for abort/retry/ignore and No for yes/no.
ButtonSet ButtonsOfStyle(int style) {
    switch (style & 0xF) {
        case kButtonsOkCancel:
            return {{{QMessageBox::Ok, kAnswerOk}, {QMessageBox::Cancel, kAnswerCancel}},
                    kAnswerCancel};
        case kButtonsAbortRetryIgnore:
            return {{{QMessageBox::Abort, kAnswerAbort},
                     {QMessageBox::Retry, kAnswerRetry},
                     {QMessageBox::Ignore, kAnswerIgnore}},
                    kAnswerIgnore};
        case kButtonsYesNoCancel:
            return {{{QMessageBox::Yes, kAnswerYes},
                     {QMessageBox::No, kAnswerNo},
                     {QMessageBox::Cancel, kAnswerCancel}},
                    kAnswerCancel};
        case kButtonsYesNo:
            return {{{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}}, kAnswerNo};
        case kButtonsRetryCancel:
            return {{{QMessageBox::Retry, kAnswerRetry}, {QMessageBox::Cancel, kAnswerCancel}},
                    kAnswerCancel};
        case kButtonsSaveDiscardCancel:
            return {{{QMessageBox::Save, kAnswerSave},
                     {QMessageBox::Discard, kAnswerDiscard},
                     {QMessageBox::Cancel, kAnswerCancel}},
                    kAnswerCancel};
        default:
            return {{{QMessageBox::Ok, kAnswerOk}}, kAnswerOk};
    }
}

// The next four bits choose the icon, independently of the buttons; values not listed show none.
QMessageBox::Icon IconOfStyle(int style) {
    switch (style & 0xF0) {
        case kIconStop:
            return QMessageBox::Critical;
        case kIconQuestion:
            return QMessageBox::Question;
        case kIconExclamation:
            return QMessageBox::Warning;
        case kIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Shows `box` at `topLeft` and waits until it closes or CloseAllBoxes ends the wait.
void WaitFor(MessageBoxes& boxes, QDialog* box, QPoint topLeft, bool taskModal) {
    // Unless the style asks for a task-modal box, other windows stay usable during the wait, so
    // further boxes can open and their loops nest.
    box->setWindowModality(taskModal ? Qt::ApplicationModal : Qt::NonModal);
    PlaceFrameAt(box, topLeft, FrameFit::InsideScreen);
    QEventLoop wait;
    QObject::connect(box, &QDialog::finished, &wait, &QEventLoop::quit);
    // Registered before the loop starts, so that CloseAllBoxes can reach it from any event handled
    // during the wait.
    boxes.waits.push_back(&wait);
    box->show();
    box->raise();
    box->activateWindow();
    wait.exec();
    // Removes this loop by address before it goes out of scope, along with entries whose loop is
    // already gone.
    std::erase_if(boxes.waits, [&](const QPointer<QEventLoop>& w) { return w == &wait || !w; });
}

// The program's input box: prompt, one text field, OK and Cancel.
class InputBox : public QDialog {
  public:
    InputBox(const QString& prompt, const QString& title, const QString& answer) {
        setWindowTitle(title);
        // The box lives on the caller's stack and its result and field are read after it closes,
        // so closing must not delete it.
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(this);
        // Set before the text, so a prompt such as "<b>" is shown literally.
        label->setTextFormat(Qt::PlainText);
        label->setText(prompt);
        label->setWordWrap(true);
        layout->addWidget(label);
        layout->addStretch(1);
        field = new QLineEdit(this);
        // The limit comes before the text, so a default answer that is too long is cut as typed
        // input would be.
        field->setMaxLength(kInputBoxLimit);
        field->setText(answer);
        field->selectAll();
        layout->addWidget(field);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        setFixedWidth(300);
        setMinimumHeight(150);
        field->setFocus();
    }
    QLineEdit* field;
};

}  // namespace

int ShowMessageBoxAt(MessageBoxes& boxes, const QString& text, int style, const QString& caption,
                     QPoint topLeft) {
    TRACE_ENTRY();
    const ButtonSet set = ButtonsOfStyle(style);
    // Once the boxes are closed no new one opens; the caller gets the answer Esc would have given.
    if (boxes.closed) return set.escapeCode;
    if (boxes.responder) {
        const int code = boxes.responder({false, text, caption, {}, style, topLeft}).code;
        // Boxes closed while this one was open end it as cancelled, as a shown box.
        return boxes.closed ? set.escapeCode : code;
    }

    // Words and paths may hold anything; a text that looks like markup is still shown as it is.
    QMessageBox box(IconOfStyle(style), caption, QString());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Pairs each created button with its answer code, in the order of the set, so the click can be
    // translated after the wait.
    std::vector<std::pair<QAbstractButton*, int>> codes;
    for (const ButtonRow& row : set.buttons)
        codes.emplace_back(box.addButton(row.button), row.code);
    for (auto& [button, code] : codes)
        if (code == set.escapeCode) box.setEscapeButton(button);
    // Enter takes the first button of the set: for yes/no/cancel that is Yes, while Esc gives
    // Cancel.
    box.setDefaultButton(static_cast<QPushButton*>(codes.front().first));
    WaitFor(boxes, &box, topLeft, (style & kTaskModal) != 0);
    for (auto& [button, code] : codes)
        if (box.clickedButton() == button) return code;
    // Reached when no button was clicked, as when CloseAllBoxes ended the wait.
    return set.escapeCode;
}

QString ShowInputBoxAt(MessageBoxes& boxes, const QString& prompt, const QString& title,
                       const QString& defaultAnswer, QPoint topLeft) {
    TRACE_ENTRY();
    if (boxes.closed) return {};
    if (boxes.responder) {
        const QString answer =
            boxes.responder({true, prompt, title, defaultAnswer, 0, topLeft}).text;
        // The responder's text is cut to the length the real field would accept.
        return boxes.closed ? QString() : answer.left(kInputBoxLimit);
    }

    InputBox box(prompt, title, defaultAnswer);
    WaitFor(boxes, &box, topLeft, false);
    // A box ended by CloseAllBoxes was never accepted, so it gives the empty text, as Cancel does.
    return box.result() == QDialog::Accepted ? box.field->text() : QString();
}

void CloseAllBoxes(MessageBoxes& boxes) {
    TRACE_ENTRY();
    // Set before the loops are told to quit, so callers that resume, and later requests, find the
    // boxes closed.
    boxes.closed = true;
    // quit() only asks a loop to end; each WaitFor removes its own entry later, so the list does
    // not change during this pass.
    for (const QPointer<QEventLoop>& wait : boxes.waits)
        if (wait) wait->quit();
}
