/*
 * Carries a termination signal from the handler to the GUI thread through a socket pair held in
 * globals, since a handler receives no object. The constructor creates the pair and notifier
 * before installing the handlers; the destructor undoes this in reverse.
 */
#include "platform/termination_signals.hpp"

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace spiral {

namespace {

constexpr std::array<int, 2> kSignals{SIGTERM, SIGINT};

// Shared with the handler, so plain and lock-free.
int gWriteEnd = -1;
int gReadEnd = -1;
volatile sig_atomic_t gPending = 0;
std::array<struct sigaction, kSignals.size()> gPrevious{};

extern "C" void onTerminationSignal(int signalNumber) {
    // The flag is shared by both signals, so SIGINT after SIGTERM also counts as the second
    // request.
    if (gPending != 0) {
        // Asked twice: the clean way is taking too long.
        std::signal(signalNumber, SIG_DFL);
        // The signal is blocked while its own handler runs, so the default action strikes once
        // this returns.
        std::raise(signalNumber);
        return;
    }
    gPending = 1;
    // write() may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t ignored = ::write(gWriteEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (gWriteEnd >= 0) return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) return;
    gWriteEnd = ends[0];
    gReadEnd = ends[1];
    gPending = 0;
    notifier_ = new QSocketNotifier(gReadEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
    installed_ = true;
}

TerminationSignals::~TerminationSignals() {
    if (!installed_) return;
    // Handlers go back first, so none can write to a closed descriptor.
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    delete notifier_;
    ::close(gWriteEnd);
    ::close(gReadEnd);
    gWriteEnd = -1;
    gReadEnd = -1;
}

void TerminationSignals::readSignals() {
    char byte = 0;
    int last = 0;
    while (::read(gReadEnd, &byte, 1) == 1) last = static_cast<unsigned char>(byte);
    if (last != 0) emit terminationRequested(last);
}

}  // namespace spiral
