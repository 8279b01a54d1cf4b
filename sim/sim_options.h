#pragma once
// Options of the simulated logger, from the command line of talix-logger-sim or
// from the application's --demo.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "sim/fault_plan.h"

namespace talix::sim {

struct SimOptions {
    bool demo = false;       // start with the demo recording
    bool paced = false;      // replies at real 115200 8N1 byte timing
    double accelerate = 1.0; // the logger's time runs this many times faster
    std::vector<Fault> faults;
};

struct SimOptionsParse {
    std::optional<SimOptions> options; // empty on error or when help was asked for
    QString message;                   // the error, or the help text
    bool helpRequested = false;
};

// Reads the program's arguments (the first one is the program name).
SimOptionsParse parseSimOptions(const QStringList& arguments);

} // namespace talix::sim
