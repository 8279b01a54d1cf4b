#pragma once
// The serial link on QSerialPort. A read or resource error means the device is
// gone: the port is closed at once and the loss reported, because on a vanished
// device QSerialPort would otherwise keep reporting errors and stay "open".
// Written bytes go to the driver within write(), which reports them there.
#include "device/serial_link.h"

#include <QSerialPort>

namespace talix {

class PortResolver;

class QtSerialLink : public SerialLink {
public:
    explicit QtSerialLink(const PortResolver& resolver);
    ~QtSerialLink() override;

    bool open(int portNumber) override;
    void close() override;
    bool isOpen() const override;
    std::optional<qint64> bytesWaiting() override;
    std::optional<QByteArray> readAll() override;
    bool write(const QByteArray& bytes) override;
    bool discardInput() override;
    bool reportsArrival() const override { return true; }

private:
    void onError(QSerialPort::SerialPortError error);
    void onBytesWritten();

    const PortResolver& m_resolver;
    QSerialPort m_port;
    bool m_writtenPending = false; // bytes written and not yet reported as handed over
};

} // namespace talix
