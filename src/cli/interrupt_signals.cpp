#include "cli/interrupt_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace talix {

namespace {

// The pipe's write end for the handler. A handler gets no argument of its own
// to find it by, hence this one variable at file level.
std::atomic<int> g_writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe drops the byte: enough of them wait to be read already.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd.load(), &byte, 1);
    errno = savedErrno;
}

} // namespace

InterruptSignals::InterruptSignals(QObject* parent) : QObject(parent) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    g_writeEnd.store(m_writeEnd);
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &InterruptSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (Watched& watched : m_watched) {
        ::sigaction(watched.signalNumber, nullptr, &watched.previous);
        // A signal ignored from the start stays ignored, as a shell's background
        // job is meant to be deaf to the terminal's Ctrl-C.
        watched.caught = watched.previous.sa_handler != SIG_IGN;
        if (watched.caught) ::sigaction(watched.signalNumber, &action, nullptr);
    }
}

InterruptSignals::~InterruptSignals() {
    if (!m_notifier) return;
    for (const Watched& watched : m_watched)
        if (watched.caught) ::sigaction(watched.signalNumber, &watched.previous, nullptr);
    g_writeEnd.store(-1);
    m_notifier.reset();
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void InterruptSignals::readPipe() {
    unsigned char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(m_readEnd, bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            emit interrupted(bytes[i]);
}

} // namespace talix
