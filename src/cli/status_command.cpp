/*
 * Runs the status command: parses its options, connects to the logger through a DeviceSession, and
 * prints the operation panel's status report on standard output.
 */
#include "cli/status_command.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/cli_event_loop.h"
#include "cli/cli_options.h"
#include "cli/device_session.h"
#include "cli/status_report.h"

namespace talix {

CliResult runStatusCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<StatusOptions> options = parseStatusOptions(words, context, stop);
    // stop already holds the failure that parseStatusOptions set.
    if (!options) return stop;
    DeviceSession session(options->device, context);
    return runUntilFinished([&](const CliFinish& finish) {
        session.connectLogger([&session, &context, finish](std::optional<CliResult> failure) {
            // A failed connection ends the command with that failure, and nothing is printed.
            if (failure) {
                finish(*failure);
                return;
            }
            context.out << statusReportText(*session.app().currentStatus());
            // Flushed before finishing, so the report is out before the exit status is returned.
            context.out.flush();
            finish(CliResult::success());
        });
    });
}

} // namespace talix
