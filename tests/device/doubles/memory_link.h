#pragma once
// A serial link in memory for tick-by-tick tests: records every open and every
// write with its time on the manual clock, and answers each complete command line
// through a responder, after a delay.
#include "device/serial_link.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace talix {
class DeviceTimer;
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

    void SetOpenablePorts(std::set<int> ports) { openable_ = std::move(ports); }
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    void SetReplyDelayMs(int ms) { reply_delay_ms_ = ms; }

    // Bytes arriving now, or after a delay.
    void Feed(const QByteArray& bytes) { input_ += bytes; }
    void FeedLater(const QByteArray& bytes, int afterMs);
    // The device vanishes: the port closes and the loss is reported.
    void Lose();
    void FailReads(bool fail) { fail_reads_ = fail; }

    const std::vector<Written>& Writes() const { return writes_; }
    // The complete lines written so far, without their CR.
    QStringList Lines() const;
    const std::vector<int>& OpenAttempts() const { return open_attempts_; }
    int OpenPort() const { return open_port_; }

    bool Open(int portNumber) override;
    void Close() override { open_port_ = 0; }
    bool IsOpen() const override { return open_port_ != 0; }
    std::optional<qint64> BytesWaiting() override;
    std::optional<QByteArray> ReadAll() override;
    bool Write(const QByteArray& bytes) override;
    bool DiscardInput() override;

private:
    ManualClock& clock_;
    std::set<int> openable_{1};
    Responder responder_;
    int reply_delay_ms_ = 5;
    int open_port_ = 0;
    bool fail_reads_ = false;
    QByteArray input_;
    QByteArray line_;
    std::vector<Written> writes_;
    std::vector<int> open_attempts_;
    std::vector<std::unique_ptr<DeviceTimer>> deliveries_;
};

} // namespace talix::test
