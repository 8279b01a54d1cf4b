#pragma once
// The command line of talix-control: without options the application watches
// the machine's USB adapters; --demo attaches the built-in simulated logger;
// --port PATH talks to a logger on the given serial device.
#include <QString>
#include <QStringList>

#include <optional>

namespace talix {

struct StartOptions {
    bool demo = false;
    QString port;      // empty: not given
    QStringList files; // data files to open, absolute paths
};

struct StartOptionsParse {
    std::optional<StartOptions> options; // none on an error and when help or the version was asked for
    QString message;                     // the error, or the help or version text
    bool exitNormally = false;           // help or version: print the message and end with 0
};

// Reads the program's arguments (the first one is the program name).
StartOptionsParse parseStartOptions(const QStringList& arguments);

} // namespace talix
