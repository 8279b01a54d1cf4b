#pragma once
// The talix-cli that starts first holds only what reading a data file needs, so
// that `hours` starts without the device and printing libraries. Every other
// command line is handed over, unchanged, to talix-cli-full, the program with all
// the commands, found beside it or where the package installs it; never through
// the search path.
#include <QStringList>

namespace talix {

struct CliContext;

// Where talix-cli-full is looked for, in order, from the folder of the running
// program.
QStringList fullCliCandidates(const QString& programFolder);

// Why path cannot be run after the given errno: the first folder on the way
// that this user may not enter, else the error itself.
QString unreachableReason(const QString& path, int error);

// Replaces this process with talix-cli-full run with argv. Returns only when
// that cannot be done, after saying so on standard error, with the exit status
// to end with (kExitNotRunnable).
int handOverToFullCli(char** argv, CliContext& context);

} // namespace talix
