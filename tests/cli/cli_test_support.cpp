#include "cli_test_support.h"

#include "cli/talix_cli.h"
#include "files/csv_codec.h"

#include <QFile>
#include <QTextStream>

namespace talix::test {

CliRun RunCli(const QStringList& words, const std::function<void(CliContext&)>& setUp) {
    CliRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    CliContext context(out, err);
    if (setUp) setUp(context);
    run.code = RunTalixCli(QStringList{QStringLiteral("talix-cli")} + words, context);
    out.flush();
    err.flush();
    return run;
}

CliRun RunCliProcess(const QStringList& words, int limitMs) {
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
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(QStringLiteral(TALIX_SIM_EXE), options);
    if (!process_.waitForStarted(10'000)) return;
    while (!process_.canReadLine() && process_.waitForReadyRead(10'000)) {
    }
    path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

SimProcess::~SimProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void WriteDataFile(const QString& path, const QStringList& lines) {
    std::string bytes;
    for (const QString& line : lines) {
        AppendCp932(bytes, line);
        bytes += "\r\n";
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QStringList ReadDataFileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const std::optional<QString> text = DecodeCp932(std::string_view(bytes.constData(), bytes.size()));
    if (!text) return {};
    return text->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace talix::test
