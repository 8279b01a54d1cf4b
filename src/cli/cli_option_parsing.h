#pragma once
// The pieces every command-line parse of talix-cli is built from: the help and
// device options, the parse itself, and the checks of single values.
#include "cli/cli_result.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace talix {

struct AdapterChoice;
struct CliContext;

// Parses the words with the parser's options and -h/--help. False when the
// command ends here: help printed (stop is success) or a bad word (stop says why).
bool parseWords(QCommandLineParser& parser, const QStringList& words, const QString& help,
                CliContext& context, CliResult& stop);

// False, with stop, when there are positional arguments.
bool noPositional(const QCommandLineParser& parser, CliResult& stop);

// The one data file FILE.csv named on the line; stop says why when there is none or more.
std::optional<QString> singleDataFile(const QCommandLineParser& parser, CliResult& stop);

// A value option given at most once and, unless mayBeEmpty, not empty.
std::optional<QString> singleValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                                   CliResult& stop, bool mayBeEmpty = false);

// --demo and --port PATH.
void addDeviceOptions(QCommandLineParser& parser);
bool readDeviceChoice(const QCommandLineParser& parser, AdapterChoice& choice, CliResult& stop);

} // namespace talix
