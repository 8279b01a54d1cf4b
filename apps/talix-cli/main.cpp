// talix-cli: TALIX Control without a display. Reads the operating hours of a
// data file itself and hands every other command line to talix-cli-full, so
// that `hours` starts without the device and printing libraries.
#include "cli/cli_command_line.h"
#include "cli/cli_context.h"
#include "cli/full_cli_hand_over.h"
#include "cli/hours_command.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

const talix::CliCommand kCommands[] = {
    {"hours", talix::runHoursCommand},
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talix-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    talix::CliContext context(out, err);
    context.errIsTerminal = ::isatty(STDERR_FILENO) != 0;
    return talix::runCliCommandLine(QCoreApplication::arguments(), context, kCommands,
                                    [&] { return talix::handOverToFullCli(argv, context); });
}
