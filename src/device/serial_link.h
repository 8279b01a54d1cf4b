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
    virtual bool open(int portNumber) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Bytes received and not yet read; none when the port fails.
    virtual std::optional<qint64> bytesWaiting() = 0;
    // Everything received so far; none when the read fails.
    virtual std::optional<QByteArray> readAll() = 0;
    // Sends bytes at once; false when the port fails.
    virtual bool write(const QByteArray& bytes) = 0;
    // Drops whatever has been received so far; false when the port fails.
    virtual bool discardInput() = 0;

    // Whether the link calls the arrival handler when bytes arrive. A link that
    // cannot tell is polled by its reader instead.
    virtual bool reportsArrival() const { return false; }

    // Called when bytes have arrived and can be read; never inside a call into
    // the link.
    void setArrivalHandler(std::function<void()> handler) { m_arrivalHandler = std::move(handler); }
    // Called when the port is lost while open (device removed, read error).
    // The link has already closed the port when the handler runs. It may run
    // inside write() when the write finds the device gone.
    void setLostHandler(std::function<void()> handler) { m_lostHandler = std::move(handler); }
    // Called once everything written so far has been handed to the device (it may
    // run inside write() when that happens at once).
    void setWrittenHandler(std::function<void()> handler) { m_writtenHandler = std::move(handler); }

protected:
    void reportArrival() {
        if (m_arrivalHandler) m_arrivalHandler();
    }
    void reportLost() {
        if (m_lostHandler) m_lostHandler();
    }
    void reportWritten() {
        if (m_writtenHandler) m_writtenHandler();
    }

private:
    std::function<void()> m_arrivalHandler;
    std::function<void()> m_lostHandler;
    std::function<void()> m_writtenHandler;
};

} // namespace talix
