#pragma once
// Message and input boxes placed over the middle of the main window. The boxes
// have no owner window: while one is open the main window keeps taking
// commands, which run inside the box's wait.

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/widgets/message_box.h"

// The boxes of one main window, with the window they are centred over.
struct CentredBoxes {
    QPointer<QWidget> window;  // none: centred over the screen's origin
    MessageBoxes boxes;
};

// The screen position of the top-left corner of a w x h box centred over
// `window`'s outer frame: ((W - w) / 2 + X, (H - h) / 2 + Y), rounded half to
// even. May lie off the screen when the window does.
QPoint CentreOverMainWindow(const QWidget* window, int w, int h);

// Shows a message box centred as a 370 x 170 box (a taller or wider box that
// would then run off the screen is pulled up or left onto it) and returns the button code
// (kAnswerOk, kAnswerCancel, kAnswerYes, kAnswerNo). `style` is one of the
// kStyle values of message_box.h.
int ShowCentredMessage(CentredBoxes& boxes, const QString& text, int style, const QString& caption);

// The input box, centred as a 300 x 225 box: the field's text on OK (at most
// 255 characters), the empty text on Cancel.
QString AskText(CentredBoxes& boxes, const QString& prompt, const QString& title,
                const QString& defaultAnswer);
// The same box with its top-left corner at a given screen point.
QString AskTextAt(CentredBoxes& boxes, const QString& prompt, const QString& title,
                  const QString& defaultAnswer, QPoint topLeft);
