/*
 * Turns how a device job ended into a one-line reason, naming the serial port where one is known.
 * reasonOfJobResult picks a sentence for each JobOutcome and appends the job's own message in
 * parentheses. A job that no logger answered goes to reasonOfUnansweredPort instead. That function
 * checks the port itself: whether the path exists, whether this user may read and write it, and
 * whether it opens at all. Each reason it gives ends with the note that communication did not
 * start.
 */
#include "cli/device_failure_text.h"

#include "core/texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <unistd.h>

namespace talix {

namespace {

// Builds the parenthesised tail added after a reason, e.g. "busy" becomes " (busy)".
QString quoted(const QString& text) {
    return QStringLiteral(" (") + text + QLatin1Char(')');
}

// An empty path, as the session holds before any adapter connected, reads as "the serial port"
// inside the sentence.
QString portName(const QString& portPath) {
    return portPath.isEmpty() ? QStringLiteral("the serial port") : portPath;
}

} // namespace

QString reasonOfJobResult(const JobResult& result, const QString& portPath) {
    const QString message = quoted(result.message);
    switch (result.outcome) {
    // Done leaves the switch and gets the generic "the <job> failed" line at the end, as does any
    // outcome not listed.
    case JobOutcome::Done:
        break;
    case JobOutcome::TimedOut:
        return QStringLiteral("timeout: the logger stopped answering on ") + portName(portPath) + message;
    case JobOutcome::PortLost:
        return QStringLiteral("communication error: ") + portName(portPath) +
               QStringLiteral(" failed or the adapter was pulled out") + message;
    case JobOutcome::CommunicationError:
        return QStringLiteral("communication error: the logger's replies lacked their echo") + message;
    case JobOutcome::DownloadIncomplete:
        return QStringLiteral("download failed: the records did not arrive complete") + message;
    case JobOutcome::RefusedByLogger:
        return (result.refusedSetting ? QStringLiteral("the logger refused the setting (an error reply to every try)")
                                      : QStringLiteral("the logger refused a command (an error reply to every try)")) +
               message;
    case JobOutcome::NothingRecorded:
        return QStringLiteral("nothing recorded on the logger") + message;
    case JobOutcome::RefusedByState:
        // Only on the connection job is this outcome worded as a port-number limit; for other jobs
        // the job's message follows "refused: " bare, not in parentheses.
        if (result.job == LoggerJob::Connect)
            return QStringLiteral("the adapter's port number is above 16") + message;
        return QStringLiteral("refused: ") + result.message;
    case JobOutcome::NoLoggerAnswered:
        // No job message is quoted here: the port is checked directly for a likelier cause.
        return reasonOfUnansweredPort(portPath);
    case JobOutcome::Cancelled:
        return QStringLiteral("the ") + jobName(result.job) + QStringLiteral(" was cancelled");
    }
    return QStringLiteral("the ") + jobName(result.job) + QStringLiteral(" failed");
}

// The checks go from the cheapest to an actual open, and the first one that applies names the
// cause: no path, a missing path, access denied, a port held elsewhere, else no answer.
QString reasonOfUnansweredPort(const QString& portPath) {
    const QString started = quoted(Texts::communicationNotStarted());
    if (portPath.isEmpty()) return QStringLiteral("the logger's adapter has no serial port") + started;
    const QFileInfo info(portPath);
    if (!info.exists()) return portPath + QStringLiteral(": no such serial port") + started;
    const QByteArray path = QFile::encodeName(portPath);
    // access() tests with the real user id; only EACCES counts as a permission problem, and other
    // errors fall through to the open probe.
    if (::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES) {
        // Serial adapters belong to the dialout group; a port of another group
        // (a pseudo-terminal: tty) names its own.
        QString group = info.group();
        // A port owned by root or with no group name gives the usual dialout; a port of group tty
        // names tty in the advice.
        if (group.isEmpty() || group == QLatin1String("root")) group = QStringLiteral("dialout");
        return portPath + QStringLiteral(": permission denied; add the user to the ") + group +
               QStringLiteral(" group (sudo usermod -aG ") + group +
               QStringLiteral(" $USER) and log in again") + started;
    }
    // A port another program holds (its lock, or exclusive use) cannot be opened
    // although it may be read and written: say so rather than blame the logger.
    QSerialPort probe(portPath);
    // An open failing for another reason falls through to the generic line; an open that succeeds
    // is closed at once, as it was only a probe.
    if (!probe.open(QIODevice::ReadWrite)) {
        if (probe.error() == QSerialPort::PermissionError)
            return portPath + QStringLiteral(": in use by another program") + started;
    } else {
        probe.close();
    }
    return QStringLiteral("no logger answered on ") + portPath + started;
}

} // namespace talix
