#pragma once
// The byte pipe under the command channel: a serial port opened by port number
// at 115200 baud, no parity, 8 data bits, 1 stop bit, RTS off. Production code
// uses QSerialPort (QtSerialLink); tests use an in-memory link or a simulator
// on a pseudo-terminal.
#include <QByteArray>

#include <functional>
#include <optional>

namespace talix {

class SerialLink {
public:
    virtual ~SerialLink() = default;

    // Opens the port with the line settings above; false when it cannot be opened.
    virtual bool Open(int portNumber) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Bytes received and not yet read; none when the port fails.
    virtual std::optional<qint64> BytesWaiting() = 0;
    // Everything received so far; none when the read fails.
    virtual std::optional<QByteArray> ReadAll() = 0;
    // Sends bytes at once; false when the port fails.
    virtual bool Write(const QByteArray& bytes) = 0;
    // Drops whatever has been received so far; false when the port fails.
    virtual bool DiscardInput() = 0;

    // Called when the port is lost while open (device removed, read error).
    // The link has already closed the port when the handler runs.
    void SetLostHandler(std::function<void()> handler) { lost_handler_ = std::move(handler); }

protected:
    void ReportLost() {
        if (lost_handler_) lost_handler_();
    }

private:
    std::function<void()> lost_handler_;
};

} // namespace talix
