#pragma once
// Tight placement: each word, most frequent first (record order), goes to the
// position nearest the canvas centre where its ink, grown by the word margins,
// overlaps no ink placed before it (so inks keep the margins apart) and stays inside the canvas
// less the edge margin (and, for the tight mask, off the blocked pixels). Distances are measured on
// an ellipse of the canvas's shape, so the cloud grows in the canvas's proportions; the search is
// exhaustive, so a word that fits anywhere is placed. Small words thus fill the gaps between the
// letters of big ones, and boxes may overlap.
//
// A word that fits nowhere is hidden and listed in `UnplacedWords`. When
// `LimitTime` is on and the run takes longer than `MaxTime` seconds, the
// current word and every later one are hidden and listed and the host beeps
// once, as with the random pattern. `MaxIterations` does not apply: no
// position is tried twice. `TotalIterations` counts the positions examined.

#include <QSize>

#include "document/app_settings.h"
#include "document/cloud_document.h"
#include "document/ink.h"
#include "layout/placement_state.h"
#include "platform/clock.h"
#include "platform/host.h"

// The part of the canvas the tight patterns fill: all of it, or the middle
// of a canvas larger than any screen (kMaxTightSide a side).
constexpr int kMaxTightSide = 4096;
QRect TightArea(QSize canvas);

// What a run does once a word fits nowhere: go on with the next word (a
// cloud to keep), or give every later word up at once (a trial that only
// asks whether all words fit, which spares searching a full canvas again and
// again), or try the word again at smaller sizes, down to `FontSizeMin` (or
// the smallest word's size below it), and go on with it at the largest that
// fits (Fill Canvas: the big words keep the sizes that fill the canvas). A
// word that shrank caps the size of every later one, so sizes never grow
// along the records.
enum class TightMiss { GoOn, GiveUpTheRest, ShrinkTheWord };

// Places records 1 to `CloudWordCount`; the time limit reads `clock` (from
// the run's start when given a tick source alone).
// `blocked` (if given, not empty and made for TightArea(canvas)) marks canvas
// pixels no ink may cover.
void PlaceTight(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                const MeasureInk& ink, QSize canvas, const RunClock& clock,
                const BlockedPixels* blocked = nullptr, EngineHost* host = nullptr,
                TightMiss miss = TightMiss::GoOn);
