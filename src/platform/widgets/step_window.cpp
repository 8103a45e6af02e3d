/*
 * Keeps the windows painted during a long step and shows a progress dialog with a Cancel button
 * once the step has lasted long enough. A step either calls KeepGoing from its own loop, or gives
 * its work to RunAside, which normally runs it on a worker thread and calls KeepGoing while it
 * waits. Cancel sets one flag that KeepGoing reports back. From construction to destruction an
 * application-wide filter drops input for other windows, since handling events in mid-step would
 * otherwise deliver it.
 */
#include "platform/widgets/step_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/trace.h"

namespace {

// How often a step lets the windows paint.
constexpr qint64 kEventsEveryMs = 20;

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// Drops input meant for any window but the progress window, and the window
// manager's requests to close one.
class InputGate : public QObject {
  public:
    QPointer<QWidget> open;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A close the program itself asks for is not spontaneous and passes.
        const bool closing = event->type() == QEvent::Close && event->spontaneous();
        if (!closing && !IsInput(event->type())) return false;
        return !IsPartOfOpen(watched);
    }

  private:
    // Qt delivers input to the QWindow first and then to a widget in it, so both must be
    // recognised or Cancel would get no clicks. Before the dialog exists nothing matches, and all
    // input is dropped.
    bool IsPartOfOpen(QObject* watched) const {
        if (!open) return false;
        if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == open;
        if (auto* window = qobject_cast<QWindow*>(watched)) return window == open->windowHandle();
        return false;
    }
};

QWidget* WindowUnderneath() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized()) return w;
    return nullptr;
}

}  // namespace

struct StepWindow::Parts {
    QString label;
    int showAfterMs = kStepWindowAfterMs;
    QElapsedTimer clock;
    // One interval in the past, so the first KeepGoing handles events even at 0 ms: 0 - (-20) is
    // not below 20.
    qint64 lastEvents = -kEventsEveryMs;
    InputGate gate;
    std::unique_ptr<QProgressDialog> dialog;
    bool cancelled = false;

    void Show() {
        dialog = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, 0);
        dialog->setWindowTitle(QStringLiteral("Tagwisp"));
        dialog->setWindowModality(Qt::ApplicationModal);
        // With these two on, reaching the maximum would reset and hide the dialog while the step
        // still runs.
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        QObject::connect(dialog.get(), &QProgressDialog::canceled, [this] {
            cancelled = true;
            // Hidden, not destroyed: this runs inside the dialog's own signal, and the destructor
            // restores the cursor only if a dialog exists.
            dialog->hide();
        });
        dialog->adjustSize();
        if (QWidget* under = WindowUnderneath())
            dialog->move(under->frameGeometry().center() - dialog->rect().center());
        gate.open = dialog.get();
        dialog->show();
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
};

StepWindow::StepWindow(const QString& label, int showAfterMs) : parts_(std::make_unique<Parts>()) {
    TRACE_ENTRY();
    parts_->label = label;
    parts_->showAfterMs = showAfterMs;
    parts_->clock.start();
    qApp->installEventFilter(&parts_->gate);
}

StepWindow::~StepWindow() {
    TRACE_ENTRY();
    qApp->removeEventFilter(&parts_->gate);
    if (parts_->dialog) QGuiApplication::restoreOverrideCursor();
}

bool StepWindow::KeepGoing(int64_t done, int64_t total) {
    Parts& p = *parts_;
    const qint64 now = p.clock.elapsed();
    if (p.cancelled || now - p.lastEvents < kEventsEveryMs) return !p.cancelled;
    p.lastEvents = now;
    if (!p.dialog && now >= p.showAfterMs) p.Show();
    if (p.dialog && !p.cancelled) {
        // A maximum of 0 shows a busy bar and keeps an unknown total out of the division below.
        const int maximum = total > 0 ? 1000 : 0;
        if (p.dialog->maximum() != maximum) p.dialog->setRange(0, maximum);
        // Thousandths fit the dialog's int range: 250 of 2000 gives 125. On a modal dialog
        // setValue handles events itself, so Cancel may be set during this call.
        if (maximum > 0) p.dialog->setValue(int(std::clamp<int64_t>(done * 1000 / total, 0, 1000)));
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, int(kEventsEveryMs / 2));
    return !p.cancelled;
}

bool StepWindow::Cancelled() const {
    return parts_->cancelled;
}

bool StepWindow::RunAside(const std::function<void(StepProgress& progress)>& work) {
    StepProgress progress;
    // A traced step runs here: the trace console is a window and takes lines
    // from this thread only.
    if (TraceEnabled()) {
        work(progress);
        return !Cancelled();
    }
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        done = true;
        ended.notify_one();
    });
    for (;;) {
        // Runs without the mutex, so the worker can finish meanwhile. Cancelling only sets the
        // flag; the loop still waits for the work to return, because the worker uses this frame's
        // variables.
        if (!KeepGoing(progress.done, progress.total)) progress.cancelled = true;
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, std::chrono::milliseconds(kEventsEveryMs / 2),
                           [&] { return done; }))
            break;
    }
    // After the join `failure` can be read without the lock, and the work's exception reaches the
    // caller on its own thread.
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return !progress.Cancelled();
}
