#pragma once
// The centred message box the dialogs and reports show their notices,
// read-outs and questions in. The main window points it at its own centred
// boxes with SetDialogBoxHandler; until then (and in programs without a main
// window) a plain box centred over the active window stands in.

#include <QString>
#include <functional>

// Styles: buttons, icon and modality, as the message box flags combine them.
constexpr int kDialogBoxNotice = 0;           // OK, no icon
constexpr int kDialogBoxReadout = 64;         // OK, information icon
constexpr int kDialogBoxSaveQuestion = 8227;  // Yes, No and Cancel, question icon, task-modal

// Button codes the box returns.
constexpr int kDialogAnswerOk = 1;
constexpr int kDialogAnswerCancel = 2;
constexpr int kDialogAnswerYes = 6;
constexpr int kDialogAnswerNo = 7;

using DialogBoxHandler = std::function<int(const QString& text, int style, const QString& caption)>;

// Replaces the box; an empty function brings back the stand-in.
void SetDialogBoxHandler(DialogBoxHandler handler);

// Shows the box and returns the code of the button that closed it.
int ShowDialogBox(const QString& text, int style, const QString& caption);
