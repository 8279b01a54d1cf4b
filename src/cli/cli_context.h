#pragma once
// What a command of talix-cli runs with: its output streams, whether standard
// error is a terminal (progress bars are drawn only there), and the seams the
// tests use to run every command in-process against a simulated logger.
#include <QTextStream>

#include <functional>

namespace talix {

namespace sim {
class SimulatedAdapter;
}

struct CliContext {
    CliContext(QTextStream& outStream, QTextStream& errStream) : out(outStream), err(errStream) {}

    QTextStream& out; // results: status lines, the operating-time table
    QTextStream& err; // messages, reasons, progress bars
    bool errIsTerminal = false;

    // The PC clock as a day number for the device link and the built-in
    // simulated logger; empty: the system clock.
    std::function<double()> pcClock;
    // The simulated logger behind --demo; none: a new one for each command.
    sim::SimulatedAdapter* demoLogger = nullptr;
    // How long the adapter watch may take to find the logger's adapter.
    int adapterWaitMs = 3000;
};

} // namespace talix
