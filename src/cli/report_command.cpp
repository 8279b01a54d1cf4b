/*
 * Turns a data file into a PDF printout of its operating-time table, list or graph.
 * runReportCommand parses the options, needs a QGuiApplication for fonts, opens the file, picks
 * the kind and its range, builds the printout and prints it to PDF, then writes the path and page
 * count on standard output. Without --what the kind is the operating-time table when the file has
 * one, else the list. chosenRange checks --from and --to against the entries: points from 1 to the
 * data's size, days from 0 to dayCount - 1.
 */
#include "cli/report_command.h"

#include "cli/cli_context.h"
#include "cli/count_text.h"
#include "cli/data_file_input.h"
#include "cli/report_options.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "graph/fitted_graph_drawing.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"
#include "print/pdf_output.h"
#include "print/print_information.h"
#include "print/printout.h"

#include <QGuiApplication>
#include <QImage>

namespace talix {

namespace {

// Points from 1 or days from 0, as the print dialogs list them.
struct Entries {
    int first = 0;
    // A last below first means there are no entries.
    int last = -1;
    QString noun; // "points", "days"
};

// The chosen range within the entries; none, with `stop`, for a choice outside them.
std::optional<std::pair<int, int>> chosenRange(const ReportOptions& options, const Entries& entries,
                                               const QString& file, CliResult& stop) {
    // Unset ends take the entries' ends; with none given over no entries, e.g. first 1 and last 0,
    // the pair (1, 0) passes unchecked.
    const int from = options.from.value_or(entries.first);
    const int to = options.to.value_or(entries.last);
    const auto outside = [&](const char* option, int value) {
        const QString allowed = entries.last < entries.first
                                    ? file + QStringLiteral(" has no ") + entries.noun
                                    : QStringLiteral("the %1 of %2 run from %3 to %4")
                                          .arg(entries.noun, file)
                                          .arg(entries.first)
                                          .arg(entries.last);
        stop = CliResult::failure(
            kExitUsage,
            QStringLiteral("--%1 %2 is out of range: ").arg(QLatin1String(option)).arg(value) + allowed);
    };
    // Each given end must lie inside the entries, so over no entries any given value is out of
    // range; e.g. with 5 points, --from 0 fails with "the points of F run from 1 to 5".
    if (options.from && (from < entries.first || from > entries.last)) {
        outside("from", from);
        return std::nullopt;
    }
    if (options.to && (to < entries.first || to > entries.last)) {
        outside("to", to);
        return std::nullopt;
    }
    // Only a given end can make the range backwards: with 10 points --from 8 alone gives (8, 10),
    // but --from 8 --to 3 fails.
    if (from > to && (options.from || options.to)) {
        stop =
            CliResult::failure(kExitUsage, QStringLiteral("--from %1 lies after --to %2").arg(from).arg(to));
        return std::nullopt;
    }
    return std::make_pair(from, to);
}

} // namespace

CliResult runReportCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<ReportOptions> options = parseReportOptions(words, context, stop);
    if (!options) return stop;
    // Checked before the data file is opened, so a missing GUI object never costs a file read.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return CliResult::failure(kExitFileFailure,
                                  QStringLiteral("printing needs the graphical application object (fonts)"));

    bool linesLeftOut = false;
    std::unique_ptr<DataSet> data = openDataFileForCommand(options->file, context, stop, linesLeftOut);
    if (!data) return stop;
    const std::shared_ptr<OperatingTime> model = operatingTimeOf(*data);
    const ReportKind kind = options->what.value_or(model ? ReportKind::Hours : ReportKind::List);
    // An explicit --what hours on a file without the table fails; the default never chooses it
    // there.
    if (kind == ReportKind::Hours && !model) return noOperatingTimeFailure(options->file, *data);

    std::unique_ptr<Printout> printout;
    switch (kind) {
    case ReportKind::Hours: {
        const std::optional<std::pair<int, int>> range =
            chosenRange(*options, {0, model->dayCount() - 1, QStringLiteral("days")}, options->file, stop);
        if (!range) return stop;
        printout = makeOperatingTimePrintout(*data, *model, range->first, range->second,
                                             informationLines(operatingTimeInformation(*data, *model)));
        break;
    }
    case ReportKind::List: {
        const std::optional<std::pair<int, int>> range =
            chosenRange(*options, {1, data->size(), QStringLiteral("points")}, options->file, stop);
        if (!range) return stop;
        printout = makeListPrintout(*data, range->first, range->second,
                                    informationLines(listInformation(*data, range->first, range->second)));
        break;
    }
    case ReportKind::Graph: {
        // The lambda holds a reference to the data set, which lives until printing ends at the
        // close of this function.
        const DataSet& shown = *data;
        printout = makeGraphPrintout(
            [&shown](QImage& image) { drawFittedGraph(shown, 1, image, QGuiApplication::font()); },
            informationLines(graphInformation(*data)));
        break;
    }
    }

    const QString path = withPdfSuffix(options->pdf);
    QString reason;
    // A write failure without a reason from the printer falls back to the shared printing text.
    if (!printToPdfFile(*printout, path, dataFormCaption(*data), &reason))
        return CliResult::failure(kExitFileFailure,
                                  path + QStringLiteral(": cannot be written (") +
                                      (reason.isEmpty() ? Texts::printFileNotWritten() : reason) +
                                      QLatin1Char(')'));
    context.out << path << QStringLiteral(": ") << countText(printout->pageCount(), u"page") << '\n';
    context.out.flush();
    // The result depends on whether lines of the data file were left out when it was read.
    return madeFromDataFile(linesLeftOut);
}

} // namespace talix
