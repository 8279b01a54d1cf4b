/*
 * Turns the words after `talix-cli archive ACTION` into ArchiveOptions. Each action has its own
 * option list in actionLines, and parseArchiveOptions registers --archive plus only those options.
 * It then reads --archive, the positional words through readActionWords, and --machine and
 * --format for the actions that take them. Every failure sets stop to a usage result and returns
 * nothing. takeOptionalArchive works on raw words instead, pulling an --archive out of another
 * command's line.
 */
#include "cli/archive_options.h"

#include "cli/cli_help.h"
#include "cli/cli_option_parsing.h"

#include <vector>

namespace talix {

namespace {

// Options shared between actions are defined once; their descriptions are empty because the help
// text is cliArchiveHelp, which is passed to parseWords.
const QCommandLineOption kArchive(QStringLiteral("archive"), QString(), QStringLiteral("PATH|URL"));
const QCommandLineOption kMachine(QStringLiteral("machine"), QString(), QStringLiteral("NAME"));
const QCommandLineOption kFormat(QStringLiteral("format"), QString(), QStringLiteral("F"));
// -o and --output name the same option.
const QCommandLineOption kOutput({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                 QStringLiteral("FILE"));
const QCommandLineOption kFrom(QStringLiteral("from"), QString(), QStringLiteral("YYYY/MM/DD"));

struct ActionLine {
    ArchiveAction action;
    const char* name;
    std::vector<const QCommandLineOption*> options;
};

// The name each action answers to and the options it accepts besides --archive; check accepts
// none.
const std::vector<ActionLine>& actionLines() {
    static const std::vector<ActionLine> lines = {
        {ArchiveAction::Import, "import", {&kMachine}}, {ArchiveAction::List, "list", {&kMachine, &kFormat}},
        {ArchiveAction::Export, "export", {&kOutput}},  {ArchiveAction::Machines, "machines", {&kFormat}},
        {ArchiveAction::Assign, "assign", {&kFrom}},    {ArchiveAction::Check, "check", {}},
    };
    return lines;
}

// Every action is in the table, so the fallback to the first line is not reached for a defined
// action.
const ActionLine& lineOf(ArchiveAction action) {
    for (const ActionLine& line : actionLines())
        if (line.action == action) return line;
    return actionLines().front();
}

// Requires exactly count positional words; otherwise stop gets the usage line for the action.
bool positionalCount(const QCommandLineParser& parser, qsizetype count, const QString& usage,
                     CliResult& stop) {
    if (parser.positionalArguments().size() == count) return true;
    stop = CliResult::failure(kExitUsage, QStringLiteral("usage: talix-cli archive ") + usage);
    return false;
}

// The positional words and the options special to the action.
bool readActionWords(ArchiveAction action, const QCommandLineParser& parser, ArchiveOptions& options,
                     CliResult& stop) {
    const QStringList words = parser.positionalArguments();
    switch (action) {
    case ArchiveAction::Import:
        // Import takes one or more files or folders; whether they exist is checked later, when
        // they are read.
        if (words.isEmpty()) {
            stop = CliResult::failure(kExitUsage,
                                      QStringLiteral("a data file FILE.csv or a folder is required"));
            return false;
        }
        options.paths = words;
        return true;
    case ArchiveAction::List:
    case ArchiveAction::Machines:
    case ArchiveAction::Check:
        return noPositional(parser, stop);
    case ArchiveAction::Export: {
        if (!positionalCount(parser, 1, QStringLiteral("export ID -o FILE.csv"), stop)) return false;
        bool ok = false;
        // toLongLong rejects text that is not a whole number, and ids below 1 are refused, so 0
        // and -3 both fail.
        options.id = words.constFirst().toLongLong(&ok);
        if (!ok || options.id < 1) {
            stop = CliResult::failure(kExitUsage, words.constFirst() +
                                                      QStringLiteral(": the download's id is a whole number "
                                                                     "(talix-cli archive list)"));
            return false;
        }
        // -o is required, and singleValue then checks that it was given once.
        if (!parser.isSet(kOutput)) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("-o FILE.csv is required"));
            return false;
        }
        const std::optional<QString> output = singleValue(parser, kOutput, stop);
        if (!output) return false;
        options.output = *output;
        return true;
    }
    case ArchiveAction::Assign: {
        if (!positionalCount(parser, 2, QStringLiteral("assign LOGGER MACHINE --from YYYY/MM/DD"), stop))
            return false;
        options.logger = words[0];
        options.machine = words[1];
        // Empty words pass the count check, so they are refused here.
        if (options.logger.isEmpty() || options.machine.isEmpty()) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("LOGGER and MACHINE may not be empty"));
            return false;
        }
        if (!parser.isSet(kFrom)) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("--from YYYY/MM/DD is required"));
            return false;
        }
        const std::optional<QString> from = singleValue(parser, kFrom, stop);
        if (!from) return false;
        // Only yyyy/MM/dd is accepted; an impossible day gives an invalid QDate and is refused.
        options.from = QDate::fromString(*from, QStringLiteral("yyyy/MM/dd"));
        if (!options.from.isValid()) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("--from ") + *from +
                                                      QStringLiteral(": the day is YYYY/MM/DD"));
            return false;
        }
        return true;
    }
    }
    // Reached only for an action value outside the enum.
    return true;
}

} // namespace

