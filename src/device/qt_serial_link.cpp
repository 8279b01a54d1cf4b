#include "device/qt_serial_link.h"

#include "device/port_resolver.h"

namespace talix {

QtSerialLink::QtSerialLink(const PortResolver& resolver) : m_resolver(resolver) {
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
    QObject::connect(&m_port, &QSerialPort::bytesWritten, &m_port, [this] { onBytesWritten(); });
    QObject::connect(&m_port, &QSerialPort::readyRead, &m_port, [this] { reportArrival(); });
}

QtSerialLink::~QtSerialLink() {
    QObject::disconnect(&m_port, nullptr, nullptr, nullptr);
    if (m_port.isOpen()) m_port.close();
}

bool QtSerialLink::open(int portNumber) {
    if (m_port.isOpen()) m_port.close();
    const QString path = m_resolver.portPath(portNumber);
    if (path.isEmpty()) return false;
    m_port.setPortName(path);
    m_port.setBaudRate(QSerialPort::Baud115200);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(0); // everything that arrives is kept until read
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_port.clearError();
        return false;
    }
    // A pseudo-terminal has no modem lines; failing to lower RTS there is harmless.
    m_port.setRequestToSend(false);
    m_port.clearError();
    return true;
}

void QtSerialLink::close() {
    if (m_port.isOpen()) m_port.close();
    m_port.clearError();
}

bool QtSerialLink::isOpen() const {
    return m_port.isOpen();
}

std::optional<qint64> QtSerialLink::bytesWaiting() {
    if (!m_port.isOpen()) return std::nullopt;
    return m_port.bytesAvailable();
}

std::optional<QByteArray> QtSerialLink::readAll() {
    if (!m_port.isOpen()) return std::nullopt;
    return m_port.readAll();
}

void QtSerialLink::onBytesWritten() {
    // Bytes that write() handed over at once were reported then; QSerialPort
    // still signals them on the next turn of the event loop.
    if (m_writtenPending && m_port.bytesToWrite() == 0) {
        m_writtenPending = false;
        reportWritten();
    }
}

bool QtSerialLink::write(const QByteArray& bytes) {
    if (!m_port.isOpen()) return false;
    if (m_port.write(bytes) != bytes.size()) return false;
    // QSerialPort alone would hand the bytes to the driver on the next turn of
    // the event loop and signal them one turn later; flush() hands them over now
    // (without waiting for the line to drain), so the pause after a byte counts
    // from the moment it left. A device that has gone shows up as an error here.
    m_writtenPending = true;
    m_port.flush();
    const QSerialPort::SerialPortError error = m_port.error();
    if (!m_port.isOpen() || error == QSerialPort::WriteError || error == QSerialPort::ResourceError)
        return false;
    if (m_writtenPending && m_port.bytesToWrite() == 0) {
        m_writtenPending = false;
        reportWritten();
    }
    return true;
}

bool QtSerialLink::discardInput() {
    if (!m_port.isOpen()) return false;
    return m_port.clear(QSerialPort::Input);
}

void QtSerialLink::onError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
    const bool wasOpen = m_port.isOpen();
    close();
    if (wasOpen) reportLost();
}

} // namespace talix
