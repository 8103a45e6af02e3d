/*
 * Finds the word at a canvas point, builds the texts that describe a word, and edits word records
 * in place in the document's table. The edits that return an EditResult check the index with
 * IsCloudWord before touching a record, then validate the reply, and write last, so a refused
 * reply leaves the word as it was. Changes to text, size or rotation end in SetWordBox, because
 * the hit tests read the stored box rather than measuring again. A drag needs StartDrag first,
 * since DragStep works from the offsets it leaves in EditingState.
 */
#include "editing/word_edit.h"

#include <algorithm>

#include "document/document_text.h"
#include "document/word_box.h"
#include "platform/numbers.h"
#include "platform/trace.h"
#include "render/word_ink.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Only the space character counts as blank, so tabs and line ends survive. A text of nothing but
// spaces gives an empty string, which is what the callers test for.
std::string StripBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// " r g b" from a 0x00BBGGRR colour, red in the lowest byte.
std::string ColorText(int32_t color) {
    // The unsigned copy keeps a negative colour value from being shifted with its sign. As an
    // example, 0x00FF8000 gives 0, 128 and 255; the top byte is dropped.
    uint32_t c = static_cast<uint32_t>(color);
    return NumberText(c & 0xFF) + NumberText((c >> 8) & 0xFF) + NumberText((c >> 16) & 0xFF);
}

std::string TargetOrNone(const CloudDocument& doc, const WordEntry& word) {
    std::string target = FieldText(doc, word.Target);
    return target.empty() ? std::string("<no target>") : target;
}

// The two turned codes are tested first, then 0 to 4 count as horizontal. Any other code, negative
// ones included, yields an empty name, so the information box shows the label alone.
std::string RotationName(int32_t rotation) {
    if (rotation == kRotationUp) return "CCW";
    if (rotation == kRotationDown) return "CW";
    if (rotation >= 0 && rotation <= 4) return "None";
    return {};
}

// Left and Top are the anchor and stay put; only Right and Bottom are derived. A turned word whose
// code is not kRotationUp is measured as turned down.
void SetWordBox(const CloudDocument& doc, WordEntry& word, bool turned,
                const MeasureText& measure) {
    // A turned box holds the ink of the turn the word is drawn in once
    // rotation is allowed.
    const WordTurn turn = !turned ? kTurnNone : word.Rotation == kRotationUp ? kTurnUp : kTurnDown;
    const BoxSize size = MeasureWordGeometry(doc.Settings, word, measure, turn).size;
    // The sum is made in 64 bits and then clamped, so a word lying near the 32-bit limit cannot
    // wrap to a Right smaller than its Left.
    word.Right = SaturateToInt32(int64_t{word.Left} + size.width);
    word.Bottom = SaturateToInt32(int64_t{word.Top} + size.height);
}

}  // namespace

// A negative count becomes 0, so loops from 1 to the count simply do not run, and a count above
// kMaxCloudWords cannot lead them past the table.
int CloudWordCountInTable(const CloudDocument& doc) {
    TRACE_ENTRY();
    return std::clamp<int>(doc.Settings.CloudWordCount, 0, kMaxCloudWords);
}

// Cloud words are numbered from 1, so index 0 is rejected. A hidden word still passes, because
// Visible is not looked at here.
bool IsCloudWord(const CloudDocument& doc, int index) {
    TRACE_ENTRY();
    return index >= 1 && index <= CloudWordCountInTable(doc);
}

int WordAt(const CloudDocument& doc, QPoint p) {
    TRACE_ENTRY();
    const int count = CloudWordCountInTable(doc);
    for (int i = 1; i <= count; ++i) {
        const WordEntry& w = doc.Words[i];
        if (w.Visible != 1) continue;
        if (w.Left <= p.x() && p.x() < w.Right && w.Top <= p.y() && p.y() < w.Bottom) return i;
    }
    return kNoWord;
}

// Works from the last word down to the first, so the first ink hit is the topmost word and ends
// the search. The box candidate gathered on the way matters only when no ink is hit at all.
int WordUnderPoint(Engine& engine, QPoint p) {
    TRACE_ENTRY();
    const CloudDocument& doc = *engine.doc;
    const int32_t pattern = doc.Settings.Pattern;
    if (pattern != kPatternTight && pattern != kPatternTightMask) return WordAt(doc, p);
    // A label may stand outside its word's box.
    const bool labels = doc.Settings.ShowFrequency != 0;
    const int count = CloudWordCountInTable(doc);
    int smallest = kNoWord;
    int64_t smallestArea = 0;
    for (int i = count; i >= 1; --i) {
        const WordEntry& w = doc.Words[i];
        if (w.Visible != 1) continue;
        const bool inBox = w.Left <= p.x() && p.x() < w.Right && w.Top <= p.y() && p.y() < w.Bottom;
        if (!inBox && !labels) continue;
        if (WordInksPoint(engine.render, doc, w, p)) return i;
        if (!inBox) continue;
        // Both differences are widened before multiplying, as the area of a large box does not fit
        // in 32 bits.
        const int64_t area = (int64_t{w.Right} - w.Left) * (int64_t{w.Bottom} - w.Top);
        // Because the loop runs downwards, `<=` is what gives ties to the lower index: if words 7
        // and 3 both have area 400, 7 is kept first and 3 then replaces it.
        if (smallest == kNoWord || area <= smallestArea) smallest = i, smallestArea = area;
    }
    return smallest;
}

