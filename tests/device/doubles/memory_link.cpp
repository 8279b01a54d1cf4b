/*
 * Runs the in-memory serial link on the manual clock. Writes are logged with their time and split
 * into CR-terminated lines for the responder. Its replies come back through single-shot timers
 * that fill the input buffer read by BytesWaiting and ReadAll.
 */
#include "memory_link.h"

#include "manual_clock.h"

namespace talix::test {

MemoryLink::MemoryLink(ManualClock& clock) : clock_(clock) {}

MemoryLink::~MemoryLink() = default;

void MemoryLink::FeedLater(const QByteArray& bytes, int afterMs) {
    // Bytes arriving while no port is open are dropped. The timer is kept in deliveries_, so it
    // lives, and can still fire, until the link is destroyed.
    auto timer = clock_.CreateTimer(true, [this, bytes] {
        if (open_port_ != 0) input_ += bytes;
    });
    timer->Start(afterMs);
    deliveries_.push_back(std::move(timer));
}

void MemoryLink::Lose() {
    const bool wasOpen = IsOpen();
    open_port_ = 0;
    input_.clear();
    if (wasOpen) ReportLost();
}

QStringList MemoryLink::Lines() const {
    QByteArray all;
    for (const Written& w : writes_)
        all += w.bytes;
    // For example, writes of "AB\rC" give only "AB", and an empty log yields an empty list.
    QStringList lines = QString::fromLatin1(all).split(QLatin1Char('\r'));
    lines.removeLast(); // the text after the last CR is no complete line
    return lines;
}

bool MemoryLink::Open(int portNumber) {
    // Every attempt is recorded, including refused ones.
    open_attempts_.push_back(portNumber);
    if (!openable_.contains(portNumber)) return false;
    open_port_ = portNumber;
    input_.clear();
    return true;
}

std::optional<qint64> MemoryLink::BytesWaiting() {
    if (!IsOpen() || fail_reads_) return std::nullopt;
    return input_.size();
}

std::optional<QByteArray> MemoryLink::ReadAll() {
    if (!IsOpen() || fail_reads_) return std::nullopt;
    QByteArray out;
    out.swap(input_);
    return out;
}

bool MemoryLink::Write(const QByteArray& bytes) {
    if (!IsOpen()) return false;
    writes_.push_back({clock_.NowMs(), bytes});
    // A partial line stays in line_ across writes until its CR arrives.
    for (const char c : bytes) {
        if (c != '\r') {
            line_ += c;
            continue;
        }
        const QString line = QString::fromLatin1(line_);
        line_.clear();
        if (!responder_) continue;
        const QByteArray reply = responder_(line);
        if (!reply.isEmpty()) FeedLater(reply, reply_delay_ms_);
    }
    return true;
}

bool MemoryLink::DiscardInput() {
    if (!IsOpen()) return false;
    input_.clear();
    return true;
}

} // namespace talix::test
