// talix-cli-full: every command of talix-cli, with the device and printing
// libraries; talix-cli hands it the command lines it does not run itself.
#include "cli/cli_context.h"
#include "cli/talix_cli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// Printing needs fonts, hence the graphical application object; without a
// display it runs on the offscreen platform. Every other command stays a
// plain console program.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talix-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    talix::CliContext context(out, err);
    context.errIsTerminal = ::isatty(STDERR_FILENO) != 0;
    return talix::runTalixCli(QCoreApplication::arguments(), context);
}
