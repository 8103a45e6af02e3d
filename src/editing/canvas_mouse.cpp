/*
 * Translates mouse events on the cloud canvas into changes of the editing state and calls to the
 * word services. Movement without the button picks the active word, a press prepares a drag of
 * that word, and movement with the button held drags it until the release. The context menu and
 * the double-click set the context word instead, which is the one the word commands act on.
 */
#include "editing/canvas_mouse.h"

#include <QRect>

#include "editing/word_edit.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

bool OverCanvas(Engine& engine, QPoint canvasPos) {
    // A canvas 800 pixels wide accepts x from 0 to 799. Without a host there is no size to test,
    // so no point counts as over it.
    return engine.host && QRect(QPoint(0, 0), engine.host->CanvasSize()).contains(canvasPos);
}

int WordUnderPointer(Engine& engine, QPoint canvasPos) {
    return OverCanvas(engine, canvasPos) ? WordUnderPoint(engine, canvasPos) : kNoWord;
}

void HoverRule(EditingState& state, Engine& engine, const EditingServices& services,
               QPoint canvasPos) {
    int word = WordUnderPointer(engine, canvasPos);
    // Over an empty spot the last word found stays active and keeps its highlight.
    if (word == kNoWord) return;
    // `host` needs no test here: WordUnderPointer names a word only after OverCanvas has found a
    // host.
    engine.host->SetStatusText(FromUtf8(HoverText(*engine.doc, engine.doc->Words[word])));
    if (state.ActiveWord != kNoWord && services.removeHighlight)
        services.removeHighlight(state.ActiveWord);
    if (services.highlightWord) services.highlightWord(word);
    state.ActiveWord = word;
}

}  // namespace

void CanvasMouseMove(EditingState& state, Engine& engine, const EditingServices& services,
                     QPoint canvasPos, bool leftHeld) {
    TRACE_ENTRY();
    if (!leftHeld) {
        // A movement without the button means the release happened, even one
        // the window never received.
        state.dragging = false;
        HoverRule(state, engine, services, canvasPos);
        return;
    }
    if (DragStep(state, *engine.doc, canvasPos) && services.drawCloud) services.drawCloud();
}

void CanvasMousePress(EditingState& state, Engine& engine, QPoint canvasPos) {
    TRACE_ENTRY();
    StartDrag(state, *engine.doc, canvasPos);
}

void CanvasMouseRelease(EditingState& state) {
    TRACE_ENTRY();
    state.dragging = false;
}

bool CanvasContextMenu(EditingState& state, Engine& engine, const EditingServices& services,
                       QPoint canvasPos) {
    TRACE_ENTRY();
    if (!OverCanvas(engine, canvasPos)) return false;
    int word = WordUnderPoint(engine, canvasPos);
    if (word == kNoWord) return true;
    // Set before the menu is shown, since a command chosen there acts on ContextWord.
    state.ContextWord = word;
    if (services.showWordMenu && services.screenFromCanvas)
        services.showWordMenu(services.screenFromCanvas(canvasPos));
    return true;
}

void CanvasDoubleClick(EditingState& state, Engine& engine, const EditingServices& services,
                       QPoint canvasPos) {
    TRACE_ENTRY();
    int word = WordUnderPointer(engine, canvasPos);
    if (word == kNoWord) return;
    state.ContextWord = word;
    OpenWordTarget(engine, services, word);
}
