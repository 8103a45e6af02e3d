#pragma once
// What the random, mask and tight layouts share: where a box stands between
// the edge margins, a word given up, and the run's time limit.

#include <cstdint>

#include "document/app_settings.h"
#include "document/cloud_document.h"
#include "layout/placement_state.h"
#include "platform/clock.h"

// The positions along one side of the canvas, `extent` long, where something
// `size` long keeps `edge` from both ends: `first` to `last`, none when last
// comes before first.
struct EdgeRange {
    int64_t first = 0;
    int64_t last = 0;
};
EdgeRange PositionsWithinEdges(int64_t extent, int64_t size, int64_t edge);

// Sets the word's box, each edge saturated to the stored range.
void StoreWordBox(WordEntry& word, int64_t left, int64_t top, int64_t right, int64_t bottom);

// Hides the word and adds its text to the skip list.
void GiveUpWord(const CloudDocument& doc, PlacementState& placement, WordEntry& word);

// Whether the work `clock` counts from has gone past `MaxTime` seconds, while
// the time limit is on.
bool PastTimeLimit(const AppSettings& settings, const RunClock& clock);
