#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "dialogs/dialog_box.h"
#include "document/session.h"
#include "editing/canvas_mouse.h"
#include "pipeline/create_cloud.h"
#include "pipeline/engine_drawing.h"
#include "platform/trace.h"
#include "platform/widgets/beep.h"
#include "platform/widgets/color_picker.h"
#include "platform/widgets/frame_position.h"
#include "platform/widgets/message_box.h"
#include "render/dense_canvas.h"
#include "render/font_cache.h"
#include "shell/canvas_keys.h"
#include "shell/centred_boxes.h"
#include "shell/cloud_commands.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "shell/toolbar.h"
#include "shell/trace_console.h"
#include "shell/undo_commands.h"
#include "shell/window_layout.h"
#include "source/import_text.h"
#include "source/text_box.h"

namespace {

// How long after the first show the start-up's messages wait for the window
// manager's frame before they are shown anyway.
constexpr int kFrameWaitMs = 500;
// X11 keeps window coordinates and sizes in 16 bits.
constexpr int32_t kLargestCoordinate = 32767;

int StyleOfIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return kStyleReadout;
        case MessageIcon::Exclamation:
            return kStyleError;
        case MessageIcon::Question:
            return kStyleConfirm;
        case MessageIcon::Error:
            return kButtonsOk | kIconStop;
        case MessageIcon::None:
            break;
    }
    return kStyleNotice;
}

int ShortcutCommand(const QKeyEvent* key) {
    const QKeyCombination pressed = key->keyCombination();
    for (const ShortcutSpec& spec : Shortcuts())
        if (spec.key == pressed) return spec.id;
    return 0;
}

bool IsShortcutKey(const QKeyEvent* key) {
    return ShortcutCommand(key) != 0;
}

bool IsUndoKey(const QKeyEvent* key) {
    const int id = ShortcutCommand(key);
    return id == kCmdUndo || id == kCmdRedo;
}

// Keys of the text box itself: its own undo and redo while it has the focus,
// and Ctrl+Tab out of it (Tab keeps typing a tab).
bool TextBoxKey(QPlainTextEdit* box, const QKeyEvent* key) {
    if (IsUndoKey(key)) {
        if (ShortcutCommand(key) == kCmdUndo)
            box->undo();
        else
            box->redo();
        return true;
    }
    const bool control = key->modifiers() & Qt::ControlModifier;
    if (!control || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)) return false;
    QWidget* next =
        key->key() == Qt::Key_Tab ? box->nextInFocusChain() : box->previousInFocusChain();
    while (next && next != box && (next->focusPolicy() & Qt::TabFocus) == 0)
        next = key->key() == Qt::Key_Tab ? next->nextInFocusChain() : next->previousInFocusChain();
    if (next && next != box)
        next->setFocus(key->key() == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QPlainTextEdit* CreateTextBox(QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("textBox501"));
    box->setGeometry(10, 50, 500, 100);
    ConfigureTextBox(box);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    box->setTabChangesFocus(false);
    // The selection stays visible while the box does not have the focus.
    QPalette palette = box->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
    return box;
}

}  // namespace

MainWindow::MainWindow() {
    // Creating the window: the window, its icon, the text box, the canvas, the
    // status bar, the colour legend; the toolbar comes with the start-up sequence.
    Engine& engine = context_.engine;
    engine.host = this;
    context_.window = this;
    context_.placeFrame = [this](const WindowFrame& frame) { PlaceOuterFrame(frame); };
    context_.keptFrame = [this] { return RestoredFrame(); };
    context_.trigger = Trigger();
    setWindowTitle(QStringLiteral("Tagwisp"));
    setWindowIcon(ProgramIcon("AAA"));
    move(300, 300);
    resize(580, 500);
    setMouseTracking(true);

    context_.textBox = CreateTextBox(this);
    context_.textBox->installEventFilter(this);

    context_.canvas = new CanvasView(&engine.render.CanvasPicture, this);
    context_.canvas->setObjectName(QStringLiteral("canvas502"));
    context_.canvas->setGeometry(10, 155, 590, 280);
    context_.canvas->SetPictureAtRatio([&engine](qreal ratio) -> const QImage& {
        return CanvasPictureAt(engine.render, *engine.doc, ratio);
    });
    MakeCanvasReachable(context_);
    context_.canvas->installEventFilter(this);

    context_.statusBar = new QStatusBar(this);
    context_.statusBar->setObjectName(QStringLiteral("statusBar503"));
    context_.statusBar->setSizeGripEnabled(false);
    context_.statusText = new QLabel(context_.statusBar);
    context_.statusText->setTextFormat(Qt::PlainText);
    context_.statusBar->addWidget(context_.statusText, 1);

    engine.render.CanvasPicture = QImage();
    context_.menus.legend = CreateColorLegend(this, &engine.analysis.GradientTable, Trigger());
    setAcceptDrops(true);
    context_.boxes.window = this;
    context_.fileDialogs.window = this;
    context_.exportOptions.window = this;
    context_.dialogBox = [this](const QString& text, int style, const QString& caption) {
        return ShowCentredMessage(context_.boxes, text, style, caption);
    };
    settleTimer_ = new QTimer(this);
    settleTimer_->setSingleShot(true);
    settleTimer_->setInterval(kFrameWaitMs);
    connect(settleTimer_, &QTimer::timeout, this, [this] { ShowHeldMessages(); });
    context_.pickColor = [this](int32_t color) {
        return PickColor(this, color, context_.engine.settings.PickerCustomColors);
    };
    RegisterWindowCommands(router_, context_);
    // The user closing the console switches tracing off, as Ctrl+D does.
    InstallTraceConsole(context_.traceConsole, engine.trace, [this] {
        if (context_.engine.trace.enabled) DispatchCommand(kCmdTraceToggle, 0);
    });
}

