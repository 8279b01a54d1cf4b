/*
 * Turns the words after each talix-cli command name into that command's options struct. Each parse
 * function builds a fresh QCommandLineParser with the options its command takes, runs the shared
 * parseWords, then reads and checks the values one after another, returning none at the first
 * failure with stop set by the check that failed. The order of these reads decides which error is
 * reported when several are present. The realtime parse maps its --interval word onto an entry of
 * the application's interval choice list through intervalChoiceOfOption, and readOutputFormat
 * serves any command with a --format option.
 */
#include "cli/cli_options.h"

#include "cli/archive_options.h"
#include "cli/cli_context.h"
#include "cli/cli_help.h"
#include "cli/cli_option_parsing.h"
#include "core/app_settings.h"
#include "core/texts.h"
#include "realtime/real_time_measurement.h"

#include <QRegularExpression>

#include <cmath>

namespace talix {

namespace {

// -o/--output FILE; readOutput makes it mandatory where it is added.
const QCommandLineOption kOutput({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                 QStringLiteral("FILE"));

// isSet is tested first so that a missing -o gets the "required" reason rather than singleValue's
// "needs a value".
std::optional<QString> readOutput(const QCommandLineParser& parser, CliResult& stop) {
    if (!parser.isSet(kOutput)) {
        stop = CliResult::failure(kExitUsage, QStringLiteral("-o FILE.csv is required"));
        return std::nullopt;
    }
    return singleValue(parser, kOutput, stop);
}

} // namespace

std::optional<QString> intervalChoiceOfOption(const QString& option, int minimumSeconds) {
    // One to three digits followed by s or m and nothing else: "10s" and "5m" match, while "1h",
    // "10" and "1000s" do not. Being static, the pattern is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,3})([sm])$"));
    const QRegularExpressionMatch match = pattern.match(option);
    if (!match.hasMatch()) return std::nullopt;
    const IntervalUnit unit =
        match.captured(2) == QLatin1String("m") ? IntervalUnit::Minutes : IntervalUnit::Seconds;
    // toInt drops leading zeros, so "05m" and "5m" both give the number 5; the unit's display name
    // is appended to form the text the choice list holds.
    const QString text = QString::number(match.captured(1).toInt()) + displayName(unit);
    // A well-formed word the list does not offer for this unit and minimumSeconds gives none, just
    // as a malformed word does.
    if (!intervalChoiceTexts(unit, minimumSeconds).contains(text)) return std::nullopt;
    return text;
}

std::optional<StatusOptions> parseStatusOptions(const QStringList& words, CliContext& context,
                                                CliResult& stop) {
    QCommandLineParser parser;
    addDeviceOptions(parser);
    // The short circuit runs noPositional only after a parse that went on; a help or parse failure
    // has already set stop.
    if (!parseWords(parser, words, cliStatusHelp(), context, stop) || !noPositional(parser, stop)) return {};
    StatusOptions options;
    if (!readDeviceChoice(parser, options.device, stop)) return {};
    return options;
}

std::optional<DownloadOptions> parseDownloadOptions(const QStringList& words, CliContext& context,
                                                    CliResult& stop) {
    DownloadOptions options;
    // --archive may stand without its value, which QCommandLineParser cannot read.
    QStringList rest = words;
    // Works on a copy of the words, so the parser below sees whatever takeOptionalArchive leaves
    // in rest; a bad --archive sets stop.
    if (!takeOptionalArchive(rest, options.archive, stop)) return {};
    QCommandLineParser parser;
    addDeviceOptions(parser);
    parser.addOption(kOutput);
    if (!parseWords(parser, rest, cliDownloadHelp(), context, stop) || !noPositional(parser, stop)) return {};
    // The device choice is read before the output, so --demo with --port is reported ahead of a
    // missing -o.
    if (!readDeviceChoice(parser, options.device, stop)) return {};
    const std::optional<QString> output = readOutput(parser, stop);
    if (!output) return {};
    options.output = *output;
    return options;
}

std::optional<RealtimeOptions> parseRealtimeOptions(const QStringList& words, CliContext& context,
                                                    CliResult& stop) {
    // These options are local because only this command takes them.
    const QCommandLineOption interval(QStringLiteral("interval"), QString(), QStringLiteral("I"));
    const QCommandLineOption count(QStringLiteral("count"), QString(), QStringLiteral("N"));
    QCommandLineParser parser;
    addDeviceOptions(parser);
    parser.addOption(kOutput);
    parser.addOption(interval);
    parser.addOption(count);
    if (!parseWords(parser, words, cliRealtimeHelp(), context, stop) || !noPositional(parser, stop))
        return {};
    RealtimeOptions options;
    if (!readDeviceChoice(parser, options.device, stop)) return {};
    // A new simulated logger: the demo logger is recording, which rules real time out.
    options.device.demoRecording = false;

    QString intervalWord = QStringLiteral("10s"); // the start dialog's first choice
    // When --interval is absent, the default word goes through the same check as a given word.
    if (parser.isSet(interval)) {
        const std::optional<QString> given = singleValue(parser, interval, stop);
        if (!given) return {};
        intervalWord = *given;
    }
    // minimumSeconds keeps its default of 1 here, so every seconds and minutes choice in the list
    // is accepted whatever the model.
    const std::optional<QString> choice = intervalChoiceOfOption(intervalWord);
    if (!choice) {
        stop = CliResult::failure(kExitUsage, QStringLiteral("--interval ") + intervalWord +
                                                  QStringLiteral(" is not one of the application's intervals "
                                                                 "(1s to 59s; 1m to 10m, 15m, 20m, 30m, 40m, "
                                                                 "50m, 60m, 90m, 120m, 180m, 240m)"));
        return {};
    }
    options.intervalText = *choice;

    // --count has no default and must be given.
    if (!parser.isSet(count)) {
        stop = CliResult::failure(kExitUsage, QStringLiteral("--count N is required"));
        return {};
    }
    const std::optional<QString> countWord = singleValue(parser, count, stop);
    if (!countWord) return {};
    bool ok = false;
    // toInt leaves ok false for text that is not a whole number or does not fit an int; "0"
    // converts but fails the range check below.
    options.count = countWord->toInt(&ok);
    // Accepted counts run from 1 to kMaxRows inclusive.
    if (!ok || options.count < 1 || options.count > RealTimeMeasurement::kMaxRows) {
        stop = CliResult::failure(
            kExitUsage,
            QStringLiteral("--count needs a whole number from 1 to %1").arg(RealTimeMeasurement::kMaxRows));
        return {};
    }
    // The output is read last, so interval and count errors come first.
    const std::optional<QString> output = readOutput(parser, stop);
    if (!output) return {};
    options.output = *output;
    return options;
}

std::optional<HoursOptions> parseHoursOptions(const QStringList& words, CliContext& context,
                                              CliResult& stop) {
    const QCommandLineOption threshold(QStringLiteral("threshold"), QString(), QStringLiteral("V"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("F"));
    QCommandLineParser parser;
    parser.addOption(threshold);
    parser.addOption(format);
    // noPositional is not called here because the one positional word is the data file.
    if (!parseWords(parser, words, cliHoursHelp(), context, stop)) return {};
    const std::optional<QString> file = singleDataFile(parser, stop);
    if (!file) return {};
    HoursOptions options;
    options.file = *file;
    // When --threshold is absent, options.threshold stays empty and the file's own or the initial
    // threshold applies.
    if (parser.isSet(threshold)) {
        const std::optional<QString> word = singleValue(parser, threshold, stop);
        if (!word) return {};
        bool ok = false;
        const double volts = word->toDouble(&ok); // QString::toDouble does not follow the locale
        // ok alone would let infinite and not-a-number results through; isfinite refuses them.
        if (!ok || !std::isfinite(volts)) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("--threshold needs a number of volts"));
            return {};
        }
        options.threshold = volts;
    }
    const std::optional<OutputFormat> chosen = readOutputFormat(parser, format, stop);
    if (!chosen) return {};
    options.format = *chosen;
    return options;
}

std::optional<OutputFormat> readOutputFormat(const QCommandLineParser& parser,
                                             const QCommandLineOption& format, CliResult& stop) {
    // An absent --format means text; a given one must be exactly one of the three lowercase words,
    // so "CSV" is refused.
    if (!parser.isSet(format)) return OutputFormat::Text;
    const std::optional<QString> word = singleValue(parser, format, stop);
    if (!word) return {};
    if (*word == QLatin1String("text")) return OutputFormat::Text;
    if (*word == QLatin1String("csv")) return OutputFormat::Csv;
    if (*word == QLatin1String("json")) return OutputFormat::Json;
    stop = CliResult::failure(kExitUsage, QStringLiteral("--format is text, csv or json"));
    return {};
}

} // namespace talix
