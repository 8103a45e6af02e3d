#pragma once
// The word commands (ids 659 to 670 and 800 to 809) and the word context menu.
// The shell hands every such id to RunWordCommand; what the commands need from
// the window (prompts, colour picker, pointer, drawing) arrives through
// EditingServices, which the shell fills once and tests replace.

#include <QPoint>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <span>

#include "document/measure.h"
#include "editing/editing_state.h"
#include "pipeline/engine.h"

class QMenu;
class QWidget;

// The ids of the word commands: the moves, nudges, colour, size, rename and
// similar word (659 to 670), and the rest of the word menu (800 to 809).
constexpr int kFirstWordCommand = 659;
constexpr int kLastWordCommand = 670;
constexpr int kFirstWordMenuCommand = 800;
constexpr int kLastWordMenuCommand = 809;

// One prompt of the input box. With `topLeft` the box opens with its top-left
// corner at that screen point; without it, centred over the main window.
struct TextRequest {
    QString prompt;
    QString title;
    QString initial;
    std::optional<QPoint> topLeft;
};

struct EditingServices {
    // The font cache's measurer (fixed sizes in tests).
    MeasureText measure;
    // Draws the whole cloud onto the canvas; also ends any highlight.
    std::function<void()> drawCloud;
    // Underlines word i on the canvas, keeping the area under its box.
    std::function<void(int word)> highlightWord;
    // Puts the kept area back at word i's top-left, removing its underline.
    std::function<void(int word)> removeHighlight;
    // The input box: the field's text on OK, the empty text on Cancel.
    std::function<QString(const TextRequest&)> askText;
    // The colour picker: the chosen colour, or the argument when cancelled.
    std::function<int32_t(int32_t color)> pickColor;
    // Hands an address to the desktop; false when it could not.
    std::function<bool(const QUrl&)> openUrl;
    // Opens the word context menu with its top-left corner at a screen point.
    std::function<void(QPoint screen)> showWordMenu;
    // The pointer on the screen, and the canvas's mapping onto the screen.
    std::function<QPoint()> pointerPos;
    std::function<void(QPoint screen)> movePointer;
    std::function<QPoint(QPoint canvas)> screenFromCanvas;
};

// Fills the pointer, mapping, menu and desktop services for a canvas widget
// and its word menu (QCursor, QWidget::mapToGlobal, QMenu::exec,
// QDesktopServices::openUrl). `origin` is where canvas pixel (0, 0) lies in
// the widget's own coordinates. The caller adds the rest.
EditingServices CanvasServices(QWidget* canvas, QPoint origin, QMenu* wordMenu);

// Runs word command `id` and returns true, or returns false when `id` is not
// a word command. Commands act on ContextWord (the moves on ActiveWord) and
// only while it names a word of the current cloud.
bool RunWordCommand(EditingState& state, Engine& engine, const EditingServices& services, int id);

// Open Target for `word` (also the double-click): beeps when the target names
// nothing the desktop may open.
void OpenWordTarget(Engine& engine, const EditingServices& services, int word);
// The information box of `word`.
void ShowWordInformation(Engine& engine, int word);

struct WordMenuItem {
    int id;  // 600 is a separator
    const char* label;
};
// The word context menu, top to bottom.
std::span<const WordMenuItem> WordMenuItems();
// Builds the word context menu; choosing an item calls `trigger(id, 0)`.
QMenu* BuildWordContextMenu(QWidget* parent, std::function<void(int id, int code)> trigger);
