#pragma once
// talix-cli status: connects as the application does and prints the status
// lines of the operation panel.
#include "cli/cli_result.h"

#include <QStringList>

namespace talix {

struct CliContext;

// words: the command line after "status".
CliResult runStatusCommand(const QStringList& words, CliContext& context);

} // namespace talix
