#pragma once
// Horizontal patterns: the cloud words in rows from the top left corner, each
// word right of the previous one until the next would cross the right edge.
// The four patterns differ in the order of the words only.

#include <QSize>

#include "document/cloud_document.h"
#include "document/measure.h"
#include "layout/placement_state.h"
#include "platform/random.h"

// Orders records 1 to `CloudWordCount` for `Pattern` (1 shuffled by `random`, 2 by
// frequency, 3 by length, 4 alphabetical; any other value keeps the order),
// then lays them out in rows on `canvas`, wrapping at its width. Rows are
// centred vertically, or share one baseline when `Baseline` is on. A word
// whose box does not lie wholly on the canvas (below its bottom edge, or
// wider than it) is hidden and listed in `UnplacedWords`, as the random
// pattern lists the words it cannot place; every other word keeps its place
// in its row. No tries are made: `TotalIterations` is 0 and the run never
// times out.
void LayoutHorizontal(CloudDocument& doc, PlacementState& placement, const MeasureText& measure,
                      QSize canvas, RandomSource& random);
