// talix-logger-sim: a simulated ZR-30V logger on a pseudo-terminal. Prints the
// slave path to open as the serial port, then serves until killed.
#include "sim/simulated_adapter.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("talix-logger-sim"));
    const talix::sim::SimOptionsParse parsed = talix::sim::parseSimOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fprintf(parsed.helpRequested ? stdout : stderr, "%s\n", qPrintable(parsed.message));
        return parsed.helpRequested ? 0 : 2;
    }
    talix::sim::SimulatedAdapter adapter(*parsed.options);
    if (!adapter.plugIn()) {
        std::fprintf(stderr, "cannot open a pseudo-terminal: %s\n",
                     qPrintable(adapter.server().errorString()));
        return 1;
    }
    QObject::connect(&adapter, &talix::sim::SimulatedAdapter::unplugged, &app, [] {
        std::fprintf(stderr, "unplugged\n");
        QCoreApplication::exit(0);
    });
    std::printf("%s\n", qPrintable(adapter.portPath()));
    std::fflush(stdout);
    return app.exec();
}
