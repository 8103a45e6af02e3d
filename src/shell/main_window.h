#pragma once
// The main window: the one top-level window of the program. It owns the
// command context (the Engine and the window's parts) and the command router,
// and keeps both private: every button, menu item, key and control
// notification goes through the router, whose handlers reach the context;
// the mouse over the canvas goes to the canvas interaction and size changes
// to LayoutMainWindow (shell/window_layout.h). The window's trace is its
// engine's: its events (through TracedApplication), its commands and its
// start-up and close run with it as the thread's trace, and the window's own
// trace console shows it.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/engine.h"
#include "platform/widgets/step_window.h"
#include "platform/widgets/traced_application.h"
#include "shell/command_context.h"
#include "shell/command_router.h"
#include "shell/command_table.h"
#include "shell/settings_file.h"

class QTimer;

class MainWindow : public QWidget, public EngineHost, public TraceOwner {
  public:
    MainWindow();
    ~MainWindow() override;

    // The start-up sequence (shell/startup.h), once, before the window is
    // first shown.
    void StartUp();
    // Runs the command `id` with the notification code `code`; ids without a
    // handler are ignored.
    void DispatchCommand(int id, int code);
    // Sends a command to DispatchCommand; handed to every menu, button and key.
    CommandTrigger Trigger();
    // Opens a cloud file as Open does once a file is chosen (a dropped file,
    // the command line), after the question about unsaved changes.
    void OpenFileAsUndoStep(const QString& path);
    // The file named on the command line (shell/startup.h), as one undo step.
    void OpenStartFile(const QString& path);
    // Runs after the close sequence (the program's event loop ends there).
    void OnClosed(std::function<void()> then);
    // The close when the system asks the program to end (SIGTERM, SIGHUP,
    // the session manager's end of the session): every open box closes as
    // cancelled, the close sequence runs without a question (a failed session
    // save goes to standard error) and the window goes. Runs the close
    // sequence at most once.
    void EndAtTheSystemsRequest();

    // The window's parts as the commands see them, and its router: for tests.
    CommandContext& Context() { return context_; }
    const CommandRouter& Router() const { return router_; }
    // The close sequence has run.
    bool Closed() const { return closed_; }

    // A point of the window's client area in canvas pixels.
    QPoint CanvasPoint(QPoint clientPos) const;

    // The text box's text as 8-bit code-page text with CR LF between lines,
    // and the text box filled from such text (CR LF, LF and CR all break lines).
    std::string SourceBytes() override;
    void SetSourceBytes(std::string_view bytes);

    // The window's trace, as its engine holds it.
    Trace& OwnTrace() override { return context_.engine.trace; }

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
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Gives the outer frame the position and size the settings file holds,
    // which lays out the controls. A frame that does not lie on the screens
    // is brought onto them.
    void PlaceOuterFrame(const WindowFrame& frame);
    // The outer frame to keep; none while the window is maximised or
    // minimised. A window still where the program put it keeps the frame
    // that was asked for.
    std::optional<WindowFrame> RestoredFrame() const;

    // Alt pressed and let go with nothing between opens the toolbar's menus,
    // as a menu bar's Alt does.
    void WatchAltAlone(const QEvent* event);
    bool altAlone_ = false;

    // The undo step of a drag: from the press to the release.
    void BeginDragStep();
    void EndDragStep();
    bool dragStepOpen_ = false;

    // The close sequence, once, then what OnClosed asked for.
    void RunCloseSequence();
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

    CommandContext context_;
    CommandRouter router_;
    std::function<void()> onClosed_;
    // The start-up sequence has run / the window has been laid out once after
    // it / the close sequence has run.
    bool startedUp_ = false;
    bool shownOnce_ = false;
    bool closed_ = false;
    // The start-up sequence made the cloud from the text box.
    bool createdAtStartUp_ = false;
    // The outer size asked for before the window manager's frame was known.
    std::optional<QSize> pendingOuterSize_;
    // The frame the settings file asked for, and where it was put on the screens.
    QRect storedFrame_;
    QRect placedFrame_;
};
