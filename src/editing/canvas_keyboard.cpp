/*
 * Turns key presses on the cloud canvas into actions on the active word: stepping the focus,
 * opening the word menu, removing and moving. CanvasKeyPress picks the action, and its result
 * tells the caller whether the key was used up. ActiveWord carries the focus from one key press to
 * the next, while ContextWord is set before the menu opens or the remove command runs, because
 * word commands read it.
 */
#include "editing/canvas_keyboard.h"

#include "document/document_text.h"
#include "editing/word_edit.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

constexpr int kRemoveFromCloud = 806;

// The sums are formed in 64 bits, so two large coordinates cannot overflow. Left 10 and Right 25
// give 17, the half pixel being dropped.
QPoint BoxCentre(const WordEntry& word) {
    return QPoint(static_cast<int>((int64_t{word.Left} + word.Right) / 2),
                  static_cast<int>((int64_t{word.Top} + word.Bottom) / 2));
}

void OpenWordMenu(EditingState& state, Engine& engine, const EditingServices& services) {
    if (!IsShownWord(*engine.doc, state.ActiveWord)) return;
    state.ContextWord = state.ActiveWord;
    if (services.showWordMenu && services.screenFromCanvas)
        services.showWordMenu(
            services.screenFromCanvas(BoxCentre(engine.doc->Words[state.ActiveWord])));
}

// Returns true even when the word did not move, so an arrow key stays with the canvas. After a
// move the cloud is drawn first and the highlight second, which puts the highlight on the new
// picture.
bool MoveFocusedWord(EditingState& state, Engine& engine, const EditingServices& services, int dx,
                     int dy) {
    if (MoveActiveWord(engine, state, dx, dy) != EditResult::Changed) return true;
    if (services.drawCloud) services.drawCloud();
    if (services.highlightWord) services.highlightWord(state.ActiveWord);
    return true;
}

}  // namespace

bool IsShownWord(const CloudDocument& doc, int index) {
    // IsCloudWord comes first so that `Words` is read only at an index it has accepted.
    return IsCloudWord(doc, index) && doc.Words[index].Visible != 0;
}

int NextVisibleWord(const CloudDocument& doc, int from, bool forward) {
    const int count = CloudWordCountInTable(doc);
    // Starts one step outside the table, so the first step lands on an end record: with 50 words,
    // going backward starts from 51 and tests 50 first.
    if (from == kNoWord) from = forward ? 0 : count + 1;
    for (int i = from + (forward ? 1 : -1); i >= 1 && i <= count; i += forward ? 1 : -1)
        if (IsShownWord(doc, i)) return i;
    return kNoWord;
}

void FocusCanvasWord(EditingState& state, Engine& engine, const EditingServices& services,
                     int word) {
    TRACE_ENTRY();
    // A word that is not shown leaves the state, the highlight and the status text as they were.
    if (!IsShownWord(*engine.doc, word)) return;
    if (state.ActiveWord != kNoWord && services.removeHighlight)
        services.removeHighlight(state.ActiveWord);
    state.ActiveWord = word;
    state.ContextWord = word;
    if (engine.host)
        engine.host->SetStatusText(FromUtf8(HoverText(*engine.doc, engine.doc->Words[word])));
    if (services.highlightWord) services.highlightWord(word);
}

bool CanvasKeyPress(EditingState& state, Engine& engine, const EditingServices& services, int key,
                    Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const int step = shift ? 10 : 1;
    const CloudDocument& doc = *engine.doc;
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool forward = key == Qt::Key_Tab && !shift;
            // When the active word is no longer shown, stepping starts again from the end of the
            // table that the direction implies.
            const int from = IsShownWord(doc, state.ActiveWord) ? state.ActiveWord : kNoWord;
            const int next = NextVisibleWord(doc, from, forward);
            if (next == kNoWord) return false;
            FocusCanvasWord(state, engine, services, next);
            return true;
        }
        case Qt::Key_Menu:
            OpenWordMenu(state, engine, services);
            return true;
        case Qt::Key_F10:
            if (!shift) return false;
            OpenWordMenu(state, engine, services);
            return true;
        case Qt::Key_Delete: {
            if (!IsShownWord(doc, state.ActiveWord)) return true;
            const int removed = state.ActiveWord;
            state.ContextWord = removed;
            RunWordCommand(state, engine, services, kRemoveFromCloud);
            // The focus goes to the next shown word after the removed index, or else to the
            // nearest one before it. If both searches give kNoWord, FocusCanvasWord turns it down
            // and changes nothing.
            const int next = NextVisibleWord(*engine.doc, removed, true);
            FocusCanvasWord(state, engine, services,
                            next != kNoWord ? next : NextVisibleWord(*engine.doc, removed, false));
            return true;
        }
        case Qt::Key_Left:
            return MoveFocusedWord(state, engine, services, -step, 0);
        case Qt::Key_Right:
            return MoveFocusedWord(state, engine, services, step, 0);
        case Qt::Key_Up:
            return MoveFocusedWord(state, engine, services, 0, -step);
        case Qt::Key_Down:
            return MoveFocusedWord(state, engine, services, 0, step);
        default:
            return false;
    }
}

QString AccessibleWordName(const CloudDocument& doc, const WordEntry& word) {
    return QStringLiteral("%1, %2 times").arg(FieldString(doc, word.Text)).arg(word.Frequency);
}
