#pragma once
// One command line of talix-cli run through a table of commands: "--lang",
// "--help" and "--version" are taken here, the command named first runs with the
// words after it, and a failure ends with one line on standard error:
// "talix-cli COMMAND: reason".
#include "cli/cli_result.h"

#include <QStringList>

#include <functional>
#include <span>

namespace talix {

struct CliContext;

struct CliCommand {
    const char* name;
    CliResult (*run)(const QStringList& words, CliContext& context);
};

// arguments: as the program received them, the program name first. A command
// that is not in the table goes to `other` when there is one (its exit status is
// the line's), else it is an unknown command.
int runCliCommandLine(const QStringList& arguments, CliContext& context, std::span<const CliCommand> commands,
                      const std::function<int()>& other = {});

} // namespace talix
