#pragma once
// The geometry of a word's box, shared by the layouts that make boxes and the
// drawing that finds the pen inside them, so that a word's ink stays inside
// its box in every style and turn.
//
// In the text's own frame (along the reading direction, across towards the
// text's bottom) a word is its text cell, the advance by the font height,
// and, while labels are shown, the frequency label's cell after the text's
// end, lowered by 0.7 of the text's height. The box surrounds that with the
// word margins: WordMarginHor along a horizontal word and across a turned
// one, WordMarginVert across a horizontal word and along a turned one. A side
// whose ink reaches beyond its margin is widened to the ink, so boxes that
// already held their ink stay exactly as they were.

#include <cstdint>
#include <string>

#include "document/cloud_document.h"
#include "document/measure.h"

// The label is drawn in the 8-point font of the word's turn.
constexpr int32_t kLabelPoints = 8;

// " 12": the frequency as decimal digits after one space.
std::string LabelText(int32_t frequency);

// How far the label's cell lies below the text's top: 0.7 of the text's
// height, rounded half to even.
int64_t LabelDrop(int64_t textHeight);

// The turn a word is drawn in: turned only while AllowRotation is on.
WordTurn TurnOfWord(const CloudSettings& settings, const WordEntry& word);

// A cell and its ink, in the text's own frame.
struct CellInk {
    int64_t along = 0;
    int64_t across = 0;
    InkReach reach;
};

// The text's cell and the label's as one cell: the label's starts at the
// text's end, `drop` below the text's top; the reach is that of the ink of
// both beyond the joint cell.
CellInk JoinLabel(const CellInk& text, const CellInk& label, int64_t drop);

// The box's edges around the cell, in the text's own frame: the margin of
// each side or the ink's reach there, whichever is larger. A negative margin
// (words asked to overlap) is counted from the ink's edge instead.
struct BoxInsets {
    int64_t before = 0;
    int64_t after = 0;
    int64_t above = 0;
    int64_t below = 0;
};
BoxInsets WordBoxInsets(const CloudSettings& settings, WordTurn turn, const InkReach& reach);

// The box's outer size on the canvas: along and across the text for a
// horizontal word, across and along for a turned one.
struct BoxSize {
    int64_t width = 0;
    int64_t height = 0;
};
BoxSize WordBoxSize(const CellInk& cell, const BoxInsets& insets, WordTurn turn);

// Where the top-left corner of the text's cell in its own frame lies for a
// box: (Left + before, Top + above) for a horizontal word, (Left + above,
// Bottom - before) for one that reads upward, (Right - above, Top + before)
// for one that reads downward.
struct PenPoint {
    int64_t x = 0;
    int64_t y = 0;
};
PenPoint PenInBox(const WordEntry& word, const BoxInsets& insets, WordTurn turn);

// Everything about one word's box in `turn`: its cell (with the label's
// while ShowFrequency is on), the insets around it, the box's outer size and
// the descent of the word's font, and how far the text's baseline lies above
// the box's bottom edge in a horizontal word.
struct WordGeometry {
    CellInk cell;
    BoxInsets insets;
    BoxSize size;
    int descent = 0;
    int64_t baselineDepth = 0;
};
WordGeometry MeasureWordGeometry(const CloudSettings& settings, const WordEntry& word,
                                 const MeasureText& measure, WordTurn turn);

// The same from `text`, what `measure` gives for the word's own text and
// size (its ink in `turn` at least); `measure` then measures only the label.
WordGeometry WordGeometryOfText(const CloudSettings& settings, const WordEntry& word,
                                const TextExtent& text, const MeasureText& measure, WordTurn turn);
