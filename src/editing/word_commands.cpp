/*
 * Runs the word commands by number and builds the context menu that offers them. RunWordCommand
 * looks an id up in small tables: moves act on the active word, while rotations and the other
 * single-word commands act on the context word. A command that needs input asks through the
 * service callbacks, passes the reply to an editing function and lets Apply turn the result into a
 * redraw or a beep. Most callbacks are tested before use, so a command still runs where one is not
 * set.
 */
#include "editing/word_commands.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QWidget>

#include "document/document_text.h"
#include "editing/word_edit.h"
#include "editing/word_target.h"
#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace {

// Marks a separator row in the menu table, so no command may use this id.
constexpr int kSeparator = 600;

// The rows appear in the menu in this order. Undo and Redo have ids that RunWordCommand does not
// handle; it returns false for them, which leaves them to the caller.
constexpr WordMenuItem kWordMenu[] = {
    {800, "Information"},       {kSeparator, ""},          {802, "Set Target"},
    {803, "Open Target"},       {kSeparator, ""},          {804, "Clear Target"},
    {805, "Clear All Targets"}, {kSeparator, ""},          {806, "Remove From Cloud"},
    {kSeparator, ""},           {661, "Move Up"},          {662, "Move Down"},
    {659, "Move Left"},         {660, "Move Right"},       {kSeparator, ""},
    {667, "Change Color"},      {670, "Change Font Size"}, {kSeparator, ""},
    {669, "Rename Word"},       {668, "Add Similar Word"}, {kSeparator, ""},
    {807, "Remove Rotation"},   {808, "Set Rotate CCW"},   {809, "Set Rotate CW"},
    {kSeparator, ""},           {900, "Undo"},             {901, "Redo"},
};

struct Move {
    int id;
    int dx;
    int dy;
};
// Offsets in canvas pixels, negative meaning left or up. The one-pixel moves have no row in the
// word menu and are reached by id alone.
constexpr Move kMoves[] = {
    {659, -100, 0}, {660, 100, 0}, {661, 0, -100}, {662, 0, 100},
    {663, -1, 0},   {664, 1, 0},   {665, 0, -1},   {666, 0, 1},
};

struct Rotation {
    int id;
    int32_t code;
};
constexpr Rotation kRotations[] = {{807, 0}, {808, kRotationUp}, {809, kRotationDown}};

void Beep(Engine& engine) {
    if (engine.host) engine.host->Beep();
}

// Results other than Changed and Refused have no effect here: no redraw and no beep.
void Apply(Engine& engine, const EditingServices& services, EditResult result) {
    if (result == EditResult::Changed && services.drawCloud) services.drawCloud();
    if (result == EditResult::Refused) Beep(engine);
}

// An empty string stands both for a missing input box and for an empty reply, so callers cannot
// tell the two apart.
std::string Ask(const EditingServices& services, const TextRequest& request) {
    if (!services.askText) return {};
    return ToUtf8(services.askText(request));
}

QString Decoded(const std::string& text) {
    return FromUtf8(text);
}

void ChangeFontSizeCommand(Engine& engine, const EditingServices& services, int word) {
    std::string reply = Ask(services, {"Enter new font size.",
                                       "Change Font Size",
                                       Decoded(NumberText(engine.doc->Words[word].FontSize)),
                                       {}});
    Apply(engine, services, ChangeFontSize(*engine.doc, word, reply, services.measure));
}

void RenameWordCommand(Engine& engine, const EditingServices& services, int word) {
    std::string reply = Ask(services, {"Enter new text.",
                                       "Change Text",
                                       FieldString(*engine.doc, engine.doc->Words[word].Text),
                                       {}});
    Apply(engine, services, RenameWord(*engine.doc, word, reply, services.measure));
}

void SetTargetCommand(Engine& engine, const EditingServices& services, int word) {
    std::string reply = Ask(services, {"Enter word target.",
                                       "Set Word Target",
                                       FieldString(*engine.doc, engine.doc->Words[word].Target),
                                       {}});
    Apply(engine, services, SetTarget(*engine.doc, word, reply));
}

void ChangeColorCommand(Engine& engine, const EditingServices& services, int word) {
    int32_t old = engine.doc->Words[word].ManualColor;
    // Without a picker the old color goes on to ChangeWordColor as if it had been picked.
    int32_t picked = services.pickColor ? services.pickColor(old) : old;
    Apply(engine, services, ChangeWordColor(*engine.doc, word, picked));
}

// The input box opens 100 pixels left of and 200 above the pointer, or at its
// usual place when that would leave the screen's origin.
std::optional<QPoint> AddWordPromptPlace(const EditingServices& services) {
    // With the pointer at (400, 500) the box opens at (300, 300). At (150, 180) the result would
    // be (50, -20), so the usual place is used.
    if (!services.pointerPos) return std::nullopt;
    QPoint place = services.pointerPos() - QPoint(100, 200);
    if (place.x() < 0 || place.y() < 0) return std::nullopt;
    return place;
}

void AddSimilarWordCommand(Engine& engine, const EditingServices& services, int word) {
    // Tested before the prompt, so the user is not asked for a word that cannot be added.
    if (!CanAddSimilarWord(*engine.doc, word)) return Beep(engine);
    std::string reply =
        Ask(services, {"Enter new word.", "New Word", "New", AddWordPromptPlace(services)});
    if (reply.empty()) return;
    // The box waits in its own loop, so the cloud may have changed meanwhile.
    if (!CanAddSimilarWord(*engine.doc, word)) return Beep(engine);
    int added = AddSimilarWord(*engine.doc, word, reply, services.measure);
    // Refers to the new record itself, so its position is read after AddSimilarWord has filled it
    // in. The pointer then goes 5 pixels right of and below the corner of its box.
    const WordEntry& copy = engine.doc->Words[added];
    if (services.movePointer && services.screenFromCanvas)
        services.movePointer(services.screenFromCanvas(QPoint(copy.Left + 5, copy.Top + 5)));
    if (services.drawCloud) services.drawCloud();
}

