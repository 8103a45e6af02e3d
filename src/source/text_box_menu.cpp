/*
 * Runs the text box's commands from one table that the menu, the key filter and RunTextBoxCommand
 * all walk. An event filter on the box turns a chosen menu item or a gained focus into an id and a
 * code for the trigger callback, and the caller's router is expected to bring these back to
 * RunTextBoxCommand. The clipboard keys skip that round trip and call the table's onBox function
 * directly. A new command therefore needs only a new row, as long as the row has a function to
 * call.
 */
#include "source/text_box_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>

#include "document/cloud_file.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine.h"
#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "source/import_text.h"
#include "source/text_box.h"

namespace {

// The host gets the beep when the engine has one, so a host of another kind can catch it; without
// a host the application beeps.
void BeepOnce(Engine& engine) {
    if (engine.host)
        engine.host->Beep();
    else
        QApplication::beep();
}

// Watches the box and its viewport: context-menu requests, the focus, and the
// clipboard keys.
class TextBoxWatcher : public QObject {
  public:
    // The box is the QObject parent, so the watcher dies with the box. The menu is only pointed to
    // and has to live as long as the box can receive events.
    TextBoxWatcher(QPlainTextEdit* box, QMenu* menu, std::function<void(int, int)> trigger)
        : QObject(box), box_(box), menu_(menu), trigger_(std::move(trigger)) {}

  protected:
    // Returning true ends the event here; returning false lets the box handle it as usual, which
    // FocusIn needs for the box to show its caret.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ContextMenu:
                OpenMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            case QEvent::FocusIn:
                // The filter also sits on the viewport, so the test for the box keeps viewport
                // events from being reported as focus moves.
                if (watched == box_ && ComesFromElsewhere(static_cast<QFocusEvent*>(event)))
                    trigger_(kCtlTextBox, kTextBoxFocusCode);
                return false;
            case QEvent::KeyPress:
                return watched == box_ && ClipboardKey(static_cast<QKeyEvent*>(event));
            default:
                return false;
        }
    }

  private:
    // The focus coming back from a popup menu or with the reactivated window
    // is no move into the box: the caret and the selection stay.
    static bool ComesFromElsewhere(const QFocusEvent* focus) {
        return focus->reason() != Qt::PopupFocusReason &&
               focus->reason() != Qt::ActiveWindowFocusReason;
    }

    void OpenMenu(const QPoint& at) {
        if (!menu_) return;
        // exec() waits until the menu closes and gives null when it is dismissed without a choice.
        QAction* chosen = menu_->exec(at);
        if (chosen && chosen->data().toInt() != kTextBoxSeparator)
            trigger_(chosen->data().toInt(), 0);
    }

    bool ClipboardKey(QKeyEvent* key) {
        for (const TextBoxCommand& command : TextBoxCommands()) {
            // The first matching row wins. Rows with UnknownKey are passed over, and a row with a
            // key must have onBox set, since it is called without a check.
            if (command.key == QKeySequence::UnknownKey || !key->matches(command.key)) continue;
            command.onBox(box_);
            // The key is used up, so the box does not cut, copy or paste a second time.
            return true;
        }
        return false;
    }

    QPlainTextEdit* box_;
    QMenu* menu_;
    std::function<void(int, int)> trigger_;
};

