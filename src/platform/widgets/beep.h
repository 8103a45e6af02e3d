#pragma once
// The platform's default beep and the wait pointer.

#include <cstdint>

void Beep();

// Shows the wait pointer over the whole program while on; calls nest.
void SetWaitPointer(bool on);
