#pragma once
// Random and mask placement: each word, in record order, is dropped at random
// positions until its box overlaps no earlier box (and, for the mask, none of
// its corners falls on the mask colour). A word that fails `MaxIterations`
// tries is hidden and listed in `UnplacedWords`; when `LimitTime` is on, a run
// longer than `MaxTime` seconds hides and lists the current word and every later one.

#include <QSize>
#include <cstdint>

#include "document/app_settings.h"
#include "document/cloud_document.h"
#include "document/mask_picture.h"
#include "document/measure.h"
#include "layout/placement_state.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/random.h"

// Places records 1 to `CloudWordCount` anywhere on the canvas. The random
// draws (left, then top, for every try) come from `random` in this order, so
// a seeded run is reproducible; the time limit reads `clock` (from the
// run's start when given a tick source alone). When the time
// limit ends the run, `host` (if given) beeps once. Every few thousand tries the run asks `host`
// whether to go on (KeepGoing), and stops where it is when told not to.
void PlaceRandom(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                 const MeasureText& measure, QSize canvas, RandomSource& random,
                 const RunClock& clock, EngineHost* host = nullptr);

// As PlaceRandom, but a box is only accepted where `MaskAllowsBox` accepts it.
// The mask's mapping must be set for `canvas` (MapMaskToCanvas).
void PlaceInMask(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                 const MeasureText& measure, QSize canvas, const MaskPicture& mask,
                 RandomSource& random, const RunClock& clock, EngineHost* host = nullptr);

// False when any of the corners (left, top), (left, bottom), (right, top),
// (right, bottom) reads `maskColor` through the mask mapping. Right and bottom
// are the outer edges, one pixel beyond the box. A point outside the picture
// never matches, whatever `maskColor` holds.
bool MaskAllowsBox(const MaskPicture& mask, int32_t maskColor, int left, int top, int right,
                   int bottom);
