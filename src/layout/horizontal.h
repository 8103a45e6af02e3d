#pragma once
// Horizontal patterns: the cloud words in rows from the top left corner, each
// word right of the previous one until the next would cross the right edge.
// The four patterns differ in the order of the words only.

#include "document/cloud_document.h"
#include "document/measure.h"
#include "layout/placement_state.h"

// Orders records 1 to `CloudWordCount` for `Pattern` (1 shuffled, 2 by
// frequency, 3 by length, 4 alphabetical; any other value keeps the order),
// then lays them out in rows on a canvas `canvasWidth` pixels wide. Rows are
// centred vertically, or share one baseline when `Baseline` is on. Every word
// is placed, so `UnplacedWords` is emptied; the canvas height is not consulted.
void LayoutHorizontal(CloudDocument& doc, PlacementState& placement, const MeasureText& measure,
                      int canvasWidth);
