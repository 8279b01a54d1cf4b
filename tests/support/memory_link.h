#pragma once
// A serial link in memory for tick-by-tick tests: records every open and every
// write with its time on the manual clock, and answers each complete command line
// through a responder, after a delay. Arriving bytes are reported at once, or,
// when told so, not at all (a link its reader has to poll).
#include "device/serial_link.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace talix {
class DeviceTicker;
}

namespace talix::test {

class ManualClock;

class MemoryLink : public SerialLink {
public:
    struct Written {
        qint64 atMs;
        QByteArray bytes;
    };
    // The reply to a command line (without its CR); empty for no reply.
    using Responder = std::function<QByteArray(const QString& line)>;

    explicit MemoryLink(ManualClock& clock);
    ~MemoryLink() override;

    void setOpenablePorts(std::set<int> ports) { m_openable = std::move(ports); }
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    void setReplyDelayMs(int ms) { m_replyDelayMs = ms; }
    // How long a write takes to leave (0: at once, inside write()).
    void setWriteDelayMs(int ms) { m_writeDelayMs = ms; }
    // Writes never leave: the device is stuck.
    void holdWrites(bool hold) { m_holdWrites = hold; }

    // Whether arriving bytes are reported (default true).
    void setReportsArrival(bool reports) { m_reportsArrival = reports; }

    // Bytes arriving now, or after a delay.
    void feed(const QByteArray& bytes);
    void feedLater(const QByteArray& bytes, int afterMs);
    // The device vanishes: the port closes and the loss is reported.
    void lose();
    void failReads(bool fail) { m_failReads = fail; }

    const std::vector<Written>& writes() const { return m_writes; }
    // The complete lines written so far, without their CR.
    QStringList lines() const;
    const std::vector<int>& openAttempts() const { return m_openAttempts; }
    int openPort() const { return m_openPort; }

    bool open(int portNumber) override;
    void close() override { m_openPort = 0; }
    bool isOpen() const override { return m_openPort != 0; }
    std::optional<qint64> bytesWaiting() override;
    std::optional<QByteArray> readAll() override;
    bool write(const QByteArray& bytes) override;
    bool discardInput() override;
    bool reportsArrival() const override { return m_reportsArrival; }

private:
    ManualClock& m_clock;
    std::set<int> m_openable{1};
    Responder m_responder;
    int m_replyDelayMs = 5;
    int m_writeDelayMs = 0;
    bool m_holdWrites = false;
    bool m_reportsArrival = true;
    int m_openPort = 0;
    bool m_failReads = false;
    QByteArray m_input;
    QByteArray m_line;
    std::vector<Written> m_writes;
    std::vector<int> m_openAttempts;
    std::vector<std::unique_ptr<DeviceTicker>> m_deliveries;
};

} // namespace talix::test
