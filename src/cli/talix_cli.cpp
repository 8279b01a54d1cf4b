/*
 * Maps each command word to the function that runs it and hands the whole argument list to
 * runCliCommandLine, which selects the command. The six set-up commands share the runSetup
 * template, instantiated with their SetupCommand value.
 */
#include "cli/talix_cli.h"

#include "cli/archive_command.h"
#include "cli/cli_command_line.h"
#include "cli/download_command.h"
#include "cli/hours_command.h"
#include "cli/realtime_command.h"
#include "cli/report_command.h"
#include "cli/setup_command.h"
#include "cli/status_command.h"

namespace talix {

namespace {

// Each entry pairs the word typed after the program name with the runner that gets the rest of the
// command line. Adding a command means adding a row here.
const CliCommand kCommands[] = {
    {"status", runStatusCommand},
    {"download", runDownloadCommand},
    {"realtime", runRealtimeCommand},
    {"start", runSetup<SetupCommand::Start>},
    {"cancel-reservation", runSetup<SetupCommand::CancelReservation>},
    {"set-clock", runSetup<SetupCommand::SetClock>},
    {"set-name", runSetup<SetupCommand::SetName>},
    {"set-mode", runSetup<SetupCommand::SetMode>},
    {"set-interval", runSetup<SetupCommand::SetInterval>},
    {"hours", runHoursCommand},
    {"report", runReportCommand},
    {"archive", runArchiveCommand},
};

} // namespace

int runTalixCli(const QStringList& arguments, CliContext& context) {
    return runCliCommandLine(arguments, context, kCommands);
}

} // namespace talix
