#include "cli/device_failure_text.h"

#include "core/lang_japanese.h"
#include "device/command_channel.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace talix {

namespace {

QString Quoted(const QString& text) {
    return QStringLiteral(" (") + text + QLatin1Char(')');
}

QString PortName(const QString& portPath) {
    return portPath.isEmpty() ? QStringLiteral("the serial port") : portPath;
}

} // namespace

QString ReasonOfDeviceMessage(const QString& message, const QString& portPath) {
    const auto& t = Lang();
    if (message.contains(CommandChannel::COMMAND_MESSAGE_TIMEOUT()))
        return QStringLiteral("timeout: the logger stopped answering on ") + PortName(portPath) +
               Quoted(message);
    if (message.contains(CommandChannel::COMMAND_MESSAGE_COMPORT_ERROR()))
        return QStringLiteral("communication error: ") + PortName(portPath) +
               QStringLiteral(" failed or the adapter was pulled out") + Quoted(message);
    if (message == t.LANG_0123())
        return QStringLiteral("communication error: the logger's replies lacked their echo") +
               Quoted(message);
    if (message == t.LANG_0045())
        return QStringLiteral("download failed: the records did not arrive complete") + Quoted(message);
    if (message == t.LANG_0044()) return QStringLiteral("nothing recorded on the logger") + Quoted(message);
    if (message == t.LANG_0061())
        return QStringLiteral("the adapter's port number is above 16") + Quoted(message);
    return message;
}

QString ReasonOfUnansweredPort(const QString& portPath) {
    const QString started = Quoted(Lang().LANG_0107());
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
    return QStringLiteral("no logger answered on ") + portPath + started;
}

} // namespace talix
