#pragma once
// The ink of a word as DrawCloud draws it, for the tight patterns and for
// hit-testing words whose boxes overlap.

#include <QPoint>

#include "document/cloud_document.h"
#include "document/ink.h"
#include "render/render_state.h"

// The ink of `w` (its text in its font size and turn, and its frequency
// label when ShowFrequency is on) and its text cell. Kept in render.Inks by
// text, size, turn and label until the fonts change, so a Create with the
// same fonts paints nothing again. The reference stays valid until the cache
// is emptied (a font change, or a call for a word it does not hold).
// A cell wider or taller than `largest` is not painted (such a word fits no
// canvas of that size); asked again with room enough, it is.
const InkShape& WordInkOf(RenderState& render, const CloudDocument& doc, const WordEntry& w,
                          QSize largest);

// A measurer for the tight patterns. `render` and `doc` must outlive it.
MeasureInk MakeInkMeasurer(RenderState& render, const CloudDocument& doc);

// Whether `w`, drawn where its box stands, inks canvas point `p`. Words far
// larger than the canvas picture (twice its size) count as inking nothing.
bool WordInksPoint(RenderState& render, const CloudDocument& doc, const WordEntry& w, QPoint p);

// The pixels of `area` no word may ink on the tight mask pattern: where the
// mask reads `maskColor`. The mask's mapping must be set for the canvas.
BlockedPixels MaskBlockedPixels(const MaskPicture& mask, int32_t maskColor, QRect area);
