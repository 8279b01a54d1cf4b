/*
 * Parses the command lines of start and the set-… commands into SetupOptions. parseSetupOptions
 * registers the device options, plus every start option for start and only --discard for
 * set-interval, parses, reads the device choice, then hands over to readStartOptions or
 * readValueWord. Names, intervals and record modes are checked by shared helpers, so each refusal
 * leaves a usage result in stop that quotes the offending value. The option objects are file-scope
 * constants shared by all commands.
 */
#include "cli/setup_options.h"

#include "cli/cli_context.h"
#include "cli/cli_help.h"
#include "cli/cli_option_parsing.h"
#include "core/day_time.h"

namespace talix {

namespace {

const QCommandLineOption kAt(QStringLiteral("at"), QString(), QStringLiteral("TIME"));
const QCommandLineOption kInterval(QStringLiteral("interval"), QString(), QStringLiteral("I"));
const QCommandLineOption kName(QStringLiteral("name"), QString(), QStringLiteral("NAME"));
// --loop, --one-time and --discard take no value; they are flags tested with isSet.
const QCommandLineOption kLoop(QStringLiteral("loop"), QString());
const QCommandLineOption kOneTime(QStringLiteral("one-time"), QString());
const QCommandLineOption kUsage(QStringLiteral("usage"), QString(), QStringLiteral("U"));
const QCommandLineOption kDiscard(QStringLiteral("discard"), QString());

QString helpOf(SetupCommand command) {
    switch (command) {
    case SetupCommand::Start:
        return cliStartHelp();
    case SetupCommand::SetClock:
        return cliSetClockHelp();
    case SetupCommand::SetName:
        return cliSetNameHelp();
    case SetupCommand::SetMode:
        return cliSetModeHelp();
    case SetupCommand::SetInterval:
        return cliSetIntervalHelp();
    case SetupCommand::CancelReservation:
        return cliCancelReservationHelp();
    }
    // Reached only for a value outside the enum, which gets an empty help text.
    return {};
}

CliResult usage(const QString& why) {
    return CliResult::failure(kExitUsage, why);
}

// The one value word of set-name, set-mode and set-interval.
std::optional<QString> oneWord(const QCommandLineParser& parser, const QString& missing, CliResult& stop) {
    // Exactly one positional word is taken: none reports the command's own missing text, and
    // "set-name A B" fails naming B.
    const QStringList words = parser.positionalArguments();
    if (words.isEmpty()) {
        stop = usage(missing);
        return std::nullopt;
    }
    if (words.size() > 1) {
        stop = usage(QStringLiteral("unexpected argument: ") + words[1]);
        return std::nullopt;
    }
    return words.constFirst();
}

// subject: how the value is named in a reason ("--interval 10x", "10x").
std::optional<IntervalText> intervalOfWord(const QString& word, const QString& subject, CliResult& stop) {
    const std::optional<IntervalText> interval = parseIntervalText(word);
    if (!interval)
        stop = usage(subject + QStringLiteral(" is not an interval (seconds or minutes: 10s, 5m)"));
    return interval;
}

// A character as the user wrote it, a pair of surrogates included.
QString characterAt(const QString& text, QChar c) {
    const qsizetype at = text.indexOf(c);
    // A high surrogate takes its pair as well, so a character outside the basic plane is quoted
    // whole rather than as half a pair.
    return text.mid(at, c.isHighSurrogate() ? 2 : 1);
}

std::optional<QString> nameOfWord(const QString& word, const QString& subject, CliResult& stop) {
    const NameCheck check = checkRecognitionName(word);
    // Built before the fault is known; it is used only in the two refusals below.
    const QString character = QLatin1Char('"') + characterAt(word, check.character) + QLatin1Char('"');
    if (check.fault == NameFault::Forbidden) {
        stop = usage(subject + QStringLiteral(": a name may not hold ") + character + QStringLiteral(" (") +
                     forbiddenNameCharacterList() + QLatin1Char(')'));
        return std::nullopt;
    }
    if (check.fault == NameFault::NotSingleByte) {
        stop = usage(subject + QStringLiteral(": a name may not hold ") + character +
                     QStringLiteral(" (ASCII and half-width katakana only)"));
        return std::nullopt;
    }
    // Checked after the character rules, so a too-long name with a forbidden character reports the
    // character; size counts UTF-16 units.
    if (word.size() > kRecognitionNameLength) {
        stop = usage(subject +
                     QStringLiteral(": a name holds at most %1 characters").arg(kRecognitionNameLength));
        return std::nullopt;
    }
    return word;
}

std::optional<RecordMode> recordModeOfWord(const QString& word) {
    if (word == QLatin1String("loop")) return RecordMode::Loop;
    if (word == QLatin1String("one-time")) return RecordMode::OneTime;
    return std::nullopt;
}

bool readStartOptions(const QCommandLineParser& parser, SetupOptions& options, CliResult& stop) {
    if (!noPositional(parser, stop)) return false;
    if (parser.isSet(kAt)) {
        const std::optional<QString> word = singleValue(parser, kAt, stop);
        if (!word) return false;
        // The value must parse as a general date before its minute is checked.
        const std::optional<double> at = parseGeneralDate(QStringView(*word));
        if (!at) {
            stop = usage(QStringLiteral("--at ") + *word +
                         QStringLiteral(" is not a date and time (\"YYYY/MM/DD hh:mm\")"));
            return false;
        }
        // Only a value whose splitDayNumber remainder is 0 is kept as the reserved start.
        if (splitDayNumber(*at).second != 0) {
            stop =
                usage(QStringLiteral("--at ") + *word +
                      QStringLiteral(": a reserved start is a whole minute (the logger keeps no seconds)"));
            return false;
        }
        options.reservedStart = at;
    }
    if (parser.isSet(kInterval)) {
        const std::optional<QString> word = singleValue(parser, kInterval, stop);
        if (!word) return false;
        options.interval = intervalOfWord(*word, QStringLiteral("--interval ") + *word, stop);
        if (!options.interval) return false;
    }
    if (parser.isSet(kName)) {
        const std::optional<QString> word = singleValue(parser, kName, stop, true);
        if (!word) return false;
        options.name = nameOfWord(*word, QStringLiteral("--name \"") + *word + QLatin1Char('"'), stop);
        if (!options.name) return false;
    }
    // Both flags together are refused before either is applied, so neither mode is left half set.
    if (parser.isSet(kLoop) && parser.isSet(kOneTime)) {
        stop = usage(QStringLiteral("--loop and --one-time cannot be used together"));
        return false;
    }
    if (parser.isSet(kLoop)) options.recordMode = RecordMode::Loop;
    if (parser.isSet(kOneTime)) options.recordMode = RecordMode::OneTime;
    if (parser.isSet(kUsage)) {
        const std::optional<QString> word = singleValue(parser, kUsage, stop);
        if (!word) return false;
        if (*word == QLatin1String("case")) {
            options.usageMode = UsageMode::WithPowerCase;
        } else if (*word == QLatin1String("alone")) {
            options.usageMode = UsageMode::Alone;
        } else {
            stop = usage(QStringLiteral("--usage is case or alone"));
            return false;
        }
    }
    // Without --discard the flag is false, not unset.
    options.discard = parser.isSet(kDiscard);
    return true;
}

bool readValueWord(const QCommandLineParser& parser, SetupOptions& options, CliResult& stop) {
    switch (options.command) {
    case SetupCommand::SetName: {
        const std::optional<QString> word = oneWord(parser, QStringLiteral("a name NAME is required"), stop);
        if (!word) return false;
        options.name = nameOfWord(*word, QLatin1Char('"') + *word + QLatin1Char('"'), stop);
        return options.name.has_value();
    }
    case SetupCommand::SetMode: {
        const std::optional<QString> word =
            oneWord(parser, QStringLiteral("loop or one-time is required"), stop);
        if (!word) return false;
        options.recordMode = recordModeOfWord(*word);
        if (!options.recordMode) stop = usage(QStringLiteral("the record mode is loop or one-time"));
        return options.recordMode.has_value();
    }
    case SetupCommand::SetInterval: {
        const std::optional<QString> word =
            oneWord(parser, QStringLiteral("an interval is required (10s, 5m)"), stop);
        if (!word) return false;
        options.interval = intervalOfWord(*word, *word, stop);
        // --discard is read even when the interval fails, but the false return then ends the parse
        // anyway.
        options.discard = parser.isSet(kDiscard);
        return options.interval.has_value();
    }
    default:
        // Start never reaches here; set-clock and cancel-reservation take no value word, so any
        // positional word is refused.
        return noPositional(parser, stop);
    }
}

} // namespace

std::optional<SetupOptions> parseSetupOptions(SetupCommand command, const QStringList& words,
                                              CliContext& context, CliResult& stop) {
    QCommandLineParser parser;
    addDeviceOptions(parser);
    if (command == SetupCommand::Start) {
        for (const QCommandLineOption& option : {kAt, kInterval, kName, kLoop, kOneTime, kUsage, kDiscard})
            parser.addOption(option);
    }
    if (command == SetupCommand::SetInterval) parser.addOption(kDiscard);
    if (!parseWords(parser, words, helpOf(command), context, stop)) return {};
    SetupOptions options;
    options.command = command;
    // The device choice is read before the command's own options, so a bad device is reported
    // first.
    if (!readDeviceChoice(parser, options.device, stop)) return {};
    // A new simulated logger for what a recording logger refuses: the demo logger is recording.
    if (command == SetupCommand::Start || command == SetupCommand::SetInterval)
        options.device.demoRecording = false;
    // Start reads its options; every other command reads at most one value word.
    const bool read = command == SetupCommand::Start ? readStartOptions(parser, options, stop)
                                                     : readValueWord(parser, options, stop);
    if (!read) return {};
    return options;
}

} // namespace talix