MainWindow::~MainWindow() {
    RemoveTraceConsole(context_.traceConsole, context_.engine.trace);
    ReleaseFontCache(context_.engine.render.Fonts);
    context_.engine.host = nullptr;
}

void MainWindow::StartUp() {
    const TraceScope traced(OwnTrace());
    createdAtStartUp_ = ::StartUp(context_);
    startedUp_ = true;
}

void MainWindow::DispatchCommand(int id, int code) {
    const TraceScope traced(OwnTrace());
    EndDragStep();
    RunAsUndoStep(context_, id, [&] { router_.Dispatch(id, code); });
}

void MainWindow::BeginDragStep() {
    EndDragStep();
    if (!context_.history) return;
    context_.history->BeginStep([] { return UndoStepName(kStepDragWord); });
    dragStepOpen_ = true;
}

void MainWindow::EndDragStep() {
    if (!dragStepOpen_) return;
    dragStepOpen_ = false;
    context_.history->EndStep();
    UpdateUndoState(context_);
}

CommandTrigger MainWindow::Trigger() {
    TRACE_ENTRY();
    return [this](int id, int code) { DispatchCommand(id, code); };
}

void MainWindow::OnClosed(std::function<void()> then) {
    onClosed_ = std::move(then);
}

QPoint MainWindow::CanvasPoint(QPoint clientPos) const {
    TRACE_ENTRY();
    return context_.canvas->mapFrom(this, clientPos) - context_.canvas->InnerOrigin();
}

std::string MainWindow::SourceBytes() {
    TRACE_ENTRY();
    return TextBoxBytes(context_.textBox);
}

void MainWindow::SetSourceBytes(std::string_view bytes) {
    TRACE_ENTRY();
    SetTextBoxBytes(context_.textBox, bytes);
}

QSize MainWindow::CanvasSize() {
    TRACE_ENTRY();
    const QSize inner = context_.canvas->InnerSize();
    return QSize(std::max(0, inner.width()), std::max(0, inner.height()));
}

QString MainWindow::SourceText() {
    TRACE_ENTRY();
    return TextBoxText(context_.textBox);
}

void MainWindow::SetStatusText(const QString& text) {
    TRACE_ENTRY();
    context_.statusText->setText(text);
}

void MainWindow::ShowMessage(const QString& text, const QString& title, MessageIcon icon) {
    TRACE_ENTRY();
    if (!shownOnce_ || remakingStartCloud_) {
        HoldMessage({text, title, icon});
        return;
    }
    ShowHeldMessages();
    ShowCentredMessage(context_.boxes, text, StyleOfIcon(icon), title);
}

void MainWindow::HoldMessage(HeldMessage message) {
    TRACE_ENTRY();
    // The cloud made again for the framed window replaces the start-up
    // cloud, and its report replaces that cloud's.
    for (HeldMessage& held : heldMessages_) {
        if (held.title == message.title) {
            held = std::move(message);
            return;
        }
    }
    heldMessages_.push_back(std::move(message));
}

void MainWindow::ShowHeldMessages() {
    TRACE_ENTRY();
    // A box opened inside a step could not be closed: a step takes only Cancel.
    if (stepDepth_ > 0) {
        settleTimer_->start();
        return;
    }
    settleTimer_->stop();
    std::vector<HeldMessage> messages = std::move(heldMessages_);
    heldMessages_.clear();
    for (const HeldMessage& m : messages)
        ShowCentredMessage(context_.boxes, m.text, StyleOfIcon(m.icon), m.title);
}

