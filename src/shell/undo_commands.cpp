/*
 * Ties the undo history to the window: commands get step names here, and the buttons, the word
 * menu and the changed mark follow the stack. InstallUndoHistory must come before
 * StartUndoHistory, which does nothing without a history. RunAsUndoStep asks the predicates here
 * how to record a command, then calls UpdateUndoState, as UndoOrRedo does. The setting
 * CloudModified carries the changed mark from KeepUnsavedMark at the close to StartUndoHistory.
 */
#include "shell/undo_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <algorithm>

#include "editing/word_commands.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "shell/centred_boxes.h"
#include "shell/cloud_actions.h"
#include "shell/command_router.h"
#include "shell/command_table.h"
#include "shell/menus.h"
#include "shell/window_layout.h"
#include "source/text_box.h"
#include "source/text_box_menu.h"

namespace {

// "Min Font Size (8) ..." and "Save Cloud As ..." name the steps "Min Font Size"
// and "Save Cloud As".
QString StepNameOfLabel(QString label) {
    label = label.section(u'\t', 0, 0);
    if (label.endsWith(QStringLiteral("..."))) label.chop(3);
    label = label.trimmed();
    // For "Min Font Size (8) ..." the dots and the blank before them are gone by now, " (" is
    // found at 13, and the first 13 characters remain.
    const qsizetype open = label.indexOf(QStringLiteral(" ("));
    if (open > 0) label.truncate(open);
    return label.trimmed();
}

// The first match wins, so an id found in both the toolbar and a menu takes the toolbar's label.
// An id in no table gives the empty string, which UndoStepName turns into "Change".
QString TableLabel(int id) {
    if (const ToolbarButton* button = FindToolbarButton(id))
        return QString::fromLatin1(button->label);
    for (const PopupMenuTable& table : PopupMenuTables())
        for (const MenuItem& item : table.items)
            if (item.id == id && item.kind == ItemKind::Command)
                return QString::fromLatin1(item.label);
    for (const WordMenuItem& item : WordMenuItems())
        if (item.id == id) return QString::fromLatin1(item.label);
    for (const TextBoxCommand& command : TextBoxCommands())
        if (command.id == id && command.label) return QString::fromLatin1(command.label);
    return {};
}

// The word commands that move the word under the pointer read as moves.
bool IsMove(int id) {
    // Relies on consecutive nudge ids; another command's id placed between them would also be
    // named "Move Word".
    return id >= kCmdNudgeLeft && id <= kCmdNudgeDown;
}

void RefreshAfterUndo(CommandContext& context) {
    TRACE_ENTRY();
    UpdateCaption(context);
    RefreshFromSettings(context);
    DrawCloud(context.engine);
    const CloudSettings& s = context.engine.doc->Settings;
    const bool noWords = s.WordsInSource == 0 && s.CloudWordCount == 0;
    context.engine.host->SetStatusText(noWords ? QString() : CreateStatusText(s, 0));
}

void SetUndoAction(QAction* action, bool enabled, const QString& text) {
    if (!action) return;
    action->setEnabled(enabled);
    action->setToolTip(text);
    action->setStatusTip(text);
}

// The keys reach the text box's own undo while the box has the focus (the main
// window's key handling); the buttons and menu items always undo the cloud.
void UndoOrRedo(CommandContext& context, bool undo) {
    UndoHistory* history = context.history.get();
    if (!history) return;
    QUndoStack& stack = history->Stack();
    if (undo ? !stack.canUndo() : !stack.canRedo()) return;
    if (undo)
        stack.undo();
    else
        stack.redo();
    UpdateUndoState(context);
}

}  // namespace

// The toolbar's menus opened by the keyboard: the item chosen is the step.
bool RecordsUndoStep(int id) {
    // RunAsUndoStep runs the ids refused here without opening a step. An undo recorded as a step
    // would push onto the stack it is moving through, and a push drops the steps that could be
    // redone.
    return id != kCmdUndo && id != kCmdRedo && id != kCmdToolbarMenus;
}

