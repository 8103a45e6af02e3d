#pragma once
// The keyboard on the cloud canvas, while the canvas has the focus: the
// visible words take the place of the pointer. Tab and Shift+Tab step through
// them in table order (the highlight and the status read-out follow, as under
// the pointer), the Menu key and Shift+F10 open the word menu on the focused
// word, Delete removes it from the cloud, the arrow keys move it by one pixel
// (with Shift by ten).

#include <Qt>

#include "editing/editing_state.h"
#include "editing/word_commands.h"
#include "pipeline/engine.h"

// Handles one key press and returns whether it was the canvas's. Tab past the
// last word (Shift+Tab before the first) is not: the focus moves on.
bool CanvasKeyPress(EditingState& state, Engine& engine, const EditingServices& services, int key,
                    Qt::KeyboardModifiers modifiers);

// Makes `word` the focused word: the active and context word, highlighted and
// read out. Also used when the focus enters the canvas.
void FocusCanvasWord(EditingState& state, Engine& engine, const EditingServices& services,
                     int word);

// Whether record `index` is a word of the cloud shown on the canvas.
bool IsShownWord(const CloudDocument& doc, int index);

// The visible cloud word after (`forward`) or before `from` in table order;
// kNoWord when there is none. From kNoWord, the first or the last.
int NextVisibleWord(const CloudDocument& doc, int from, bool forward);

// "the, 2447 times": what assistive technology reads for a word.
QString AccessibleWordName(const CloudDocument& doc, const WordEntry& word);
