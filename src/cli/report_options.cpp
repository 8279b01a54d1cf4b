/*
 * Parses the report command line: one data file, a required --pdf, an optional --what of hours,
 * list or graph, and whole-number --from and --to. Each value is read once through singleValue;
 * every refusal sets stop and returns no options. The graph takes no range.
 */
#include "cli/report_options.h"

#include "cli/cli_help.h"
#include "cli/cli_option_parsing.h"

namespace talix {

namespace {

// A whole number option, if given.
bool readWholeNumber(const QCommandLineParser& parser, const QCommandLineOption& option,
                     std::optional<int>& value, CliResult& stop) {
    // An absent option leaves value unset and succeeds.
    if (!parser.isSet(option)) return true;
    const std::optional<QString> word = singleValue(parser, option, stop);
    if (!word) return false;
    bool ok = false;
    // toInt takes only a whole decimal number: "3.5" or "" fail here, while "-2" parses and is
    // left for the range check of the report to refuse.
    const int number = word->toInt(&ok);
    if (!ok) {
        stop = CliResult::failure(kExitUsage, QStringLiteral("--") + option.names().constFirst() +
                                                  QStringLiteral(" needs a whole number"));
        return false;
    }
    value = number;
    return true;
}

} // namespace

std::optional<ReportOptions> parseReportOptions(const QStringList& words, CliContext& context,
                                                CliResult& stop) {
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption what(QStringLiteral("what"), QString(), QStringLiteral("W"));
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("N"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("M"));
    QCommandLineParser parser;
    parser.addOption(pdf);
    parser.addOption(what);
    parser.addOption(from);
    parser.addOption(to);
    if (!parseWords(parser, words, cliReportHelp(), context, stop)) return {};
    const std::optional<QString> file = singleDataFile(parser, stop);
    if (!file) return {};
    ReportOptions options;
    options.file = *file;
    // Checked after the data file, so a missing file word is reported first.
    if (!parser.isSet(pdf)) {
        stop = CliResult::failure(kExitUsage, QStringLiteral("--pdf FILE.pdf is required"));
        return {};
    }
    const std::optional<QString> pdfFile = singleValue(parser, pdf, stop);
    if (!pdfFile) return {};
    options.pdf = *pdfFile;
    if (parser.isSet(what)) {
        const std::optional<QString> word = singleValue(parser, what, stop);
        if (!word) return {};
        if (*word == QLatin1String("hours")) {
            options.what = ReportKind::Hours;
        } else if (*word == QLatin1String("list")) {
            options.what = ReportKind::List;
        } else if (*word == QLatin1String("graph")) {
            options.what = ReportKind::Graph;
        } else {
            stop = CliResult::failure(kExitUsage, QStringLiteral("--what is hours, list or graph"));
            return {};
        }
    }
    // --from is read before --to, and the first failure stops.
    if (!readWholeNumber(parser, from, options.from, stop) || !readWholeNumber(parser, to, options.to, stop))
        return {};
    // Only an explicit --what graph refuses a range; the default kind is never the graph.
    if (options.what == ReportKind::Graph && (options.from || options.to)) {
        stop = CliResult::failure(kExitUsage,
                                  QStringLiteral("--from and --to choose the points or days of a list or "
                                                 "hours report; the graph shows the whole record"));
        return {};
    }
    return options;
}

} // namespace talix