// The commands in menu order. The clipboard keys are the box's own keys for
// cut, copy and paste; every other key stays the box's.
const TextBoxCommand kTextBoxCommands[] = {
    {700, "Cut", QKeySequence::Cut, CutSelection, nullptr},
    {701, "Copy", QKeySequence::Copy, CopySelection, nullptr},
    {702, "Paste", QKeySequence::Paste, PasteClipboard, nullptr},
    {703, "Delete", QKeySequence::UnknownKey, DeleteSelection, nullptr},
    {kTextBoxSeparator, nullptr, QKeySequence::UnknownKey, nullptr, nullptr},
    {707, "Clear All", QKeySequence::UnknownKey,
     [](QPlainTextEdit* box) { SetTextBoxText(box, u""); }, nullptr, true},
    {kTextBoxSeparator, nullptr, QKeySequence::UnknownKey, nullptr, nullptr},
    {602, "Replace All With Default Words", QKeySequence::UnknownKey,
     [](QPlainTextEdit* box) { SetTextBoxText(box, HintText()); }, nullptr, true},
    {704, "Replace All From Clipboard", QKeySequence::UnknownKey,
     [](QPlainTextEdit* box) { SetTextBoxText(box, QGuiApplication::clipboard()->text()); },
     nullptr, true},
    {705, "Get Word List From File ...", QKeySequence::UnknownKey, nullptr, ImportTextFile, true},
    {kTextBoxSeparator, nullptr, QKeySequence::UnknownKey, nullptr, nullptr},
    {648, "Save Words", QKeySequence::UnknownKey, SaveWords, nullptr},
    {649, "Restore Words", QKeySequence::UnknownKey, nullptr,
     [](Engine& engine, QPlainTextEdit* box, const FileDialogOwner&) { RestoreWords(engine, box); },
     true},
};

}  // namespace

std::span<const TextBoxCommand> TextBoxCommands() {
    return kTextBoxCommands;
}

QMenu* BuildTextBoxMenu(QWidget* owner) {
    TRACE_ENTRY();
    auto* menu = new QMenu(owner);
    for (const TextBoxCommand& command : TextBoxCommands()) {
        // A null label makes a separator, which still gets its id as data, so OpenMenu can tell it
        // from a command.
        QAction* action = command.label ? menu->addAction(command.label) : menu->addSeparator();
        action->setData(command.id);
    }
    return menu;
}

void InstallTextBoxHandling(QPlainTextEdit* box, QMenu* menu,
                            std::function<void(int id, int code)> trigger) {
    TRACE_ENTRY();
    auto* watcher = new TextBoxWatcher(box, menu, std::move(trigger));
    // Keys and focus arrive at the box, mouse requests for a menu at its viewport, so both need
    // the filter.
    box->installEventFilter(watcher);
    box->viewport()->installEventFilter(watcher);
}

QString WordsFilePath() {
    TRACE_ENTRY();
    // The parts are joined without a slash, so ProgramFolderPath() has to end in one.
    return ProgramFolderPath() + "temp/words.txt";
}

void SaveWords(QPlainTextEdit* box) {
    TRACE_ENTRY();
    const std::string bytes = Utf8ToTextFile(TextBoxBytes(box) + "\r\n");
    // QSaveFile creates its temporary file beside the target and makes no missing folders, so this
    // comes before the open.
    EnsureWorkFolders();
    QSaveFile file(WordsFilePath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Only commit() puts the new file in place of the old one; after a failed write it leaves the
    // old file as it was.
    file.commit();
}

void RestoreWords(Engine& engine, QPlainTextEdit* box) {
    TRACE_ENTRY();
    const QString path = WordsFilePath();
    if (!QFileInfo::exists(path)) return BeepOnce(engine);
    ImportFileIntoTextBox(box, path);
}

bool RunTextBoxCommand(Engine& engine, QPlainTextEdit* box, const FileDialogOwner& owner, int id,
                       int code) {
    TRACE_ENTRY();
    if (id == kCtlTextBox) {
        // Any other code of 501 does nothing but still counts as handled.
        if (code == kTextBoxFocusCode) PlaceCaretAtStart(box);
        return true;
    }
    for (const TextBoxCommand& command : TextBoxCommands()) {
        // Separator rows have neither function, so id 600 must not reach the calls below; it ends
        // in false.
        if (command.id != id || id == kTextBoxSeparator) continue;
        if (command.onBox)
            command.onBox(box);
        else
            command.run(engine, box, owner);
        return true;
    }
    return false;
}
