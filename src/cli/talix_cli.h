#pragma once
// talix-cli: the commands of TALIX Control without a display (status, download,
// realtime, the set-up commands, hours, report). Runs one command line and gives
// its exit status; a failure ends with one line on standard error: "talix-cli
// COMMAND: reason".
#include <QStringList>

namespace talix {

struct CliContext;

// arguments: as the program received them, the program name first.
int runTalixCli(const QStringList& arguments, CliContext& context);

} // namespace talix
