#pragma once
// The mouse on the cloud canvas. The main window calls one handler per mouse
// event, with the pointer in canvas coordinates (QWidget::mapFrom from its own
// client coordinates); points outside the canvas rectangle count as not over it.

#include <QPoint>

#include "editing/editing_state.h"
#include "editing/word_commands.h"
#include "pipeline/engine.h"

// Every pointer movement over the main window. Without the left button held it
// shows the read-out of the word under the pointer and underlines it; with the
// button held it drags the active word and draws the whole cloud.
void CanvasMouseMove(EditingState& state, Engine& engine, const EditingServices& services,
                     QPoint canvasPos, bool leftHeld);
// Left button press: remembers where the active word lies from the pointer.
void CanvasMousePress(EditingState& state, Engine& engine, QPoint canvasPos);
// Left button release: ends a drag.
void CanvasMouseRelease(EditingState& state);
// A context menu request, `canvasPos` being the pointer's current position
// (QCursor::pos() mapped, not the event's). Over a word it makes the word the
// context word and opens the word menu. Returns false when the pointer is not
// over the canvas (the window's default applies); over the canvas it returns
// true even when no word was hit, so that no other menu appears there.
bool CanvasContextMenu(EditingState& state, Engine& engine, const EditingServices& services,
                       QPoint canvasPos);
// Left double-click: over a word, makes it the context word and opens its target.
void CanvasDoubleClick(EditingState& state, Engine& engine, const EditingServices& services,
                       QPoint canvasPos);