std::string HoverText(const CloudDocument& doc, const WordEntry& word) {
    TRACE_ENTRY();
    return "Word: " + FieldText(doc, word.Text) + "      Frequency: " + NumberText(word.Frequency) +
           "      Color (RGB):  " + ColorText(word.DrawColor) +
           "      Target:  " + TargetOrNone(doc, word);
}

std::string WordInformationText(const CloudDocument& doc, const WordEntry& word) {
    TRACE_ENTRY();
    // kNoColor means that no manual colour was chosen, so it must not be split into red, green and
    // blue like a real colour.
    std::string manual =
        word.ManualColor == kNoColor ? std::string("Not assigned") : ColorText(word.ManualColor);
    const std::string lines[] = {
        "Word:    " + FieldText(doc, word.Text),
        "",
        "Freqency: " + NumberText(word.Frequency),
        "Font Size:  " + NumberText(word.FontSize),
        "Rotation: " + RotationName(word.Rotation),
        "RGB:  " + ColorText(word.DrawColor),
        "Manual RGB:  " + manual,
        "Target:  " + TargetOrNone(doc, word),
    };
    std::string text;
    for (const std::string& line : lines) {
        // Comparing addresses rather than contents singles out the first line; the second line is
        // empty, so testing the text would not do. The result has no trailing line break.
        if (&line != &lines[0]) text += kCrLf;
        text += line;
    }
    return text;
}

// The index is not checked here, so callers must pass a valid record. Call it after changing text
// or font size, otherwise the hit tests keep using the old extent.
void MeasureWordBox(CloudDocument& doc, int index, const MeasureText& measure) {
    TRACE_ENTRY();
    WordEntry& word = doc.Words[index];
    bool turned = doc.Settings.AllowRotation == 1 && word.Rotation > 4;
    SetWordBox(doc, word, turned, measure);
}

void SetWordRotation(CloudDocument& doc, int index, int32_t code, const MeasureText& measure) {
    TRACE_ENTRY();
    WordEntry& word = doc.Words[index];
    word.Rotation = code;
    // The code alone decides the turn, so this box can differ from the one MeasureWordBox would
    // give while AllowRotation is off.
    SetWordBox(doc, word, code > 4, measure);
}

// The same shift goes to opposite edges, so width and height are kept unless an edge is clamped at
// the 32-bit limit.
void ShiftWordBox(WordEntry& word, int64_t dx, int64_t dy) {
    TRACE_ENTRY();
    word.Left = SaturateToInt32(word.Left + dx);
    word.Right = SaturateToInt32(word.Right + dx);
    word.Top = SaturateToInt32(word.Top + dy);
    word.Bottom = SaturateToInt32(word.Bottom + dy);
}

EditResult MoveActiveWord(Engine& engine, const EditingState& state, int dx, int dy) {
    TRACE_ENTRY();
    CloudDocument& doc = *engine.doc;
    if (!IsCloudWord(doc, state.ActiveWord)) return EditResult::Unchanged;
    WordEntry& word = doc.Words[state.ActiveWord];
    // The host is optional; without one the word still moves and just the status text is skipped.
    if (engine.host)
        engine.host->SetStatusText(QStringLiteral("Moving word: ") + FieldString(doc, word.Text));
    ShiftWordBox(word, dx, dy);
    return EditResult::Changed;
}

EditResult ChangeFontSize(CloudDocument& doc, int index, std::string_view reply,
                          const MeasureText& measure) {
    TRACE_ENTRY();
    if (!IsCloudWord(doc, index)) return EditResult::Unchanged;
    WordEntry& word = doc.Words[index];
    std::string answer = StripBlanks(reply);
    double value = TextToNumber(answer);
    if (answer.empty() || value == word.FontSize) return EditResult::Refused;
    int32_t size = RoundToInt32(value);
    // The range is checked on the rounded size, the value that gets stored: 0 and 1001 are
    // refused, 1 and 1000 are accepted.
    if (size < kSmallestWordFontSize || size > kLargestWordFontSize) return EditResult::Refused;
    word.FontSize = size;
    MeasureWordBox(doc, index, measure);
    return EditResult::Changed;
}

