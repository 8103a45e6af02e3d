/*
 * Turns measured text into box geometry in the text's own frame, and maps to canvas axes only at
 * the end. MeasureWordGeometry measures the word and passes the extent to WordGeometryOfText,
 * which joins the label's cell if shown, derives the insets from the joint ink and then the outer
 * size. PenInBox later finds the text's corner in a placed box, so it needs the same insets and
 * turn that sized that box. No state is kept between calls.
 */
#include "document/word_box.h"

#include <algorithm>

#include "document/document_text.h"
#include "platform/numbers.h"
#include "platform/trace.h"

std::string LabelText(int32_t frequency) {
    TRACE_ENTRY();
    return " " + std::to_string(frequency);
}

int64_t LabelDrop(int64_t textHeight) {
    TRACE_ENTRY();
    return static_cast<int64_t>(RoundHalfEven(0.7 * static_cast<double>(textHeight)));
}

// The setting is tested first, so a stored Rotation has no effect while it is 0; codes other than
// the up and down ones give a horizontal word.
WordTurn TurnOfWord(const CloudSettings& settings, const WordEntry& word) {
    TRACE_ENTRY();
    if (settings.AllowRotation == 0) return kTurnNone;
    if (word.Rotation == kRotationUp) return kTurnUp;
    if (word.Rotation == kRotationDown) return kTurnDown;
    return kTurnNone;
}

CellInk JoinLabel(const CellInk& text, const CellInk& label, int64_t drop) {
    TRACE_ENTRY();
    CellInk joint;
    joint.along = text.along + label.along;
    // With a text 20 high, the drop is 14; a label 12 high then ends at 26, so the joint cell is
    // 26 across instead of 20.
    joint.across = std::max(text.across, drop + label.across);
    // Ink edges in the frame of the text's cell, then measured from the joint cell.
    const int64_t inkStart = std::min<int64_t>(-text.reach.before, text.along - label.reach.before);
    const int64_t inkEnd =
        std::max<int64_t>(text.along + text.reach.after, joint.along + label.reach.after);
    const int64_t inkTop = std::min<int64_t>(-text.reach.above, drop - label.reach.above);
    const int64_t inkBottom =
        std::max<int64_t>(text.across + text.reach.below, drop + label.across + label.reach.below);
    joint.reach.before = static_cast<int>(-inkStart);
    // Measured from the joint end, so text ink reaching 3 past its own cell vanishes beside a
    // label 15 wide. A negative result means the ink ends inside the cell.
    joint.reach.after = static_cast<int>(inkEnd - joint.along);
    joint.reach.above = static_cast<int>(-inkTop);
    joint.reach.below = static_cast<int>(inkBottom - joint.across);
    return joint;
}

namespace {

// A negative margin asks words to overlap by that much: it is counted from
// the ink's edge where the ink reaches out.
int64_t Inset(int64_t margin, int reach) {
    // Margin -3 with reach 2 gives -1; with reach -4 it stays -3, because ink that stays inside
    // must not deepen the overlap.
    if (margin < 0) return margin + std::max(reach, 0);
    return std::max<int64_t>(margin, reach);
}

}  // namespace

BoxInsets WordBoxInsets(const CloudSettings& settings, WordTurn turn, const InkReach& reach) {
    TRACE_ENTRY();
    const bool turned = turn != kTurnNone;
    // The margins belong to canvas axes, so a turned word swaps them.
    const int64_t along = turned ? settings.WordMarginVert : settings.WordMarginHor;
    const int64_t across = turned ? settings.WordMarginHor : settings.WordMarginVert;
    return {Inset(along, reach.before), Inset(along, reach.after), Inset(across, reach.above),
            Inset(across, reach.below)};
}

BoxSize WordBoxSize(const CellInk& cell, const BoxInsets& insets, WordTurn turn) {
    TRACE_ENTRY();
    const int64_t along = insets.before + cell.along + insets.after;
    const int64_t across = insets.above + cell.across + insets.below;
    if (turn == kTurnNone) return {along, across};
    return {across, along};
}

PenPoint PenInBox(const WordEntry& word, const BoxInsets& insets, WordTurn turn) {
    TRACE_ENTRY();
    // Reading downward, the text's top faces the box's right edge, so `above` is taken off Right.
    if (turn == kTurnDown)
        return {int64_t{word.Right} - insets.above, int64_t{word.Top} + insets.before};
    if (turn == kTurnUp)
        return {int64_t{word.Left} + insets.above, int64_t{word.Bottom} - insets.before};
    return {int64_t{word.Left} + insets.before, int64_t{word.Top} + insets.above};
}

WordGeometry MeasureWordGeometry(const CloudSettings& settings, const WordEntry& word,
                                 const MeasureText& measure, WordTurn turn) {
    TRACE_ENTRY();
    const TextExtent text = measure(FieldText(settings.TextEncoding, word.Text), word.FontSize);
    return WordGeometryOfText(settings, word, text, measure, turn);
}

WordGeometry WordGeometryOfText(const CloudSettings& settings, const WordEntry& word,
                                const TextExtent& text, const MeasureText& measure, WordTurn turn) {
    TRACE_ENTRY();
    WordGeometry g;
    g.descent = text.descent;
    g.cell = {text.width, text.height, text.ink[turn]};
    if (settings.ShowFrequency != 0) {
        const TextExtent label = measure(LabelText(word.Frequency), kLabelPoints);
        g.cell =
            JoinLabel(g.cell, {label.width, label.height, label.ink[turn]}, LabelDrop(text.height));
    }
    // Must follow the label join, which can change the reach on every side.
    g.insets = WordBoxInsets(settings, turn, g.cell.reach);
    g.size = WordBoxSize(g.cell, g.insets, turn);
    // The middle term is what the label adds below the text: with below 2, cell 26, text 20 and
    // descent 4, the depth is 12.
    g.baselineDepth = g.insets.below + (g.cell.across - text.height) + text.descent;
    return g;
}
