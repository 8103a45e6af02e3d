/*
 * Computes box positions in 64 bits and narrows them only when stored, so oversized values
 * saturate instead of wrapping; callers own all state.
 */
#include "layout/layout_run.h"

#include "document/document_text.h"
#include "platform/numbers.h"

EdgeRange PositionsWithinEdges(int64_t extent, int64_t size, int64_t edge) {
    // Extent 100, size 30, edge 5 gives 5 to 65; size 95 gives 5 to 0, no position.
    return {edge, extent - size - edge};
}

void StoreWordBox(WordEntry& word, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    word.Left = SaturateToInt32(left);
    word.Top = SaturateToInt32(top);
    word.Right = SaturateToInt32(right);
    word.Bottom = SaturateToInt32(bottom);
}

void GiveUpWord(const CloudDocument& doc, PlacementState& placement, WordEntry& word) {
    // The line break leads each entry, even the first.
    placement.UnplacedWords += "\r\n" + FieldText(doc, word.Text);
    word.Visible = 0;
}

bool PastTimeLimit(const AppSettings& settings, const RunClock& clock) {
    if (settings.LimitTime == 0) return false;
    // (tick - start) / 1000 > MaxTime, in integers.
    return TickMs(*clock.ticks) - clock.start > 1000 * static_cast<int64_t>(settings.MaxTime);
}