QString UndoStepName(int id) {
    if (id == kStepDragWord || IsMove(id)) return QStringLiteral("Move Word");
    if (id == kStepOpenFile) return QStringLiteral("Open");
    if (id == kStepDropText) return QStringLiteral("Get Word List From File");
    if (id >= kCmdRecentCloudFirst && id <= kCmdRecentCloudLast) return QStringLiteral("Open");
    if (id >= kCmdFirstMask && id <= kCmdLastMask) return QStringLiteral("Select Mask");
    const QString name = StepNameOfLabel(TableLabel(id));
    return name.isEmpty() ? QStringLiteral("Change") : name;
}

bool StepKeepsText(int id) {
    if (id == kCmdOpen || id == kCmdNew || id == kStepOpenFile || id == kStepDropText) return true;
    if (id >= kCmdRecentCloudFirst && id <= kCmdRecentCloudLast) return true;
    for (const TextBoxCommand& command : TextBoxCommands())
        if (command.id == id) return command.replacesText;
    return false;
}

// New is absent although StepKeepsText lists it, so RunAsUndoStep neither clears the history nor
// marks the cloud saved after it.
bool ReplacesDocument(int id) {
    return id == kCmdOpen || id == kStepOpenFile ||
           (id >= kCmdRecentCloudFirst && id <= kCmdRecentCloudLast);
}

// The state holds plain pointers to the document and the file name, and the callbacks refer to the
// context. The context must therefore outlive the history, and the engine must keep the same
// document object while its contents change.
void InstallUndoHistory(CommandContext& context) {
    CloudState state;
    state.doc = context.engine.doc.get();
    state.cloudFileName = &context.engine.settings.CFNname;
    state.readText = [&context] { return TextBoxBytes(context.textBox); };
    state.writeText = [&context](const std::string& text) {
        SetTextBoxBytes(context.textBox, text);
    };
    context.history =
        std::make_unique<UndoHistory>(state, [&context] { RefreshAfterUndo(context); });
    // Set before any step is recorded, because a QUndoStack takes a limit only while it is empty.
    context.history->SetStepLimit(context.engine.settings.UndoSteps);
}

void RegisterUndoCommands(CommandRouter& router, CommandContext& context) {
    router.Register(kCmdUndo, [&context](int, int) { UndoOrRedo(context, true); });
    router.Register(kCmdRedo, [&context](int, int) { UndoOrRedo(context, false); });
}

void UpdateUndoState(CommandContext& context) {
    UndoHistory* history = context.history.get();
    if (!history) return;
    const QUndoStack& stack = history->Stack();
    const QString undoText = UndoActionText(stack, true);
    const QString redoText = UndoActionText(stack, false);
    const auto& buttons = context.menus.buttons;
    if (auto undo = buttons.find(kCmdUndo); undo != buttons.end())
        SetUndoAction(undo->second, stack.canUndo(), undoText);
    if (auto redo = buttons.find(kCmdRedo); redo != buttons.end())
        SetUndoAction(redo->second, stack.canRedo(), redoText);
    // Menu entries are recognised by the command id in their data, and show the step in their text
    // instead of a tooltip.
    if (context.wordMenu)
        for (QAction* action : context.wordMenu->actions()) {
            if (action->data().toInt() == kCmdUndo) {
                action->setEnabled(stack.canUndo());
                action->setText(undoText);
            } else if (action->data().toInt() == kCmdRedo) {
                action->setEnabled(stack.canRedo());
                action->setText(redoText);
            }
        }
    if (context.window) context.window->setWindowModified(history->Modified());
}

void StartUndoHistory(CommandContext& context) {
    UndoHistory* history = context.history.get();
    if (!history) return;
    // Drops steps recorded during the start, so that undo cannot go back past the state it left.
    history->Clear();
    if (context.engine.settings.CloudModified == 1) history->MarkUnsaved();
    UpdateUndoState(context);
}

// Has to run before the settings are stored; without a history the old value stays.
void KeepUnsavedMark(CommandContext& context) {
    if (context.history)
        context.engine.settings.CloudModified = context.history->Modified() ? 1 : 0;
}
