#include "layout/placement.h"

#include <algorithm>

#include "document/document_text.h"
#include "document/word_box.h"
#include "layout/box_index.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace {

struct PlacementRun {
    CloudDocument& doc;
    PlacementState& placement;
    const AppSettings& settings;
    const MeasureText& measure;
    int64_t width;
    int64_t height;
    const MaskPicture* mask;  // null for the random pattern
    RandomSource& random;
    const TickSource& ticks;
    EngineHost* host;
    int64_t start = 0;
    BoxIndex index = {};
};

BoxSize MeasureBox(const PlacementRun& run, const WordEntry& word) {
    const CloudSettings& s = run.doc.Settings;
    return MeasureWordGeometry(s, word, run.measure, TurnOfWord(s, word)).size;
}

// Steps 1 to 3 of a try: a random position, pulled back so the box ends
// `EdgeMargin` before the right and bottom edges.
PlacedBox RandomBox(PlacementRun& run, BoxSize size) {
    const int64_t edge = run.doc.Settings.EdgeMargin;
    int64_t left = RandomInt(run.random, edge, run.width);
    int64_t top = RandomInt(run.random, edge, run.height);
    left = std::min(left, run.width - size.width - edge);
    top = std::min(top, run.height - size.height - edge);
    return {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(left + size.width),
            SaturateToInt32(top + size.height)};
}

bool BoxFits(const PlacementRun& run, const PlacedBox& box) {
    if (run.mask && !MaskAllowsBox(*run.mask, run.doc.Settings.MaskColor, box.left, box.top,
                                   box.right, box.bottom))
        return false;
    return !BoxIntersectsAny(run.index, box);
}

void StoreBox(WordEntry& word, const PlacedBox& box) {
    word.Left = box.left;
    word.Top = box.top;
    word.Right = box.right;
    word.Bottom = box.bottom;
}

void GiveUp(PlacementRun& run, WordEntry& word) {
    run.placement.UnplacedWords += "\r\n" + FieldText(run.doc, word.Text);
    word.Visible = 0;
}

bool TimeIsUp(const PlacementRun& run) {
    if (run.settings.LimitTime == 0) return false;
    // (tick - start) / 1000 > MaxTime, in integers.
    return TickMs(run.ticks) - run.start > 1000 * static_cast<int64_t>(run.settings.MaxTime);
}

// Hides and lists the words from `first` to the last, and beeps once.
void EndByTimeLimit(PlacementRun& run, int first, int count) {
    run.placement.PlacementTimedOut = true;
    if (run.host) run.host->Beep();
    for (int k = first; k <= count; ++k) GiveUp(run, run.doc.Words[k]);
}

// Lets the window paint now and then while a long run goes on; false once the
// user cancelled it.
bool KeepGoing(const PlacementRun& run, int i, int count) {
    constexpr int64_t kTriesBetweenLooks = 4096;
    if (run.host == nullptr || run.placement.TotalIterations % kTriesBetweenLooks != 0) return true;
    return run.host->KeepGoing(i - 1, count);
}

// Tries one word until it is placed or given up; false when the time limit
// or a Cancel ended the run.
bool PlaceWord(PlacementRun& run, int i, int count) {
    WordEntry& word = run.doc.Words[i];
    const BoxSize size = MeasureBox(run, word);
    run.placement.WordTries = 0;
    for (;;) {
        const PlacedBox box = RandomBox(run, size);
        StoreBox(word, box);
        const bool placed = BoxFits(run, box);
        ++run.placement.WordTries;
        ++run.placement.TotalIterations;
        if (!KeepGoing(run, i, count)) return false;
        const bool givenUp = run.placement.WordTries > run.settings.MaxIterations;
        if (givenUp) GiveUp(run, word);
        if (TimeIsUp(run)) {
            // A word given up by this very try is already listed.
            EndByTimeLimit(run, givenUp ? i + 1 : i, count);
            return false;
        }
        if (placed || givenUp) {
            AddBox(run.index, box);  // given-up words keep their last box, and it still counts
            return true;
        }
    }
}

void PlaceWords(PlacementRun& run) {
    run.placement.TotalIterations = 0;
    run.placement.UnplacedWords.clear();
    run.start = TickMs(run.ticks);
    run.placement.PlacementTimedOut = false;
    ResetBoxIndex(run.index, run.width, run.height);
    const int count = std::clamp(run.doc.Settings.CloudWordCount, 0, kMaxCloudWords);
    for (int i = 1; i <= count; ++i)
        if (!PlaceWord(run, i, count)) return;
}

}  // namespace

void PlaceRandom(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                 const MeasureText& measure, QSize canvas, RandomSource& random,
                 const TickSource& ticks, EngineHost* host) {
    TRACE_ENTRY();
    PlacementRun run{doc,     placement, settings, measure, canvas.width(), canvas.height(),
                     nullptr, random,    ticks,    host};
    PlaceWords(run);
}

void PlaceInMask(CloudDocument& doc, PlacementState& placement, const AppSettings& settings,
                 const MeasureText& measure, QSize canvas, const MaskPicture& mask,
                 RandomSource& random, const TickSource& ticks, EngineHost* host) {
    TRACE_ENTRY();
    PlacementRun run{doc,   placement, settings, measure, canvas.width(), canvas.height(),
                     &mask, random,    ticks,    host};
    PlaceWords(run);
}

bool MaskAllowsBox(const MaskPicture& mask, int32_t maskColor, int left, int top, int right,
                   int bottom) {
    TRACE_ENTRY();
    const int corners[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    for (const auto& corner : corners) {
        const int32_t color = MaskColorAt(mask, corner[0], corner[1]);
        if (color != kInvalidColor && color == maskColor) return false;
    }
    return true;
}