std::optional<ArchiveAction> archiveActionOf(const QString& word) {
    // An exact, case-sensitive match against the action names.
    for (const ActionLine& line : actionLines())
        if (word == QLatin1String(line.name)) return line.action;
    return std::nullopt;
}

std::optional<ArchiveLocation> archiveLocationOf(const QString& word, CliResult& stop) {
    // Either URL scheme prefix selects PostgreSQL; any other non-empty word is taken as a SQLite
    // file path.
    if (word.startsWith(QLatin1String("postgresql:")) || word.startsWith(QLatin1String("postgres:"))) {
        ArchiveResult<ArchiveLocation> location = ArchiveLocation::fromPostgresUrl(word);
        if (!location) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("--archive: ") + location.reason());
            return std::nullopt;
        }
        return location.value();
    }
    if (word.isEmpty()) {
        stop = CliResult::failure(kExitUsage, QStringLiteral("--archive needs a value"));
        return std::nullopt;
    }
    return ArchiveLocation::sqlite(word);
}

std::optional<ArchiveOptions> parseArchiveOptions(ArchiveAction action, const QStringList& words,
                                                  CliContext& context, CliResult& stop) {
    QCommandLineParser parser;
    parser.addOption(kArchive);
    for (const QCommandLineOption* option : lineOf(action).options)
        parser.addOption(*option);
    // When parseWords returns false, it has already filled stop.
    if (!parseWords(parser, words, cliArchiveHelp(), context, stop)) return {};
    ArchiveOptions options;
    // Without --archive, the location keeps ArchiveOptions' default.
    if (parser.isSet(kArchive)) {
        const std::optional<QString> word = singleValue(parser, kArchive, stop);
        if (!word) return {};
        const std::optional<ArchiveLocation> location = archiveLocationOf(*word, stop);
        if (!location) return {};
        options.location = *location;
    }
    if (!readActionWords(action, parser, options, stop)) return {};
    // --machine is read only for the two actions that register it; assign takes its machine as a
    // positional word instead.
    if ((action == ArchiveAction::Import || action == ArchiveAction::List) && parser.isSet(kMachine)) {
        const std::optional<QString> machine = singleValue(parser, kMachine, stop);
        if (!machine) return {};
        options.machine = *machine;
    }
    // --format is read only for list and machines, the actions that register it.
    if (action == ArchiveAction::List || action == ArchiveAction::Machines) {
        const std::optional<OutputFormat> format = readOutputFormat(parser, kFormat, stop);
        if (!format) return {};
        options.format = *format;
    }
    return options;
}

bool takeOptionalArchive(QStringList& words, std::optional<ArchiveLocation>& chosen, CliResult& stop) {
    // i moves only past words that are kept; after a removal, the same index holds the next word.
    for (qsizetype i = 0; i < words.size();) {
        QString value;
        if (words[i] == QLatin1String("--archive")) {
            // The next word is taken as the value unless it starts with '-', so a bare --archive
            // at the end or before another option means the default SQLite archive.
            const bool hasValue = i + 1 < words.size() && !words[i + 1].startsWith(QLatin1Char('-'));
            value = hasValue ? words[i + 1] : QString();
            words.remove(i, hasValue ? 2 : 1);
        } else if (words[i].startsWith(QLatin1String("--archive="))) {
            // 10 is the length of "--archive="; an empty value after '=' is an error, unlike a
            // bare --archive.
            value = words[i].mid(10);
            words.remove(i);
            if (value.isEmpty()) {
                stop = CliResult::failure(kExitUsage, QStringLiteral("--archive= needs a value"));
                return false;
            }
        } else {
            ++i;
            continue;
        }
        // A second --archive in any form is refused, even when both name the same archive.
        if (chosen) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("--archive may be given once"));
            return false;
        }
        if (value.isEmpty()) {
            chosen = ArchiveLocation::defaultSqlite();
            continue;
        }
        // A non-empty value goes through archiveLocationOf, which fills stop when it fails.
        chosen = archiveLocationOf(value, stop);
        if (!chosen) return false;
    }
    return true;
}

} // namespace talix