void MainWindow::Beep() {
    TRACE_ENTRY();
    ++context_.beeps;
    ::Beep();
}

void MainWindow::SetWaitPointer(bool on) {
    TRACE_ENTRY();
    ::SetWaitPointer(on);
}

void MainWindow::Pause(int milliseconds) {
    TRACE_ENTRY();
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void MainWindow::BeginStep(const QString& label) {
    TRACE_ENTRY();
    if (stepDepth_++ == 0) step_ = std::make_unique<StepWindow>(label);
}

void MainWindow::EndStep() {
    TRACE_ENTRY();
    if (stepDepth_ > 0 && --stepDepth_ == 0) step_.reset();
}

bool MainWindow::KeepGoing(int64_t done, int64_t total) {
    return !step_ || step_->KeepGoing(done, total);
}

bool MainWindow::RunAside(const std::function<void(StepProgress& progress)>& work) {
    TRACE_ENTRY();
    if (step_) return step_->RunAside(work);
    return StepWindow(QString()).RunAside(work);
}

void MainWindow::CanvasChanged(const QRect& area) {
    TRACE_ENTRY();
    context_.canvas->RepaintArea(area);
}

void MainWindow::PlaceOuterFrame(const WindowFrame& frame) {
    TRACE_ENTRY();
    storedFrame_ = QRect(std::clamp(frame.Left, -kLargestCoordinate, kLargestCoordinate),
                         std::clamp(frame.Top, -kLargestCoordinate, kLargestCoordinate),
                         std::clamp(frame.Width, 0, kLargestCoordinate),
                         std::clamp(frame.Height, 0, kLargestCoordinate));
    // A frame kept from a bigger monitor, or the first-start frame on a small
    // one, is brought onto the screen; the stored frame is kept for the close.
    placedFrame_ = FrameOntoTheScreens(storedFrame_);
    move(placedFrame_.topLeft());
    const QSize outer = placedFrame_.size();
    const QSize border = frameGeometry().size() - size();
    resize((outer - border).expandedTo(QSize(0, 0)));
    // Before the window manager has framed the window its frame is unknown;
    // the size is set again once it is.
    if (border.isNull() || border.isEmpty()) pendingOuterSize_ = outer;
    if (!isVisible()) LayoutMainWindow(context_, 0);
}

std::optional<WindowFrame> MainWindow::RestoredFrame() const {
    TRACE_ENTRY();
    if (isMaximized() || isMinimized()) return std::nullopt;
    // A window the program had to bring onto the screen, and that the user
    // left where it was put, keeps the frame the settings file held.
    const QRect frame = frameGeometry() == placedFrame_ ? storedFrame_ : frameGeometry();
    return WindowFrame{frame.x(), frame.y(), frame.width(), frame.height()};
}

void MainWindow::ApplyPendingOuterSize() {
    TRACE_ENTRY();
    if (!pendingOuterSize_ || !isVisible()) return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0) return;
    const QSize outer = *pendingOuterSize_;
    pendingOuterSize_.reset();
    const QSize inner = (outer - frame).expandedTo(QSize(0, 0));
    if (isMaximized() || isMinimized() || inner == size()) {
        ShowHeldMessages();
        return;
    }
    // A cloud made at start-up was laid out for the canvas of the unframed
    // window, which the user never saw; it is made again for the real one.
    remakeStartCloud_ = createdAtStartUp_;
    resize(inner);
    if (!remakeStartCloud_) ShowHeldMessages();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (startedUp_ && !shownOnce_) {
        shownOnce_ = true;
        LayoutMainWindow(context_, 0);
        // Without a window manager no frame ever comes.
        settleTimer_->start();
    }
    ApplyPendingOuterSize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    RunCloseSequence();
}

void MainWindow::RunCloseSequence() {
    if (closed_) return;
    closed_ = true;
    CloseDown(context_);
    if (onClosed_) onClosed_();
}

