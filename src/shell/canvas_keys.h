#pragma once
// The cloud canvas with the keyboard focus in the main window: its keys (the
// word moves and Delete are undo steps like the word menu's), the focus
// entering it, and the words as assistive technology sees them.

#include <Qt>

struct CommandContext;

// Lets the canvas take the keyboard focus and report the shown words to
// assistive technology as the items of a list, the focused word among them.
void MakeCanvasReachable(CommandContext& context);
// A key pressed on the focused canvas; whether it was the canvas's (Tab past
// the last word is not: the focus moves on).
bool CanvasKey(CommandContext& context, int key, Qt::KeyboardModifiers modifiers);
// The focus entered the canvas by Tab (`forward`) or Shift+Tab: the first or
// the last shown word takes it, unless a shown word has it already.
void CanvasFocusEntered(CommandContext& context, bool forward);
