#pragma once
// The colour picker: the platform's colour dialog with the program's sixteen
// custom colour slots.

#include <QWidget>
#include <array>
#include <cstdint>

// Shows the colour dialog over `mainWindow`, its top-left corner 200 pixels right
// of and below the window's, starting on `color` with its top byte cleared (so
// -1, no colour, starts on white). The sixteen `customColors` fill the dialog's
// custom slots before it opens and take the slots back after it closes. Colours
// are 0x00BBGGRR. Returns the chosen colour, or `color` unchanged on cancel. The
// dialog blocks the main window until it closes.
int32_t PickColor(QWidget* mainWindow, int32_t color, std::array<int32_t, 16>& customColors);
