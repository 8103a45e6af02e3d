#pragma once
// The cloud canvas for assistive technology: the canvas is a list whose items
// are the words shown on it, each with its name ("the, 2447 times") and its
// box, so a screen reader announces the word that has the keyboard focus.

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class CanvasView;

struct AccessibleWord {
    int id = 0;    // the word's record
    QString name;  // what is read out
    QRect box;     // in canvas pixels
};

// Lets `canvas` report `words()` as its children, and `focused()` (a record,
// or any other number for none) as the one with the focus.
void MakeCanvasAccessible(CanvasView* canvas, std::function<std::vector<AccessibleWord>()> words,
                          std::function<int()> focused);

// Tells assistive technology that the focus moved to word `id` of `canvas`.
void AnnounceCanvasFocus(CanvasView* canvas, int id);
