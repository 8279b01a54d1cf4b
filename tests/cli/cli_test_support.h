#pragma once
// Running talix-cli in tests: a command line in-process with captured output,
// the program as a separate process, the logger simulator as a separate process
// on its pseudo-terminal, and data files written in the files' code page.
#include "cli/cli_context.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace talix::test {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
    // The lines of standard error.
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// The command line (without the program name) in-process; setUp adjusts the context.
CliRun runCli(const QStringList& words, const std::function<void(CliContext&)>& setUp = {});

// The talix-cli program in a process of its own.
CliRun runCliProcess(const QStringList& words, int limitMs = 120'000);

// talix-logger-sim in a process of its own, with its options; Path() is the
// pseudo-terminal it serves (empty when it did not start).
class SimProcess {
public:
    explicit SimProcess(const QStringList& options);
    ~SimProcess();
    const QString& path() const { return m_path; }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_path;
};

// Writes lines in code page 932, each ended by CR LF.
void writeDataFile(const QString& path, const QStringList& lines);
// The lines of a data file decoded from code page 932.
QStringList readDataFileLines(const QString& path);

} // namespace talix::test
