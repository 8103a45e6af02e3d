#pragma once
// The centred message box the dialogs and reports show their notices,
// read-outs and questions in. The main window hands each dialog its own
// centred boxes as a handler; without one (programs without a main window)
// the program's message box centred over the active window stands in.

#include <QString>
#include <functional>

#include "platform/widgets/message_box.h"

// The styles the dialogs use.
constexpr int kDialogBoxNotice = kStyleNotice;                     // OK, no icon
constexpr int kDialogBoxReadout = kStyleReadout;                   // OK, information icon
constexpr int kDialogBoxSaveQuestion = kStyleYesNoCancelQuestion;  // Yes, No, Cancel; task-modal

// Button codes the box returns.
constexpr int kDialogAnswerOk = kAnswerOk;
constexpr int kDialogAnswerCancel = kAnswerCancel;
constexpr int kDialogAnswerYes = kAnswerYes;
constexpr int kDialogAnswerNo = kAnswerNo;

using DialogBoxHandler = std::function<int(const QString& text, int style, const QString& caption)>;

// Shows the box through `box` (the stand-in when it is empty) and returns the
// code of the button that closed it.
int ShowDialogBox(const DialogBoxHandler& box, const QString& text, int style,
                  const QString& caption);
