/*
 * Builds and checks the command-line parse that every talix-cli command shares. A command makes a
 * QCommandLineParser, adds its own options (and --demo and --port through addDeviceOptions), then
 * calls parseWords, which adds -h/--help, parses, and either prints the help or records a usage
 * failure. After that, noPositional or singleDataFile checks the positional words, singleValue
 * checks each value option, and readDeviceChoice turns the device options into an AdapterChoice.
 * Each check that fails sets the caller's CliResult stop and returns false or none, so the caller
 * can return at once.
 */
#include "cli/cli_option_parsing.h"

#include "app/adapter_choice.h"
#include "cli/cli_context.h"

namespace talix {

namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")}, QString());
const QCommandLineOption kDemo(QStringLiteral("demo"), QString());
// Only --port takes a value, shown as PATH in Qt's own texts; --demo and -h/--help are flags.
const QCommandLineOption kPort(QStringLiteral("port"), QString(), QStringLiteral("PATH"));

// "talix-cli status" of a help that starts "Usage: talix-cli status ...".
QString helpCommandOf(const QString& help) {
    // For "Usage: talix-cli status [--demo]" the words are "Usage:", "talix-cli", "status", giving
    // "talix-cli status"; a first line of fewer than three words gives just "talix-cli".
    const QStringList words = help.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() >= 3 ? words[1] + QLatin1Char(' ') + words[2] : QStringLiteral("talix-cli");
}

} // namespace

bool parseWords(QCommandLineParser& parser, const QStringList& words, const QString& help,
                CliContext& context, CliResult& stop) {
    parser.addOption(kHelp);
    // QCommandLineParser takes the first word as the program name, so one is put in front of the
    // command's own words.
    if (!parser.parse(QStringList{QStringLiteral("talix-cli")} + words)) {
        // The parser's error is followed by a pointer to the command's help, such as " (talix-cli
        // status --help)".
        stop = CliResult::failure(kExitUsage, parser.errorText() + QStringLiteral(" (") + helpCommandOf(help) +
                                                  QStringLiteral(" --help)"));
        return false;
    }
    // Help is looked at only after a parse that succeeded, so --help together with an unknown
    // option reports the unknown option.
    if (parser.isSet(kHelp)) {
        context.out << help;
        stop = CliResult::success();
        // False with a success stop: the caller ends the command with exit status 0 and runs
        // nothing.
        return false;
    }
    return true;
}

bool noPositional(const QCommandLineParser& parser, CliResult& stop) {
    if (parser.positionalArguments().isEmpty()) return true;
    // Only the first unexpected word is named, however many there are.
    stop = CliResult::failure(kExitUsage, QStringLiteral("unexpected argument: ") +
                                              parser.positionalArguments().constFirst());
    return false;
}

std::optional<QString> singleDataFile(const QCommandLineParser& parser, CliResult& stop) {
    const QStringList files = parser.positionalArguments();
    // Zero files and two or more files fail with different reasons.
    if (files.size() == 1) return files.constFirst();
    stop = CliResult::failure(kExitUsage, files.isEmpty() ? QStringLiteral("a data file FILE.csv is required")
                                                          : QStringLiteral("one data file at a time"));
    return std::nullopt;
}

std::optional<QString> singleValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                                   CliResult& stop, bool mayBeEmpty) {
    // The last name is the long one for -o/--output, giving "--output"; an option with one name
    // gives that name.
    const QString name = QStringLiteral("--") + option.names().constLast();
    const QStringList values = parser.values(option);
    // A repeated option is refused rather than letting the last one win.
    if (values.size() > 1) {
        stop = CliResult::failure(kExitUsage, name + QStringLiteral(" may be given once"));
        return std::nullopt;
    }
    // An empty list means the option was not given, so callers with an optional option test isSet
    // first; an empty value such as "--port=" is refused unless mayBeEmpty.
    if (values.isEmpty() || (values.constFirst().isEmpty() && !mayBeEmpty)) {
        stop = CliResult::failure(kExitUsage, name + QStringLiteral(" needs a value"));
        return std::nullopt;
    }
    return values.constFirst();
}

void addDeviceOptions(QCommandLineParser& parser) {
    parser.addOption(kDemo);
    parser.addOption(kPort);
}

bool readDeviceChoice(const QCommandLineParser& parser, AdapterChoice& choice, CliResult& stop) {
    // Neither option given leaves choice as the caller set it.
    if (parser.isSet(kDemo) && parser.isSet(kPort)) {
        stop = CliResult::failure(kExitUsage, QStringLiteral("--demo and --port cannot be used together"));
        return false;
    }
    if (parser.isSet(kDemo)) choice.kind = AdapterChoice::Kind::Demo;
    if (parser.isSet(kPort)) {
        // singleValue sets stop itself when the path is repeated or empty.
        const std::optional<QString> path = singleValue(parser, kPort, stop);
        if (!path) return false;
        choice.kind = AdapterChoice::Kind::Port;
        choice.portPath = *path;
    }
    return true;
}

} // namespace talix
