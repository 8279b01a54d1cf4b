/*
 * Serves a simulated logger over a pseudo-terminal. open() creates the pair and a read notifier on
 * the master side. readAvailable() drains the master, and m_lines assembles the bytes into lines.
 * answer() looks each line up in the fault plan, gets a reply from the engine, rewrites the reply
 * for each fault and queues it on m_writer. closeDescriptors() resets the writer, notifier,
 * descriptors and line assembler together, so a later open() starts clean.
 */
#include "sim/pty_server.h"

#include "device/command_codes.h"
#include "sim/command_line.h"
#include "sim/logger_engine.h"
#include "sim/reply_faults.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace talix::sim {

namespace {

constexpr int kHangupRetryMs = 50;

// Returns false with errno set when reading or writing the attributes fails; open() turns that
// errno into its error string.
bool setRawLine(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return false;
    ::cfmakeraw(&settings); // no echo, no CR/LF translation: bytes pass as they are
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

// Only the read-records code carries a block range. Any other code, or a line or range that does
// not parse, passes block 0 to the fault plan.
int blockNumberOfLine(const std::string& code, const std::string& line) {
    if (code != wire::kReadRecords) return 0;
    const auto command = parseCommandLine(line);
    const auto range = command ? parseBlockRange(command->parameter) : std::nullopt;
    return range ? blockNumberOf(*range) : 0;
}

bool has(const std::vector<Fault>& faults, FaultKind kind) {
    return std::any_of(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; });
}

} // namespace

PtyServer::PtyServer(LoggerEngine& engine, PcClock clock, QObject* parent)
    : QObject(parent), m_engine(engine), m_clock(std::move(clock)) {
    // Single-shot, so each hang-up backs off once; readAvailable() starts it again on the next
    // EIO.
    m_hangupRetry.setSingleShot(true);
    m_hangupRetry.setInterval(kHangupRetryMs);
    connect(&m_hangupRetry, &QTimer::timeout, this, [this] {
        if (m_readable) m_readable->setEnabled(true);
    });
}

PtyServer::~PtyServer() {
    closeDescriptors();
}

bool PtyServer::open() {
    // Closing any previous pair first means reopening never leaks descriptors or leaves an old
    // notifier attached.
    closeDescriptors();
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The master must be non-blocking so the read loop ends on EAGAIN instead of stalling the
    // event loop. On failure both ends are closed so nothing leaks.
    if (!setRawLine(slave) || ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        ::close(slave);
        return false;
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    // When the slave is not held, it is closed here. Until a client opens the path, the master
    // reads EIO and the back-off in readAvailable() takes over.
    if (m_holdSlave) {
        m_slave = slave;
    } else {
        ::close(slave);
    }
    m_slavePath = QString::fromLocal8Bit(name);
    m_error.clear();
    // Dropping partial input keeps bytes from an earlier pair from prefixing the first line of
    // this one.
    m_lines.reset();
    m_writer.setDescriptor(m_master);
    m_readable = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readable, &QSocketNotifier::activated, this, &PtyServer::readAvailable);
    return true;
}

void PtyServer::unplug() {
    if (!isOpen()) return;
    closeDescriptors();
    emit unplugged();
}

void PtyServer::closeDescriptors() {
    m_hangupRetry.stop();
    // The writer is detached before the descriptors close, which drops its queue. Queued bytes
    // then never reach a closed or reused descriptor number.
    m_writer.setDescriptor(-1);
    if (m_readable) {
        // May run inside the notifier's own signal (an unplug fault): delete later.
        m_readable->setEnabled(false);
        m_readable->deleteLater();
        m_readable = nullptr;
    }
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
    // isOpen() tests m_master, so -1 here also ends the loops in readAvailable() and answer()
    // after an unplug.
    m_slave = -1;
    m_master = -1;
    m_slavePath.clear();
    m_lines.reset();
}

void PtyServer::readAvailable() {
    char buffer[4096];
    // isOpen() is checked on every pass because answering a line can unplug the server mid-read.
    while (isOpen()) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            // feed() hands back only complete lines. A line split across reads waits in m_lines
            // until its CR arrives.
            for (const ReceivedLine& line : m_lines.feed(std::string_view(buffer, static_cast<size_t>(n)))) {
                answer(line);
                if (!isOpen()) return; // unplugged by a fault
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // EIO (or end of file): nobody has the slave side open. Wait for a client
        // without spinning on the hang-up the notifier keeps reporting.
        m_readable->setEnabled(false);
        m_lines.reset();
        m_hangupRetry.start();
        return;
    }
}

void PtyServer::answer(const ReceivedLine& line) {
    emit lineReceived(QByteArray::fromStdString(line.text));
    const std::string code = line.text.substr(0, std::min<std::size_t>(2, line.text.size()));
    // Counts consecutive identical lines. The same line sent three times in a row gets attempts 1,
    // 2 and 3, so a fault planned for one attempt hits only that retry. Any different line
    // restarts the count at 1.
    m_attempt = line.text == m_lastLine ? m_attempt + 1 : 1;
    m_lastLine = line.text;
    const std::vector<Fault> faults = m_faults.take(code, blockNumberOfLine(code, line.text), m_attempt);
    // Unplug outranks every other fault and writes nothing. Silence comes next and also leaves the
    // line quiet.
    if (has(faults, FaultKind::Unplug)) {
        unplug();
        return;
    }
    if (has(faults, FaultKind::Silence)) return;

    std::string reply;
    // An overlong line is refused without reaching the engine, with the same refusal an ErrorReply
    // fault produces.
    if (line.overlong) {
        reply = LoggerEngine::refusal(code);
    } else if (has(faults, FaultKind::ErrorReply)) {
        reply = LoggerEngine::refusal(code);
    } else {
        // The engine is advanced to the PC clock just before handling, so records due by now are
        // part of the reply.
        m_engine.advanceTo(m_clock());
        reply = m_engine.handleLine(line.text);
    }
    const Fault* split = nullptr;
    std::string prefix;
    // Faults apply in their order in the list. Garbage prefixes accumulate in that order, and if
    // several SplitReply faults match, only the last one counts.
    for (const Fault& fault : faults) {
        switch (fault.kind) {
        case FaultKind::MissingRecord:
            reply = withoutRecord(reply, fault.record);
            break;
        case FaultKind::NonHexRecord:
            reply = withNonHexRecord(reply, fault.record);
            break;
        case FaultKind::MissingEcho:
            reply = withoutEcho(reply);
            break;
        case FaultKind::GarbagePrefix:
            prefix += fault.garbage;
            break;
        case FaultKind::SplitReply:
            split = &fault;
            break;
        default:
            break;
        }
    }
    // The prefix goes on after the record and echo edits, because those edits locate fields from
    // the start of the unprefixed reply.
    reply.insert(0, prefix);
    if (reply.empty()) return;
    if (!split) {
        m_writer.send(QByteArray::fromStdString(reply));
        return;
    }
    const std::vector<std::string> pieces = splitIntoPieces(reply, split->pieceBytes);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Pauses fall only between pieces, not before the first. A 20-byte reply with pieceBytes 8
        // goes out as 8, 8 and 4 bytes, separated by two pauses.
        if (i > 0) m_writer.pause(split->pauseMs);
        m_writer.send(QByteArray::fromStdString(pieces[i]));
    }
}

} // namespace talix::sim
