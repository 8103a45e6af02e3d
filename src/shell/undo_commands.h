#pragma once
// Undo and Redo in the main window: which commands become steps and under what
// names, the history's installation in the command context, the Undo and Redo
// commands (toolbar, word menu, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y; the text
// box's own undo while it has the focus) and the window-modified mark. The
// question before a changed cloud is replaced is the cloud file commands'
// (shell/cloud_commands.h).

#include <QString>

class CommandRouter;
struct CommandContext;

// Steps that are no command of a menu: a drag of a word on the canvas, a
// cloud file opened by a drop, and a text file dropped into the text box.
constexpr int kStepDragWord = -1;
constexpr int kStepOpenFile = -2;
constexpr int kStepDropText = -3;

// Makes the context's history, sized by the settings' UndoSteps; undo and
// redo bring the window up to date with the document they leave.
void InstallUndoHistory(CommandContext& context);
void RegisterUndoCommands(CommandRouter& router, CommandContext& context);

// Whether command `id` is recorded as a step (undo and redo themselves are not)
// and the name the step is shown by ("Create Cloud", "Min Font Size").
bool RecordsUndoStep(int id);
QString UndoStepName(int id);
// The command may replace the text box's text (Open, New, a dropped text
// file, the text box menu's imports, Clear All and Replace All), so its step
// keeps the text too.
bool StepKeepsText(int id);
// The command replaces the whole document by another (Open, a recent cloud):
// after it, the document is the one on disk, and when the one before it had
// no unsaved changes there is nothing to go back to.
bool ReplacesDocument(int id);

// Runs `command` as one undo step of command `id` (or kStepDragWord,
// kStepOpenFile), named by UndoStepName(id) when it changed something.
template <typename Command>
void RunAsUndoStep(CommandContext& context, int id, Command command);

// The title's changed mark and the Undo and Redo items follow the history.
void UpdateUndoState(CommandContext& context);

// The start-up: the history begins at the state the start left, marked changed
// when the session kept a cloud with unsaved changes.
void StartUndoHistory(CommandContext& context);
// The close: the settings keep whether the cloud had unsaved changes.
void KeepUnsavedMark(CommandContext& context);

// ---------------------------------------------------------------------------
#include "shell/command_context.h"

template <typename Command>
void RunAsUndoStep(CommandContext& context, int id, Command command) {
    UndoHistory* history = context.history.get();
    if (!history || !RecordsUndoStep(id)) {
        command();
        return;
    }
    const bool wasModified = history->Modified();
    const bool outermost = !history->Recording();
    history->BeginStep([id] { return UndoStepName(id); }, StepKeepsText(id));
    command();
    const bool pushed = history->EndStep();
    if (outermost && pushed && ReplacesDocument(id)) {
        if (!wasModified) history->Clear();
        history->MarkSaved();
    }
    UpdateUndoState(context);
}
