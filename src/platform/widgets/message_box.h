#pragma once
// The message box and the input box. Neither has an owner window: each is
// shown at a given screen position and waited for in a local event loop, so
// the program's other windows keep taking input meanwhile (a command chosen
// then runs inside the wait). Only the task-modal style blocks the other
// windows while its box is open.

#include <QEventLoop>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

// Styles: the buttons in the low four bits, an icon, and the modality flag.
constexpr int kButtonsOk = 0x0;
constexpr int kButtonsOkCancel = 0x1;
constexpr int kButtonsAbortRetryIgnore = 0x2;
constexpr int kButtonsYesNoCancel = 0x3;
constexpr int kButtonsYesNo = 0x4;
constexpr int kButtonsRetryCancel = 0x5;
constexpr int kButtonsSaveDiscardCancel = 0x6;
constexpr int kIconStop = 0x10;
constexpr int kIconQuestion = 0x20;
constexpr int kIconExclamation = 0x30;
constexpr int kIconInformation = 0x40;
constexpr int kTaskModal = 0x2000;

// The styles the program uses.
constexpr int kStyleConfirm = kButtonsOkCancel | kIconQuestion;                              // 33
constexpr int kStyleError = kButtonsOk | kIconExclamation;                                   // 48
constexpr int kStyleReadout = kButtonsOk | kIconInformation;                                 // 64
constexpr int kStyleNotice = kButtonsOk;                                                     // 0
constexpr int kStyleYesNoCancelQuestion = kButtonsYesNoCancel | kIconQuestion | kTaskModal;  // 8227
constexpr int kStyleSaveChanges = kButtonsSaveDiscardCancel | kIconQuestion | kTaskModal;

// Button codes a box returns.
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerAbort = 3;
constexpr int kAnswerRetry = 4;
constexpr int kAnswerIgnore = 5;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
constexpr int kAnswerSave = 8;
constexpr int kAnswerDiscard = 9;

// A box as a responder sees it. While a window's responder is set, no box is
// shown and the responder answers in its place; tests use it to play the user.
struct BoxRequest {
    bool input = false;  // input box (true) or message box
    QString text;        // message or prompt
    QString caption;
    QString defaultAnswer;
    int style = 0;
    QPoint topLeft;
};
// For a message box return the button code; for an input box the answer text
// (the code is ignored). An input answer is cut to the field's limit.
struct BoxAnswer {
    int code = kAnswerOk;
    QString text;
};

// The boxes of one window: each window has its own, so what one window's
// tests answer, or its close ends, touches no other window's boxes.
struct MessageBoxes {
    // Empty: the real boxes are shown.
    std::function<BoxAnswer(const BoxRequest&)> responder;
    // Set by CloseAllBoxes: every later box answers at once as if cancelled.
    bool closed = false;
    // The waits of the boxes open now.
    std::vector<QPointer<QEventLoop>> waits;
};

// Shows a message box with its top-left corner at `topLeft` and returns the
// code of the button that closed it. Closing it with its close box or Esc
// counts as Cancel where the box has one, else as its only or last button.
// A box that would run past the right or bottom edge of the screen holding
// `topLeft` is pulled left or up onto it.
int ShowMessageBoxAt(MessageBoxes& boxes, const QString& text, int style, const QString& caption,
                     QPoint topLeft);

// The maximum length of an input box answer.
constexpr int kInputBoxLimit = 255;

// Shows the input box (prompt, one text field holding `defaultAnswer`, OK and
// Cancel) with its top-left corner at `topLeft`, kept on the screen as the
// message box is. Returns the field's text on OK and the empty text on Cancel
// or when the box is closed.
QString ShowInputBoxAt(MessageBoxes& boxes, const QString& prompt, const QString& title,
                       const QString& defaultAnswer, QPoint topLeft);

// Ends the wait of every open box of `boxes` as if it had been cancelled, and
// makes every later box answer at once the same way. The main window calls it
// as it closes, so a command waiting on a box can finish while the program ends.
void CloseAllBoxes(MessageBoxes& boxes);
