#include "cli/device_failure_text.h"

#include "core/texts.h"
#include "device/command_channel.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <unistd.h>

namespace talix {

namespace {

QString quoted(const QString& text) {
    return QStringLiteral(" (") + text + QLatin1Char(')');
}

QString portName(const QString& portPath) {
    return portPath.isEmpty() ? QStringLiteral("the serial port") : portPath;
}

} // namespace

QString reasonOfDeviceMessage(const QString& message, const QString& portPath) {
    if (message.contains(CommandChannel::timeoutReply()))
        return QStringLiteral("timeout: the logger stopped answering on ") + portName(portPath) +
               quoted(message);
    if (message.contains(CommandChannel::portErrorReply()))
        return QStringLiteral("communication error: ") + portName(portPath) +
               QStringLiteral(" failed or the adapter was pulled out") + quoted(message);
    if (message == Texts::communicationError())
        return QStringLiteral("communication error: the logger's replies lacked their echo") +
               quoted(message);
    if (message == Texts::downloadFailed())
        return QStringLiteral("download failed: the records did not arrive complete") + quoted(message);
    if (message == Texts::settingRefused())
        return QStringLiteral("the logger refused the setting (an error reply to every try)") +
               quoted(message);
    if (message == Texts::commandRefused())
        return QStringLiteral("the logger refused a command (an error reply to every try)") + quoted(message);
    if (message == Texts::noDownloadData())
        return QStringLiteral("nothing recorded on the logger") + quoted(message);
    if (message == Texts::portNumberRange())
        return QStringLiteral("the adapter's port number is above 16") + quoted(message);
    return message;
}

QString reasonOfUnansweredPort(const QString& portPath) {
    const QString started = quoted(Texts::communicationNotStarted());
    if (portPath.isEmpty()) return QStringLiteral("the logger's adapter has no serial port") + started;
    const QFileInfo info(portPath);
    if (!info.exists()) return portPath + QStringLiteral(": no such serial port") + started;
    const QByteArray path = QFile::encodeName(portPath);
    if (::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES) {
        // Serial adapters belong to the dialout group; a port of another group
        // (a pseudo-terminal: tty) names its own.
        QString group = info.group();
        if (group.isEmpty() || group == QLatin1String("root")) group = QStringLiteral("dialout");
        return portPath + QStringLiteral(": permission denied; add the user to the ") + group +
               QStringLiteral(" group (sudo usermod -aG ") + group +
               QStringLiteral(" $USER) and log in again") + started;
    }
    // A port another program holds (its lock, or exclusive use) cannot be opened
    // although it may be read and written: say so rather than blame the logger.
    QSerialPort probe(portPath);
    if (!probe.open(QIODevice::ReadWrite)) {
        if (probe.error() == QSerialPort::PermissionError)
            return portPath + QStringLiteral(": in use by another program") + started;
    } else {
        probe.close();
    }
    return QStringLiteral("no logger answered on ") + portPath + started;
}

} // namespace talix
