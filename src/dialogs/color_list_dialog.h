#pragma once
// "Color List Selection": the ten colours of the "Custom List" scheme as
// swatches; a click on a swatch changes its colour with the colour picker,
// "Defaults" brings back the ten colours of a new cloud, and closing after any
// change asks "Save changes?" (Yes keeps them, No drops them, Cancel stays).

#include <cstdint>
#include <functional>

#include "dialogs/dialog_box.h"

class QWidget;
struct Engine;

// Picks a new colour starting from `color`; returns `color` when cancelled.
using ColorListPicker = std::function<int32_t(int32_t color)>;

// Shows the modal dialog over the ten `colors` (0x00BBGGRR), placed 100
// pixels right of and below the top-left corner of `mainWindow`'s client area.
// Returns true when the user kept the changes; `colors` then holds them, and
// is untouched otherwise. The "Save changes?" question goes to `box`.
bool EditColorList(int32_t (&colors)[10], QWidget* mainWindow, const ColorListPicker& pick,
                   const DialogBoxHandler& box);

// EditColorList over the cloud's CustomColors with the program's colour
// picker; keeping the changes redraws the cloud (the words keep their places).
void EditCustomColors(Engine& engine, QWidget* mainWindow, const DialogBoxHandler& box);