// Returns whether the id is a move, not whether the word moved; a refused move beeps and still
// returns true.
bool RunMove(EditingState& state, Engine& engine, const EditingServices& services, int id) {
    for (const Move& move : kMoves) {
        if (move.id != id) continue;
        Apply(engine, services, MoveActiveWord(engine, state, move.dx, move.dy));
        return true;
    }
    return false;
}

bool RunRotation(Engine& engine, const EditingServices& services, int word, int id) {
    for (const Rotation& rotation : kRotations) {
        if (rotation.id != id) continue;
        if (IsCloudWord(*engine.doc, word)) {
            // SetWordRotation's outcome is not looked at, so Changed is passed on to force the
            // redraw.
            SetWordRotation(*engine.doc, word, rotation.code, services.measure);
            Apply(engine, services, EditResult::Changed);
        }
        return true;
    }
    return false;
}

using WordCommand = void (*)(Engine&, const EditingServices&, int word);

struct WordCommandRow {
    int id;
    WordCommand run;
};

// RunWordCommand calls a row only after IsCloudWord has accepted the word, so these functions may
// index `Words` with it directly. They are plain function pointers, so a lambda added here cannot
// capture anything.
const WordCommandRow kWordCommands[] = {
    {800, [](Engine& e, const EditingServices&, int w) { ShowWordInformation(e, w); }},
    {802, SetTargetCommand},
    {803, OpenWordTarget},
    {804, [](Engine& e, const EditingServices& s, int w) { Apply(e, s, ClearTarget(*e.doc, w)); }},
    {806,
     [](Engine& e, const EditingServices& s, int w) { Apply(e, s, RemoveFromCloud(*e.doc, w)); }},
    {667, ChangeColorCommand},
    {670, ChangeFontSizeCommand},
    {669, RenameWordCommand},
    {668, AddSimilarWordCommand},
};

}  // namespace

// Sets only the callbacks that need the desktop, the canvas or the menu; the rest stay empty for
// the caller to fill. The canvas and the menu are held as bare pointers and must outlive the
// result.
EditingServices CanvasServices(QWidget* canvas, QPoint origin, QMenu* wordMenu) {
    TRACE_ENTRY();
    EditingServices services;
    services.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    services.pointerPos = [] { return QCursor::pos(); };
    services.movePointer = [](QPoint screen) { QCursor::setPos(screen); };
    services.screenFromCanvas = [canvas, origin](QPoint p) {
        // The origin is added before mapping: with an origin of (10, 20), canvas pixel (5, 5) is
        // widget point (15, 25).
        return canvas->mapToGlobal(p + origin);
    };
    // QMenu::exec blocks until the menu closes, so the context word has to be set before this is
    // called.
    services.showWordMenu = [wordMenu](QPoint screen) { wordMenu->exec(screen); };
    return services;
}

// The result says whether the id is known here, not whether anything changed: a known command on
// an index that is no cloud word does nothing and still returns true.
bool RunWordCommand(EditingState& state, Engine& engine, const EditingServices& services, int id) {
    TRACE_ENTRY();
    if (RunMove(state, engine, services, id)) return true;
    // The word is taken now: a prompt waits in its own loop, where another
    // right-click may name a different word.
    const int word = state.ContextWord;
    if (RunRotation(engine, services, word, id)) return true;
    // Handled apart from the table because it acts on the whole document and must work without a
    // valid context word. It does not redraw the cloud.
    if (id == 805) {
        ClearAllTargets(*engine.doc);
        return true;
    }
    for (const WordCommandRow& row : kWordCommands) {
        if (row.id != id) continue;
        if (IsCloudWord(*engine.doc, word)) row.run(engine, services, word);
        return true;
    }
    return false;
}

void OpenWordTarget(Engine& engine, const EditingServices& services, int word) {
    TRACE_ENTRY();
    if (!IsCloudWord(*engine.doc, word)) return;
    std::optional<QUrl> address =
        TargetAddress(FromUtf8(TargetToOpen(*engine.doc, engine.doc->Words[word])));
    // Each condition guards the next, so the service is called only with a usable address. A
    // missing address, a missing service and a failed open all end in the same beep.
    bool opened = address && services.openUrl && services.openUrl(*address);
    if (!opened) Beep(engine);
}

void ShowWordInformation(Engine& engine, int word) {
    TRACE_ENTRY();
    if (!IsCloudWord(*engine.doc, word) || !engine.host) return;
    engine.host->ShowMessage(FromUtf8(WordInformationText(*engine.doc, engine.doc->Words[word])),
                             QStringLiteral("Word Information"), MessageIcon::Information);
}

// The span points at a table with static storage, so it stays valid for the whole run.
std::span<const WordMenuItem> WordMenuItems() {
    TRACE_ENTRY();
    return kWordMenu;
}

// The menu belongs to `parent`, which deletes it. Each action keeps its own copy of `trigger`, and
// its connection ends with the menu.
QMenu* BuildWordContextMenu(QWidget* parent, std::function<void(int id, int code)> trigger) {
    TRACE_ENTRY();
    auto* menu = new QMenu(parent);
    for (const WordMenuItem& item : kWordMenu) {
        if (item.id == kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.label));
        // Also stored on the action, so code that holds only the action can find its command id.
        action->setData(item.id);
        QObject::connect(action, &QAction::triggered, menu,
                         [trigger, id = item.id] { trigger(id, 0); });
    }
    return menu;
}
