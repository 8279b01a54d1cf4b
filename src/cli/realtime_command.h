#pragma once
// talix-cli realtime: a real-time measurement of N samples at an interval of the
// application's choice list, saved as a data file. As on the operation panel,
// only a stopped logger without a reservation is measured.
#include "cli/cli_result.h"

#include <QStringList>

namespace talix {

struct CliContext;

// words: the command line after "realtime".
CliResult runRealtimeCommand(const QStringList& words, CliContext& context);

} // namespace talix
