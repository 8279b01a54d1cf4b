#include "device/qt_serial_link.h"

#include "device/port_resolver.h"

namespace talix {

QtSerialLink::QtSerialLink(const PortResolver& resolver) : resolver_(resolver) {
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
}

QtSerialLink::~QtSerialLink() {
    QObject::disconnect(&port_, nullptr, nullptr, nullptr);
    if (port_.isOpen()) port_.close();
}

bool QtSerialLink::Open(int portNumber) {
    if (port_.isOpen()) port_.close();
    const QString path = resolver_.PortPath(portNumber);
    if (path.isEmpty()) return false;
    port_.setPortName(path);
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(0); // everything that arrives is kept until read
    if (!port_.open(QIODevice::ReadWrite)) {
        port_.clearError();
        return false;
    }
    // A pseudo-terminal has no modem lines; failing to lower RTS there is harmless.
    port_.setRequestToSend(false);
    port_.clearError();
    return true;
}

void QtSerialLink::Close() {
    if (port_.isOpen()) port_.close();
    port_.clearError();
}

bool QtSerialLink::IsOpen() const {
    return port_.isOpen();
}

std::optional<qint64> QtSerialLink::BytesWaiting() {
    if (!port_.isOpen()) return std::nullopt;
    return port_.bytesAvailable();
}

std::optional<QByteArray> QtSerialLink::ReadAll() {
    if (!port_.isOpen()) return std::nullopt;
    return port_.readAll();
}

bool QtSerialLink::Write(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    // QSerialPort hands the bytes to the driver on the next turn of the event
    // loop. (Its flush() would also wait for the line to drain, which on a
    // pseudo-terminal served by this same thread takes several milliseconds.)
    if (port_.write(bytes) != bytes.size()) return false;
    const QSerialPort::SerialPortError error = port_.error();
    return port_.isOpen() && error != QSerialPort::WriteError && error != QSerialPort::ResourceError;
}

bool QtSerialLink::DiscardInput() {
    if (!port_.isOpen()) return false;
    return port_.clear(QSerialPort::Input);
}

void QtSerialLink::OnError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
    const bool wasOpen = port_.isOpen();
    Close();
    if (wasOpen) ReportLost();
}

} // namespace talix
