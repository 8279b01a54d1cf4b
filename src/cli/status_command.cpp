#include "cli/status_command.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/cli_event_loop.h"
#include "cli/cli_options.h"
#include "cli/device_session.h"
#include "cli/status_report.h"

namespace talix {

CliResult RunStatusCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<StatusOptions> options = ParseStatusOptions(words, context, stop);
    if (!options) return stop;
    DeviceSession session(options->device, context);
    return RunUntilFinished([&](const CliFinish& finish) {
        session.Connect([&session, &context, finish](std::optional<CliResult> failure) {
            if (failure) {
                finish(*failure);
                return;
            }
            context.out << StatusReportText(*session.App().GetCurrentStatus());
            context.out.flush();
            finish(CliResult::Success());
        });
    });
}

} // namespace talix
