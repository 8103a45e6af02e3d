#pragma once
// The main window: the one top-level window of the program. It owns the
// Engine (the document, the installation settings and the run-time state),
// holds the controls, hands commands to DispatchCommand, the mouse over the
// canvas to the canvas interaction and size changes to LayoutMainWindow.
//
// Controls, by id: text box 501 at (10, 50); canvas 502 (sunken edge, its
// inner size is CloudBitmap's); status bar 503 at the bottom; toolbar 504 at
// the top (menus.toolbar); colour boxes 505 and 506 and the gradient strip 508
// at the left edge (menus.legend).

#include <QPlainTextEdit>
#include <QStatusBar>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editing_state.h"
#include "editing/word_commands.h"
#include "pipeline/engine.h"
#include "platform/widgets/canvas_view.h"
#include "platform/widgets/step_window.h"
#include "shell/command_table.h"
#include "shell/menus.h"
#include "shell/settings_file.h"

class QLabel;
class QTimer;

class MainWindow : public QWidget, public EngineHost, public SettingsWindow {
  public:
    MainWindow();
    ~MainWindow() override;

    Engine engine;
    MenuState menus;
    EditingState editing;
    EditingServices editingServices;
    QMenu* wordMenu = nullptr;

    QPlainTextEdit* textBox = nullptr;  // 501
    CanvasView* canvas = nullptr;       // 502
    QStatusBar* statusBar = nullptr;    // 503
    QLabel* statusText = nullptr;

    // The colour picker over this window with the installation's custom
    // colours; tests replace it to play the user.
    std::function<int32_t(int32_t color)> pickColor;

    // The start-up sequence has run / the window has been laid out once after
    // it / the close sequence has run.
    bool startedUp = false;
    bool shownOnce = false;
    bool closed = false;
    // The start-up sequence made the cloud from the text box.
    bool createdAtStartUp = false;

    // Sends a command to DispatchCommand; handed to every menu, button and key.
    CommandTrigger Trigger();

    // A point of the window's client area in canvas pixels.
    QPoint CanvasPoint(QPoint clientPos) const;

    // The text box's text as 8-bit code-page text with CR LF between lines,
    // and the text box filled from such text (CR LF, LF and CR all break lines).
    std::string SourceBytes() override;
    void SetSourceBytes(std::string_view bytes);

    // EngineHost
    QSize CanvasSize() override;
    QString SourceText() override;
    void SetStatusText(const QString& text) override;
    void ShowMessage(const QString& text, const QString& title, MessageIcon icon) override;
    void Beep() override;
    void SetWaitPointer(bool on) override;
    void Pause(int milliseconds) override;
    void BeginStep(const QString& label) override;
    void EndStep() override;
    bool KeepGoing(int64_t done, int64_t total) override;
    bool RunAside(const std::function<void(StepProgress& progress)>& work) override;
    void CanvasChanged(const QRect& area) override;

    // SettingsWindow
    void MoveOuterFrame(int32_t left, int32_t top) override;
    void ResizeOuterFrame(int32_t width, int32_t height) override;
    std::optional<WindowFrame> RestoredFrame() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The step under way (Create), with its progress window.
    std::unique_ptr<StepWindow> step_;
    int stepDepth_ = 0;
    // The engine's messages of the start-up (a skip list, a picture that
    // could not be loaded, a session set aside) wait until the window stands
    // on the screen with its final size, so that each is shown once, over
    // the window, for the cloud the user sees.
    struct HeldMessage {
        QString text;
        QString title;
        MessageIcon icon;
    };
    void HoldMessage(HeldMessage message);
    void ShowHeldMessages();
    std::vector<HeldMessage> heldMessages_;
    QTimer* settleTimer_ = nullptr;
    bool remakeStartCloud_ = false;
    bool remakingStartCloud_ = false;

    void ApplyPendingOuterSize();
    // The outer size asked for before the window manager's frame was known.
    std::optional<QSize> pendingOuterSize_;
    // The frame the settings file asked for, and where it was put on the screens.
    QRect storedFrame_;
    QRect placedFrame_;
};

// Places the controls for the current client size. `adjustHeight` 1 (the
// hide-text command) also shrinks the client height by 110 when the text box
// goes and grows it by 110 when it comes back.
void LayoutMainWindow(MainWindow& window, int adjustHeight);

// Sets the caption from the show-name flag and the current cloud file name.
void UpdateCaption(MainWindow& window);
