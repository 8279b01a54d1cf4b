#include "sim/pty_server.h"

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

bool SetRawLine(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return false;
    ::cfmakeraw(&settings); // no echo, no CR/LF translation: bytes pass as they are
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

int BlockNumberOfLine(const std::string& code, const std::string& line) {
    if (code != "21") return 0;
    const auto command = ParseCommandLine(line);
    const auto range = command ? ParseBlockRange(command->parameter) : std::nullopt;
    return range ? BlockNumberOf(*range) : 0;
}

bool Has(const std::vector<Fault>& faults, FaultKind kind) {
    return std::any_of(faults.begin(), faults.end(), [kind](const Fault& f) { return f.kind == kind; });
}

} // namespace

PtyServer::PtyServer(LoggerEngine& engine, PcClock clock, QObject* parent)
    : QObject(parent), engine_(engine), clock_(std::move(clock)) {
    hangupRetry_.setSingleShot(true);
    hangupRetry_.setInterval(kHangupRetryMs);
    connect(&hangupRetry_, &QTimer::timeout, this, [this] {
        if (readable_) readable_->setEnabled(true);
    });
}

PtyServer::~PtyServer() {
    closeDescriptors();
}

bool PtyServer::open() {
    closeDescriptors();
    int master = -1;
    int slave = -1;
    char name[128] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!SetRawLine(slave) || ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        ::close(slave);
        return false;
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    master_ = master;
    if (holdSlave_) {
        slave_ = slave;
    } else {
        ::close(slave);
    }
    slavePath_ = QString::fromLocal8Bit(name);
    error_.clear();
    lines_.reset();
    writer_.setDescriptor(master_);
    readable_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(readable_, &QSocketNotifier::activated, this, &PtyServer::readAvailable);
    return true;
}

void PtyServer::unplug() {
    if (!isOpen()) return;
    closeDescriptors();
    emit unplugged();
}

void PtyServer::closeDescriptors() {
    hangupRetry_.stop();
    writer_.setDescriptor(-1);
    if (readable_) {
        // May run inside the notifier's own signal (an unplug fault): delete later.
        readable_->setEnabled(false);
        readable_->deleteLater();
        readable_ = nullptr;
    }
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = -1;
    master_ = -1;
    slavePath_.clear();
    lines_.reset();
}

void PtyServer::readAvailable() {
    char buffer[4096];
    while (isOpen()) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            for (const ReceivedLine& line : lines_.feed(std::string_view(buffer, static_cast<size_t>(n)))) {
                answer(line);
                if (!isOpen()) return; // unplugged by a fault
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // EIO (or end of file): nobody has the slave side open. Wait for a client
        // without spinning on the hang-up the notifier keeps reporting.
        readable_->setEnabled(false);
        lines_.reset();
        hangupRetry_.start();
        return;
    }
}

void PtyServer::answer(const ReceivedLine& line) {
    emit lineReceived(QByteArray::fromStdString(line.text));
    const std::string code = line.text.substr(0, std::min<std::size_t>(2, line.text.size()));
    const std::vector<Fault> faults = faults_.take(code, BlockNumberOfLine(code, line.text));
    if (Has(faults, FaultKind::Unplug)) {
        unplug();
        return;
    }
    if (Has(faults, FaultKind::Silence)) return;

    std::string reply;
    if (line.overlong) {
        reply = LoggerEngine::Refusal(code);
    } else if (Has(faults, FaultKind::ErrorReply)) {
        reply = LoggerEngine::Refusal(code);
    } else {
        engine_.advanceTo(clock_());
        reply = engine_.handleLine(line.text);
    }
    const Fault* split = nullptr;
    std::string prefix;
    for (const Fault& fault : faults) {
        switch (fault.kind) {
        case FaultKind::MissingRecord:
            reply = WithoutRecord(reply, fault.record);
            break;
        case FaultKind::NonHexRecord:
            reply = WithNonHexRecord(reply, fault.record);
            break;
        case FaultKind::MissingEcho:
            reply = WithoutEcho(reply);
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
    reply.insert(0, prefix);
    if (reply.empty()) return;
    if (!split) {
        writer_.send(QByteArray::fromStdString(reply));
        return;
    }
    const std::vector<std::string> pieces = SplitIntoPieces(reply, split->pieceBytes);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) writer_.pause(split->pauseMs);
        writer_.send(QByteArray::fromStdString(pieces[i]));
    }
}

} // namespace talix::sim
