#pragma once
// The mouse state of the cloud canvas. The main window keeps one for the run.

#include <cstdint>

constexpr int kNoWord = -1;

struct EditingState {
    // The word last found under the pointer; moves and drags act on it. It keeps
    // naming that word after the pointer has left it.
    int ActiveWord = kNoWord;
    // The word last right-clicked or double-clicked; the word commands act on it.
    int ContextWord = 0;
    // From the first movement with the left button held until the release; the
    // hover read-out rests meanwhile.
    bool dragging = false;
    // At the last left-button press: the active word's Left and Top minus the pointer.
    int32_t dragOffsetX = 0;
    int32_t dragOffsetY = 0;
};
