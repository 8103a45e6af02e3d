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

constexpr int kSeparatorId = 600;

struct TextBoxMenuItem {
    const char* label;  // nullptr: a separator
    int id;
};

const TextBoxMenuItem kTextBoxMenu[] = {
    {"Cut", 700},
    {"Copy", 701},
    {"Paste", 702},
    {"Delete", 703},
    {nullptr, kSeparatorId},
    {"Clear All", 707},
    {nullptr, kSeparatorId},
    {"Replace All With Default Words", 602},
    {"Replace All From Clipboard", 704},
    {"Get Word List From File ...", 705},
    {nullptr, kSeparatorId},
    {"Save Words", 648},
    {"Restore Words", 649},
};

using TextBoxRun = void (*)(Engine& engine, QPlainTextEdit* box, QWidget* owner);
struct TextBoxAction {
    int id;
    TextBoxRun run;
};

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
    TextBoxWatcher(QPlainTextEdit* box, QMenu* menu, std::function<void(int, int)> trigger)
        : QObject(box), box_(box), menu_(menu), trigger_(std::move(trigger)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ContextMenu:
                OpenMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            case QEvent::FocusIn:
                if (watched == box_ && ComesFromElsewhere(static_cast<QFocusEvent*>(event)))
                    trigger_(501, kTextBoxFocusCode);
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
        QAction* chosen = menu_->exec(at);
        if (chosen && chosen->data().toInt() != kSeparatorId) trigger_(chosen->data().toInt(), 0);
    }

    bool ClipboardKey(QKeyEvent* key) {
        struct Key {
            QKeySequence::StandardKey sequence;
            void (*operation)(QPlainTextEdit*);
        };
        static const Key keys[] = {{QKeySequence::Cut, CutSelection},
                                   {QKeySequence::Copy, CopySelection},
                                   {QKeySequence::Paste, PasteClipboard}};
        for (const Key& k : keys) {
            if (!key->matches(k.sequence)) continue;
            k.operation(box_);
            return true;
        }
        return false;
    }

    QPlainTextEdit* box_;
    QMenu* menu_;
    std::function<void(int, int)> trigger_;
};

const TextBoxAction kTextBoxActions[] = {
    {700, [](Engine&, QPlainTextEdit* box, QWidget*) { CutSelection(box); }},
    {701, [](Engine&, QPlainTextEdit* box, QWidget*) { CopySelection(box); }},
    {702, [](Engine&, QPlainTextEdit* box, QWidget*) { PasteClipboard(box); }},
    {703, [](Engine&, QPlainTextEdit* box, QWidget*) { DeleteSelection(box); }},
    {707, [](Engine&, QPlainTextEdit* box, QWidget*) { SetTextBoxText(box, u""); }},
    {602, [](Engine&, QPlainTextEdit* box, QWidget*) { SetTextBoxText(box, HintText()); }},
    {704, [](Engine&, QPlainTextEdit* box,
             QWidget*) { SetTextBoxText(box, QGuiApplication::clipboard()->text()); }},
    {705, [](Engine& e, QPlainTextEdit* box, QWidget* owner) { ImportTextFile(e, box, owner); }},
    {648, [](Engine&, QPlainTextEdit* box, QWidget*) { SaveWords(box); }},
    {649, [](Engine& e, QPlainTextEdit* box, QWidget*) { RestoreWords(e, box); }},
};

}  // namespace

QMenu* BuildTextBoxMenu(QWidget* owner) {
    TRACE_ENTRY();
    auto* menu = new QMenu(owner);
    for (const TextBoxMenuItem& item : kTextBoxMenu) {
        QAction* action = item.label ? menu->addAction(item.label) : menu->addSeparator();
        action->setData(item.id);
    }
    return menu;
}

void InstallTextBoxHandling(QPlainTextEdit* box, QMenu* menu,
                            std::function<void(int id, int code)> trigger) {
    TRACE_ENTRY();
    auto* watcher = new TextBoxWatcher(box, menu, std::move(trigger));
    box->installEventFilter(watcher);
    box->viewport()->installEventFilter(watcher);
}

QString WordsFilePath() {
    TRACE_ENTRY();
    return ProgramFolderPath() + "temp/words.txt";
}

void SaveWords(QPlainTextEdit* box) {
    TRACE_ENTRY();
    const std::string bytes = Utf8ToTextFile(TextBoxBytes(box) + "\r\n");
    EnsureWorkFolders();
    QSaveFile file(WordsFilePath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.commit();
}

void RestoreWords(Engine& engine, QPlainTextEdit* box) {
    TRACE_ENTRY();
    const QString path = WordsFilePath();
    if (!QFileInfo::exists(path)) return BeepOnce(engine);
    ImportFileIntoTextBox(box, path);
}

bool RunTextBoxCommand(Engine& engine, QPlainTextEdit* box, QWidget* owner, int id, int code) {
    TRACE_ENTRY();
    if (id == 501) {
        if (code == kTextBoxFocusCode) PlaceCaretAtStart(box);
        return true;
    }
    for (const TextBoxAction& action : kTextBoxActions) {
        if (action.id != id) continue;
        action.run(engine, box, owner);
        return true;
    }
    return false;
}