void MainWindow::EndAtTheSystemsRequest() {
    const TraceScope traced(OwnTrace());
    TRACE_ENTRY();
    if (closed_) return;
    // Nobody is there to answer: the open boxes end as cancelled, and no box
    // waits for an answer from now on.
    CloseAllBoxes(context_.boxes.boxes);
    RunCloseSequence();
    hide();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) LayoutMainWindow(context_, 0);
    // Not inside a step: a resize while Create runs waits for the next one.
    if (remakeStartCloud_ && isVisible() && stepDepth_ == 0) {
        remakeStartCloud_ = false;
        remakingStartCloud_ = true;
        CreateCloud(context_.engine);
        remakingStartCloud_ = false;
        ShowHeldMessages();
    }
    ApplyPendingOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ApplyPendingOuterSize();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // A movement without the button: the release happened, even one never received.
    if (!(event->buttons() & Qt::LeftButton)) EndDragStep();
    CanvasMouseMove(context_.editing, context_.engine, context_.editingServices,
                    CanvasPoint(event->position().toPoint()),
                    (event->buttons() & Qt::LeftButton) != 0);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    WatchAltAlone(event);
    if (event->button() == Qt::LeftButton) {
        // The keys then work on the cloud: Ctrl+Z takes back this drag, not
        // the text box's typing.
        if (context_.canvas->geometry().contains(event->position().toPoint()))
            context_.canvas->setFocus(Qt::MouseFocusReason);
        // A whole drag is one step, however many moves it makes.
        BeginDragStep();
        CanvasMousePress(context_.editing, context_.engine,
                         CanvasPoint(event->position().toPoint()));
    } else
        QWidget::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        CanvasMouseRelease(context_.editing);
        EndDragStep();
    } else
        QWidget::mouseReleaseEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        CanvasDoubleClick(context_.editing, context_.engine, context_.editingServices,
                          CanvasPoint(event->position().toPoint()));
    else
        QWidget::mouseDoubleClickEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint pointer = CanvasPoint(mapFromGlobal(QCursor::pos()));
    if (CanvasContextMenu(context_.editing, context_.engine, context_.editingServices, pointer))
        event->accept();
    else
        event->ignore();
}

void MainWindow::WatchAltAlone(const QEvent* event) {
    // A key that fires a shortcut (Alt and a menu's letter) arrives only as
    // its override.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        altAlone_ = static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt;
        if (altAlone_) ShowMenuLetters(context_.menus, true);
    } else if (event->type() == QEvent::KeyRelease) {
        if (static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt)
            ShowMenuLetters(context_.menus, false);
        if (!altAlone_ || static_cast<const QKeyEvent*>(event)->key() != Qt::Key_Alt) return;
        altAlone_ = false;
        // Not from inside the key's delivery: the menus run their own loop.
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow()) DispatchCommand(kCmdToolbarMenus, 0);
        });
    } else if (event->type() == QEvent::MouseButtonPress) {
        altAlone_ = false;
        ShowMenuLetters(context_.menus, false);
    }
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    WatchAltAlone(event);
    QWidget::keyReleaseEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    WatchAltAlone(event);
    // Esc is the window layer's cancel command; it never closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        DispatchCommand(kCmdEsc, 0);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DropCarriesFile(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (!DropCarriesFile(event->mimeData())) return;
    event->acceptProposedAction();
    // A dropped cloud file opens as Open does; text files are imported.
    const QString cloud = FirstDroppedFile(event->mimeData());
    if (cloud.endsWith(QStringLiteral(".twc"), Qt::CaseInsensitive)) {
        OpenFileAsUndoStep(cloud);
        return;
    }
    EndDragStep();
    RunAsUndoStep(context_, kStepDropText,
                  [&] { ImportDroppedFiles(context_.textBox, event->mimeData()); });
}

void MainWindow::OpenStartFile(const QString& path) {
    const TraceScope traced(OwnTrace());
    RunAsUndoStep(context_, kStepOpenFile, [&] { ::OpenStartFile(context_, path); });
}

void MainWindow::OpenFileAsUndoStep(const QString& path) {
    const TraceScope traced(OwnTrace());
    EndDragStep();
    if (!ConfirmUnsavedChanges(context_)) return;
    RunAsUndoStep(context_, kStepOpenFile, [&] { OpenCloudFile(context_, path); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == context_.canvas || watched == context_.textBox) WatchAltAlone(event);
    if (watched == context_.canvas) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            EndDragStep();
            if (CanvasKey(context_, key->key(), key->modifiers())) return true;
        }
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                CanvasFocusEntered(context_, reason == Qt::TabFocusReason);
        }
    }
    if (watched == context_.textBox) {
        // The program's shortcut keys win over the text box's own keys.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Undo and Redo keys stay with the box: they undo its typing.
            if (IsUndoKey(key)) {
                event->accept();
                return true;
            }
            if (IsShortcutKey(key)) {
                event->ignore();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress &&
            TextBoxKey(context_.textBox, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
