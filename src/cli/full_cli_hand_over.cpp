#include "cli/full_cli_hand_over.h"

#include "cli/cli_context.h"
#include "cli/cli_result.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace talix {

QStringList fullCliCandidates(const QString& programFolder) {
    const QDir folder(programFolder);
    return {QDir::cleanPath(folder.filePath(QStringLiteral(TALIX_CLI_FULL_FROM_BINDIR))),
            folder.filePath(QStringLiteral("talix-cli-full"))};
}

QString unreachableReason(const QString& path, int error) {
    const QString errorText = QString::fromLocal8Bit(std::strerror(error));
    if (error != EACCES && error != ENOENT) return errorText;
    // The folders on the way, from the root down to the file's own.
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (::access(QFile::encodeName(folder).constData(), X_OK) != 0) {
            if (errno == EACCES)
                return QStringLiteral("this user may not enter the folder ") + folder + QStringLiteral(" (") +
                       QString::fromLocal8Bit(std::strerror(EACCES)) + QLatin1Char(')');
            break; // the folder is missing: the file is too
        }
        if (i + 1 == parts.size()) break;
        folder = QDir(folder).filePath(parts[i]);
    }
    return errorText;
}

int handOverToFullCli(char** argv, CliContext& context) {
    const QStringList candidates = fullCliCandidates(QCoreApplication::applicationDirPath());
    QString tried;
    int error = ENOENT;
    for (const QString& candidate : candidates) {
        const QByteArray path = QFile::encodeName(candidate);
        struct stat info {};
        if (::stat(path.constData(), &info) != 0) {
            // A place this user cannot look into is named rather than taken for a missing file.
            if (errno == EACCES && tried.isEmpty()) {
                tried = candidate;
                error = EACCES;
            }
            continue;
        }
        context.out.flush();
        context.err.flush();
        ::execv(path.constData(), argv);
        error = errno; // still here: it could not be run
        tried = candidate;
        break;
    }
    if (tried.isEmpty()) tried = candidates.constFirst();
    context.err << QStringLiteral("talix-cli: cannot run ") << tried << QStringLiteral(": ")
                << unreachableReason(tried, error) << '\n';
    context.err.flush();
    return kExitNotRunnable;
}

} // namespace talix
