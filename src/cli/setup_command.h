#pragma once
// talix-cli start, set-clock, set-name, set-mode, set-interval and
// cancel-reservation: the logger is set up through the device job of the
// operation panel's button or the recording settings dialog, with the request
// record those make, and the status is printed after the change as "status"
// prints it.
#include "cli/cli_result.h"
#include "cli/setup_options.h"

#include <QStringList>

namespace talix {

struct CliContext;

// words: the command line after the command's name.
CliResult runSetupCommand(SetupCommand command, const QStringList& words, CliContext& context);

template <SetupCommand command> CliResult runSetup(const QStringList& words, CliContext& context) {
    return runSetupCommand(command, words, context);
}

} // namespace talix
