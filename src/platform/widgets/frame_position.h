#pragma once
// Placing a top-level window by its outer frame.

#include <QPoint>
#include <QWidget>

// Puts the top-left corner of `window`'s outer frame at `topLeft`, before the
// window is shown. The window manager's frame is known only once the window
// is on the screen; the window is then moved once more, if need be, so that
// the frame rather than the inside sits at `topLeft`.
void PlaceFrameAt(QWidget* window, QPoint topLeft);