EditResult RenameWord(CloudDocument& doc, int index, std::string_view reply,
                      const MeasureText& measure) {
    TRACE_ENTRY();
    if (!IsCloudWord(doc, index)) return EditResult::Unchanged;
    WordEntry& word = doc.Words[index];
    std::string answer = StripBlanks(reply);
    // Blanks are ignored for this comparison only. Answering " cat " for the word "cat" is
    // refused, while a new name is stored with its blanks.
    if (answer.empty() || answer == FieldText(doc, word.Text)) return EditResult::Refused;
    SetFieldText(doc, word.Text, reply);
    MeasureWordBox(doc, index, measure);
    return EditResult::Changed;
}

// IsCloudWord can only hold when the count is at least 1, so together the two tests ensure that
// the next record lies inside the table.
bool CanAddSimilarWord(const CloudDocument& doc, int index) {
    TRACE_ENTRY();
    return IsCloudWord(doc, index) && doc.Settings.CloudWordCount < kMaxCloudWords;
}

int AddSimilarWord(CloudDocument& doc, int index, std::string_view reply,
                   const MeasureText& measure) {
    TRACE_ENTRY();
    if (reply.empty() || !CanAddSimilarWord(doc, index)) return kNoWord;
    int n = ++doc.Settings.CloudWordCount;
    // The copy takes over size, rotation, colours, target, visibility and position. It must come
    // before the new text and the measuring, which both work on the copied record; the source is
    // an earlier record, so it is not disturbed.
    doc.Words[n] = doc.Words[index];
    SetFieldText(doc, doc.Words[n].Text, reply);
    MeasureWordBox(doc, n, measure);
    // Measuring keeps Left and Top, so the shift can follow it: a source at (120, 80) puts the
    // copy at (70, 30).
    ShiftWordBox(doc.Words[n], -50, -50);
    return n;
}

EditResult SetTarget(CloudDocument& doc, int index, std::string_view reply) {
    TRACE_ENTRY();
    if (!IsCloudWord(doc, index) || StripBlanks(reply).empty()) return EditResult::Unchanged;
    SetFieldText(doc, doc.Words[index].Target, reply);
    return EditResult::ChangedNoRedraw;
}

EditResult ClearTarget(CloudDocument& doc, int index) {
    TRACE_ENTRY();
    if (!IsCloudWord(doc, index)) return EditResult::Unchanged;
    SetFieldText(doc, doc.Words[index].Target, "");
    return EditResult::ChangedNoRedraw;
}

void ClearAllTargets(CloudDocument& doc) {
    TRACE_ENTRY();
    for (int i = 1; i <= kMaxCloudWords; ++i) SetFieldText(doc, doc.Words[i].Target, "");
}

EditResult RemoveFromCloud(CloudDocument& doc, int index) {
    TRACE_ENTRY();
    if (!IsCloudWord(doc, index)) return EditResult::Unchanged;
    // The word is hidden, not deleted. Its record and the count stay, so the indices of the other
    // words remain valid, and the hit tests skip it.
    doc.Words[index].Visible = 0;
    return EditResult::Changed;
}

EditResult ChangeWordColor(CloudDocument& doc, int index, int32_t picked) {
    TRACE_ENTRY();
    if (!IsCloudWord(doc, index) || doc.Words[index].ManualColor == picked)
        return EditResult::Unchanged;
    // DrawColor is left alone, so the read-outs keep showing the old drawing colour until
    // something else updates it.
    doc.Words[index].ManualColor = picked;
    return EditResult::Changed;
}

std::string TargetToOpen(const CloudDocument& doc, const WordEntry& word) {
    TRACE_ENTRY();
    std::string target = FieldText(doc, word.Target);
    return target.empty() ? FieldText(doc, word.Text) : target;
}

void StartDrag(EditingState& state, const CloudDocument& doc, QPoint pointer) {
    TRACE_ENTRY();
    if (!IsCloudWord(doc, state.ActiveWord)) return;
    const WordEntry& word = doc.Words[state.ActiveWord];
    // Keeps the grip point within the word. With Left at 100 and the pointer at 130 the offset is
    // -30, and a later pointer at 150 puts Left at 120.
    state.dragOffsetX = SaturateToInt32(int64_t{word.Left} - pointer.x());
    state.dragOffsetY = SaturateToInt32(int64_t{word.Top} - pointer.y());
}

bool DragStep(EditingState& state, CloudDocument& doc, QPoint pointer) {
    TRACE_ENTRY();
    // Set even when no word is active, so the state records the drag although nothing moves.
    state.dragging = true;
    if (!IsCloudWord(doc, state.ActiveWord)) return false;
    WordEntry& word = doc.Words[state.ActiveWord];
    // The shift is worked out from the wanted position and the current edge, not from the previous
    // pointer, so skipped pointer movements add no drift.
    int64_t dx = int64_t{pointer.x()} + state.dragOffsetX - word.Left;
    int64_t dy = int64_t{pointer.y()} + state.dragOffsetY - word.Top;
    ShiftWordBox(word, dx, dy);
    return true;
}
