#pragma once
// Placing a top-level window by its outer frame.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

enum class FrameFit {
    AsGiven,       // the frame goes exactly to the point, on the screen or not
    InsideScreen,  // pulled up and left just enough to stay on the screen
};

// Puts the top-left corner of `window`'s outer frame at `topLeft`, before the
// window is shown. The window manager's frame is known only once the window
// is on the screen; the window is then moved once more, if need be, so that
// the frame rather than the inside sits at `topLeft`.
//
// With FrameFit::InsideScreen a window whose frame would run past the right
// or bottom edge of the available area of the screen holding `topLeft` is
// moved left or up by the overlap, no further than that area's left or top
// edge. A point on no screen is used as it is.
void PlaceFrameAt(QWidget* window, QPoint topLeft, FrameFit fit = FrameFit::AsGiven);

// The top-left corner for a frame of `frame` size wanted at `topLeft`, pulled
// up and left by what it overlaps the right and bottom edges of `available`,
// but not past its left and top edges. A `topLeft` outside `available`, or
// an empty `available`, is given back unchanged.
QPoint FrameInside(QPoint topLeft, QSize frame, QRect available);

// Where a main window of outer frame `frame` goes on screens whose available
// areas are `available` (the primary screen's first). A frame lying wholly in
// those areas stays as it is. Otherwise it goes onto the screen it overlaps
// most (the primary screen when it overlaps none): shrunk to at most that
// screen's available size and moved just enough to lie inside it. With no
// screen the frame is given back unchanged.
QRect FrameOntoScreens(QRect frame, const QList<QRect>& available);

// FrameOntoScreens over the available areas of the screens of this session.
QRect FrameOntoTheScreens(QRect frame);
