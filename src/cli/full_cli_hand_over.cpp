#include "cli/full_cli_hand_over.h"

#include "cli/cli_context.h"
#include "cli/cli_result.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace talix {

QStringList fullCliCandidates(const QString& programFolder) {
    const QDir folder(programFolder);
    return {QDir::cleanPath(folder.filePath(QStringLiteral(TALIX_CLI_FULL_FROM_BINDIR))),
            folder.filePath(QStringLiteral("talix-cli-full"))};
}

int handOverToFullCli(char** argv, CliContext& context) {
    const QStringList candidates = fullCliCandidates(QCoreApplication::applicationDirPath());
    QString tried;
    int error = ENOENT;
    for (const QString& candidate : candidates) {
        if (!QFileInfo::exists(candidate)) continue;
        const QByteArray path = QFile::encodeName(candidate);
        context.out.flush();
        context.err.flush();
        ::execv(path.constData(), argv);
        error = errno; // still here: it could not be run
        tried = candidate;
        break;
    }
    if (tried.isEmpty()) tried = candidates.constFirst();
    context.err << QStringLiteral("talix-cli: cannot run ") << tried << QStringLiteral(": ")
                << QString::fromLocal8Bit(std::strerror(error)) << '\n';
    context.err.flush();
    return kExitNotRunnable;
}

} // namespace talix
