// talix-cli: TALIX Control without a display.
#include "cli/cli_context.h"
#include "cli/talix_cli.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talix-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    talix::CliContext context(out, err);
    context.errIsTerminal = ::isatty(STDERR_FILENO) != 0;
    return talix::runTalixCli(QCoreApplication::arguments(), context);
}
