#pragma once
// The serial link on QSerialPort. A read or resource error means the device is
// gone: the port is closed at once and the loss reported, because on a vanished
// device QSerialPort would otherwise keep reporting errors and stay "open".
#include "device/serial_link.h"

#include <QSerialPort>

namespace talix {

class PortResolver;

class QtSerialLink : public SerialLink {
public:
    explicit QtSerialLink(const PortResolver& resolver);
    ~QtSerialLink() override;

    bool Open(int portNumber) override;
    void Close() override;
    bool IsOpen() const override;
    std::optional<qint64> BytesWaiting() override;
    std::optional<QByteArray> ReadAll() override;
    bool Write(const QByteArray& bytes) override;
    bool DiscardInput() override;

private:
    void OnError(QSerialPort::SerialPortError error);

    const PortResolver& resolver_;
    QSerialPort port_;
};

} // namespace talix
