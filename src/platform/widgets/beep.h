#pragma once
// The platform's default beep and the wait pointer.

#include <cstdint>

void Beep();
// Beeps since the program started; tests read it to see that a command refused.
int64_t BeepCount();

// Shows the wait pointer over the whole program while on; calls nest.
void SetWaitPointer(bool on);
