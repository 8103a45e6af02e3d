#pragma once
// What the command handlers reach: the engine and the parts of the main
// window that commands read or change. The main window owns the one context
// and keeps it private; every command family captures it when it registers
// its handlers (shell/dispatch.h), so no handler sees the window itself.

#include <QPlainTextEdit>
#include <QStatusBar>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/dialog_box.h"
#include "dialogs/export_dialog.h"
#include "editing/editing_state.h"
#include "editing/undo_history.h"
#include "editing/word_commands.h"
#include "pipeline/engine.h"
#include "platform/widgets/canvas_view.h"
#include "platform/widgets/file_dialogs.h"
#include "shell/centred_boxes.h"
#include "shell/menus.h"
#include "shell/settings_file.h"
#include "shell/trace_console.h"

class QLabel;
class QMenu;

struct CommandContext {
    Engine engine;
    MenuState menus;
    EditingState editing;
    EditingServices editingServices;
    QMenu* wordMenu = nullptr;
    // The undo history of the cloud (shell/undo_commands.h); made at start-up.
    std::unique_ptr<UndoHistory> history;

    QWidget* window = nullptr;          // the main window: owner of dialogs and popups
    QPlainTextEdit* textBox = nullptr;  // 501
    CanvasView* canvas = nullptr;       // 502
    QStatusBar* statusBar = nullptr;    // 503
    QLabel* statusText = nullptr;

    // Sends a command through the window's router; handed to every menu,
    // button and key.
    CommandTrigger trigger;
    // The colour picker over the window with the installation's custom
    // colours; tests replace it to play the user.
    std::function<int32_t(int32_t color)> pickColor;
    // The window's own message and input boxes, centred over it; tests set
    // their responder to play the user of this window only.
    CentredBoxes boxes;
    // The same boxes as the dialogs reach them.
    DialogBoxHandler dialogBox;
    // The window's file dialogs; tests set their responder.
    FileDialogOwner fileDialogs;
    // The window's export options dialog; tests set its responder.
    ExportOptionsOwner exportOptions;
    // The console of the window's trace (engine.trace).
    TraceConsole traceConsole;
    // The main window's outer frame: placed where the settings file says at
    // start-up, and read back for it at close.
    std::function<void(const WindowFrame& frame)> placeFrame;
    std::function<std::optional<WindowFrame>()> keptFrame;

    // The window's beeps since it opened; tests read it to see that a command refused.
    int64_t beeps = 0;

    // The start found the program folder unwritable and said so; the close
    // does not say it again as a failed session save.
    bool programFolderUnwritable = false;
};
