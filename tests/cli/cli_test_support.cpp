#include "cli_test_support.h"

#include "cli/talix_cli.h"
#include "core/cp932_codec.h"

#include <QFile>
#include <QTextStream>

namespace talix::test {

CliRun runCli(const QStringList& words, const std::function<void(CliContext&)>& setUp) {
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    CliContext context(out, err);
    if (setUp) setUp(context);
    run.code = runTalixCli(QStringList{QStringLiteral("talix-cli")} + words, context);
    out.flush();
    err.flush();
    return run;
}

CliRun runCliProcess(const QStringList& words, int limitMs) {
    QProcess process;
    process.start(QStringLiteral(TALIX_CLI_EXE), words);
    CliRun run;
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

SimProcess::SimProcess(const QStringList& options) {
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(TALIX_SIM_EXE), options);
    if (!m_process.waitForStarted(10'000)) return;
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10'000)) {
    }
    m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

SimProcess::~SimProcess() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void writeDataFile(const QString& path, const QStringList& lines) {
    std::string bytes;
    for (const QString& line : lines) {
        appendCp932(bytes, line);
        bytes += "\r\n";
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QStringList readDataFileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const std::optional<QString> text = decodeCp932(std::string_view(bytes.constData(), bytes.size()));
    if (!text) return {};
    return text->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace talix::test
