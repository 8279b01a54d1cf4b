/*
 * Emulates a serial port in memory on the manual clock. write() records each write with its time,
 * gathers bytes into CR-ended lines and queues the responder's reply through feedLater(); feed()
 * stores arriving bytes and reports them while the port is open. Delayed deliveries are tickers
 * kept in m_deliveries, so they live as long as the link.
 */
#include "memory_link.h"

#include "manual_clock.h"

namespace talix::test {

MemoryLink::MemoryLink(ManualClock& clock) : m_clock(clock) {}

MemoryLink::~MemoryLink() = default;

void MemoryLink::feed(const QByteArray& bytes) {
    m_input += bytes;
    if (m_reportsArrival && isOpen() && !bytes.isEmpty()) reportArrival();
}

void MemoryLink::feedLater(const QByteArray& bytes, int afterMs) {
    auto timer = m_clock.makeTicker(true, [this, bytes] {
        // A reply that falls due after the port closed or was lost is dropped.
        if (m_openPort != 0) feed(bytes);
    });
    timer->start(afterMs);
    m_deliveries.push_back(std::move(timer));
}

void MemoryLink::lose() {
    const bool wasOpen = isOpen();
    // Port 0 means closed; pending input goes too, and only a link that was open reports the loss.
    m_openPort = 0;
    m_input.clear();
    if (wasOpen) reportLost();
}

QStringList MemoryLink::lines() const {
    QByteArray all;
    for (const Written& w : m_writes)
        all += w.bytes;
    QStringList lines = QString::fromLatin1(all).split(QLatin1Char('\r'));
    // Writes are joined first, so a line split over writes counts once; text ending in CR leaves
    // an empty last piece, which is dropped.
    lines.removeLast(); // the text after the last CR is no complete line
    return lines;
}

bool MemoryLink::open(int portNumber) {
    m_openAttempts.push_back(portNumber);
    if (!m_openable.contains(portNumber)) return false;
    m_openPort = portNumber;
    m_input.clear();
    return true;
}

std::optional<qint64> MemoryLink::bytesWaiting() {
    if (!isOpen() || m_failReads) return std::nullopt;
    return m_input.size();
}

std::optional<QByteArray> MemoryLink::readAll() {
    if (!isOpen() || m_failReads) return std::nullopt;
    QByteArray out;
    out.swap(m_input);
    return out;
}

bool MemoryLink::write(const QByteArray& bytes) {
    if (!isOpen()) return false;
    m_writes.push_back({m_clock.nowMs(), bytes});
    for (const char c : bytes) {
        if (c != '\r') {
            m_line += c;
            continue;
        }
        const QString line = QString::fromLatin1(m_line);
        m_line.clear();
        // m_line carries over between writes, so a command split across them is answered once its
        // CR arrives.
        if (!m_responder) continue;
        const QByteArray reply = m_responder(line);
        if (!reply.isEmpty()) feedLater(reply, m_replyDelayMs);
    }
    if (m_holdWrites) return true;
    if (m_writeDelayMs == 0) {
        reportWritten();
        return true;
    }
    auto timer = m_clock.makeTicker(true, [this] { reportWritten(); });
    timer->start(m_writeDelayMs);
    m_deliveries.push_back(std::move(timer));
    return true;
}

bool MemoryLink::discardInput() {
    if (!isOpen()) return false;
    m_input.clear();
    return true;
}

} // namespace talix::test
