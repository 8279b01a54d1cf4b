#pragma once
// The outcome of a command: its exit status and, on failure, the one-line reason
// printed on standard error.
#include <QString>

namespace talix {

enum CliExitCode : int {
    kExitSuccess = 0,
    // No adapter, port not accessible, timeout, communication error; or a logger
    // in no state for the command (recording, reserved, data never downloaded,
    // low battery).
    kExitDeviceFailure = 1,
    kExitUsage = 2, // bad command line
    kExitNothingRecorded = 3,
    kExitFileFailure = 4, // a data file that cannot be read, or written
    // The output was made from a data file whose damaged lines were left out (told
    // on standard error): it covers the other lines only.
    kExitLinesLeftOut = 5,
    // The archive cannot be opened or an operation on it failed, or its check
    // found problems.
    kExitArchiveFailure = 6,
    // Plus the signal's number (130 for SIGINT, 143 for SIGTERM): interrupted with
    // nothing to save, the status a shell gives a program the signal ended.
    kExitSignalBase = 128,
    // The program that runs the command is missing or cannot be run: the status
    // a shell gives a command it cannot run.
    kExitNotRunnable = 127,
};

struct CliResult {
    int code = kExitSuccess;
    QString reason; // empty on success

    static CliResult success() { return {}; }
    static CliResult failure(int exitCode, QString why) { return {exitCode, std::move(why)}; }
    bool ok() const { return code == kExitSuccess; }
};

} // namespace talix
