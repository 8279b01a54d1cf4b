#pragma once
// talix-cli hours: the daily operating hours of a data file, read as the
// application's open command reads it.
#include "cli/cli_result.h"

#include <QStringList>

namespace talix {

struct CliContext;

// words: the command line after "hours".
CliResult runHoursCommand(const QStringList& words, CliContext& context);

} // namespace talix
