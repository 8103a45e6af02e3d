#include "layout/horizontal.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/document_text.h"
#include "document/word_box.h"
#include "document/word_order.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace {

// A word's place in its row before the row is aligned, kept in 64 bits.
struct RowSlot {
    int64_t top = 0;
    int64_t height = 0;
    int64_t depth = 0;  // of the text's baseline above the box's bottom
};

struct RowRun {
    CloudDocument& doc;
    std::vector<RowSlot> rowSlots;  // by record index
    int64_t rowHeight = 0;
    int64_t rowDepth = 0;  // the deepest baseline of the row
};

void ShuffleRecords(CloudDocument& doc, int count, RandomSource& random) {
    // j comes from the whole range every time, not from i onwards.
    for (int i = 1; i <= count; ++i) {
        const int j = static_cast<int>(RandomInt(random, 1, count));
        std::swap(doc.Words[i], doc.Words[j]);
    }
}

void OrderRecords(CloudDocument& doc, int count, RandomSource& random) {
    if (count < 1) return;
    switch (doc.Settings.Pattern) {
        case kPatternHorizontalRandom:
            ShuffleRecords(doc, count, random);
            break;
        case kPatternHorizontalFrequency:
            SortWordRecords(doc, 1, count, CompareByFrequency);
            break;
        case kPatternHorizontalLength:
            SortWordRecords(doc, 1, count, CompareByLength);
            break;
        case kPatternHorizontalAlpha:
            SortWordRecords(doc, 1, count, CompareAlphabetical);
            break;
        default:
            break;
    }
}

// twice / 2 rounded to the nearest integer, halves to the even neighbour.
int64_t HalfToEven(int64_t twice) {
    const int64_t floor = twice >> 1;
    if ((twice & 1) == 0) return floor;
    return (floor & 1) ? floor + 1 : floor;
}

// Moves the words of records first..last down into their row. A row without
// words (first > last) is left alone, so record 0 is never touched.
void AlignRow(RowRun& run, int first, int last) {
    const CloudSettings& s = run.doc.Settings;
    const int64_t edge = s.EdgeMargin;
    for (int k = first; k <= last; ++k) {
        WordEntry& word = run.doc.Words[k];
        const RowSlot& slot = run.rowSlots[static_cast<size_t>(k)];
        const int64_t top =
            s.Baseline != 0
                ? slot.top + (run.rowHeight - slot.height) + edge - (run.rowDepth - slot.depth)
                : HalfToEven(run.rowHeight - slot.height + 2 * (slot.top + edge));
        word.Top = SaturateToInt32(top);
        word.Bottom = SaturateToInt32(top + slot.height);
    }
}

void LayOutRows(RowRun& run, const MeasureText& measure, int64_t width, int count) {
    const CloudSettings& s = run.doc.Settings;
    const int64_t edge = s.EdgeMargin;
    int64_t x = edge;
    int64_t rowTop = 0;
    int rowStart = 1;
    for (int i = 1; i <= count; ++i) {
        WordEntry& word = run.doc.Words[i];
        const WordGeometry g = MeasureWordGeometry(s, word, measure, kTurnNone);
        word.Descent = g.descent;
        const int64_t boxWidth = g.size.width;
        const int64_t boxHeight = g.size.height;
        if (x + boxWidth > width - edge) {
            AlignRow(run, rowStart, i - 1);
            run.rowDepth = g.baselineDepth;
            x = edge;
            rowTop += run.rowHeight;
            run.rowHeight = boxHeight;
            rowStart = i;
        } else {
            run.rowHeight = std::max(run.rowHeight, boxHeight);
            run.rowDepth = std::max(run.rowDepth, g.baselineDepth);
        }
        run.rowSlots[static_cast<size_t>(i)] = {rowTop, boxHeight, g.baselineDepth};
        word.Left = SaturateToInt32(x);
        word.Right = SaturateToInt32(x + boxWidth);
        x += boxWidth;
    }
    AlignRow(run, rowStart, count);
}

bool BoxOnCanvas(const WordEntry& word, QSize canvas) {
    return word.Left >= 0 && word.Top >= 0 && word.Right <= canvas.width() &&
           word.Bottom <= canvas.height();
}

// Hides and lists, in record order, the words no one could see whole.
void HideWordsOffCanvas(CloudDocument& doc, PlacementState& placement, QSize canvas, int count) {
    for (int i = 1; i <= count; ++i) {
        WordEntry& word = doc.Words[i];
        if (BoxOnCanvas(word, canvas)) continue;
        word.Visible = 0;
        placement.UnplacedWords += "\r\n" + FieldText(doc, word.Text);
    }
}

}  // namespace

void LayoutHorizontal(CloudDocument& doc, PlacementState& placement, const MeasureText& measure,
                      QSize canvas, RandomSource& random) {
    TRACE_ENTRY();
    const int count = std::clamp(doc.Settings.CloudWordCount, 0, kMaxCloudWords);
    OrderRecords(doc, count, random);
    placement.UnplacedWords.clear();
    placement.TotalIterations = 0;
    placement.WordTries = 0;
    placement.PlacementTimedOut = false;
    RowRun run{doc, std::vector<RowSlot>(static_cast<size_t>(count) + 1)};
    LayOutRows(run, measure, canvas.width(), count);
    HideWordsOffCanvas(doc, placement, canvas, count);
}
