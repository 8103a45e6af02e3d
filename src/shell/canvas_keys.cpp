/*
 * Connects the canvas to the keyboard and to assistive technology. Keys go to CanvasKeyPress,
 * wrapped in an undo step when they stand for a word command, and a change of the focused word is
 * then announced. ActiveWord in the editing state is the one record of the focus, shared by the
 * key handling, the focus entry and the accessible list.
 */
#include "shell/canvas_keys.h"

#include "editing/canvas_keyboard.h"
#include "platform/widgets/canvas_accessible.h"
#include "platform/widgets/canvas_view.h"
#include "shell/command_context.h"
#include "shell/command_table.h"
#include "shell/undo_commands.h"

namespace {

constexpr int kRemoveFromCloud = 806;

// Each item carries the word's index in doc.Words, the same number that ActiveWord and
// AnnounceCanvasFocus use, so hidden words leave gaps in the numbering.
std::vector<AccessibleWord> ShownWords(const CloudDocument& doc) {
    std::vector<AccessibleWord> words;
    for (int i = NextVisibleWord(doc, kNoWord, true); i != kNoWord;
         i = NextVisibleWord(doc, i, true)) {
        const WordEntry& word = doc.Words[i];
        words.push_back(
            {i, AccessibleWordName(doc, word),
             QRect(word.Left, word.Top, word.Right - word.Left, word.Bottom - word.Top)});
    }
    return words;
}

// The step a key makes when it changes the cloud, named as the menu names it.
int StepOfKey(int key) {
    switch (key) {
        case Qt::Key_Delete:
            return kRemoveFromCloud;
        case Qt::Key_Left:
            return kCmdNudgeLeft;
        case Qt::Key_Right:
            return kCmdNudgeRight;
        case Qt::Key_Up:
            return kCmdNudgeUp;
        case Qt::Key_Down:
            return kCmdNudgeDown;
        default:
            return 0;
    }
}

}  // namespace

void MakeCanvasReachable(CommandContext& context) {
    // Both callbacks read the document and ActiveWord anew at each call, so nothing has to be
    // refreshed after a change, but `context` must outlive their use.
    context.canvas->setFocusPolicy(Qt::StrongFocus);
    MakeCanvasAccessible(
        context.canvas, [&context] { return ShownWords(*context.engine.doc); },
        [&context] { return context.editing.ActiveWord; });
}

bool CanvasKey(CommandContext& context, int key, Qt::KeyboardModifiers modifiers) {
    const int before = context.editing.ActiveWord;
    bool taken = false;
    // Both paths below share this call; the result comes out through `taken` because the undo step
    // runs it as a callback.
    const auto press = [&] {
        taken = CanvasKeyPress(context.editing, context.engine, context.editingServices, key,
                               modifiers);
    };
    // The word menu's items are steps of their own.
    if (const int step = StepOfKey(key))
        RunAsUndoStep(context, step, press);
    else
        press();
    // A nudge leaves the same word active and is not announced again.
    if (taken && context.editing.ActiveWord != before)
        AnnounceCanvasFocus(context.canvas, context.editing.ActiveWord);
    return taken;
}

void CanvasFocusEntered(CommandContext& context, bool forward) {
    const CloudDocument& doc = *context.engine.doc;
    int word = context.editing.ActiveWord;
    // ActiveWord may name a word that is no longer shown; the search then starts from kNoWord at
    // the end given by `forward`. A cloud with no shown word leaves the editing state untouched.
    if (!IsShownWord(doc, word)) word = NextVisibleWord(doc, kNoWord, forward);
    if (word == kNoWord) return;
    FocusCanvasWord(context.editing, context.engine, context.editingServices, word);
    AnnounceCanvasFocus(context.canvas, word);
}
