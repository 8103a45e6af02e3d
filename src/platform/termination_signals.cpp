#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "platform/trace.h"

namespace {

// The write end is all the handler touches: an async-signal-safe write.
int signalPipe[2] = {-1, -1};

void WriteSignalNumber(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal to act on; this one may go.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

bool Handle(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(signal, &action, nullptr) == 0;
}

bool HandleBoth(void (*handler)(int)) {
    const bool term = Handle(SIGTERM, handler);
    const bool hup = Handle(SIGHUP, handler);
    return term && hup;
}

}  // namespace

bool CatchTerminationSignals(QObject* owner, std::function<void(int signal)> ended) {
    TRACE_ENTRY();
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [ended = std::move(ended)] {
        unsigned char number = 0;
        while (::read(signalPipe[0], &number, 1) == 1) ended(number);
    });
    // With nobody left to act on them, the signals end the process again.
    QObject::connect(notifier, &QObject::destroyed, [] { HandleBoth(SIG_DFL); });
    return HandleBoth(WriteSignalNumber);
}
