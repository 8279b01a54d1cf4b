/*
 * Runs the hours command without any device: it parses the options, opens the data file, builds
 * the operating-time model at the chosen threshold, and prints its report as text, CSV or JSON on
 * standard output. A step that fails returns its own result at once.
 */
#include "cli/hours_command.h"

#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "cli/data_file_input.h"
#include "cli/ope_time_report.h"
#include "data/data_set.h"
#include "opetime/operating_time.h"

namespace talix {

CliResult runHoursCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<HoursOptions> options = parseHoursOptions(words, context, stop);
    if (!options) return stop;

    bool linesLeftOut = false;
    std::unique_ptr<DataSet> data = openDataFileForCommand(options->file, context, stop, linesLeftOut);
    if (!data) return stop;
    // A data set that yields no operating time at this threshold gives a null model, reported by
    // noOperatingTimeFailure.
    const std::shared_ptr<OperatingTime> model = operatingTimeOf(*data, options->threshold);
    if (!model) return noOperatingTimeFailure(options->file, *data);
    const OpeTimeReport report = makeOperatingTimeReport(*model);
    switch (options->format) {
    case OutputFormat::Text:
        context.out << operatingTimeReportText(report);
        break;
    case OutputFormat::Csv:
        context.out << operatingTimeReportCsv(report);
        break;
    case OutputFormat::Json:
        context.out << operatingTimeReportJson(report);
        break;
    }
    context.out.flush();
    // The result depends on whether reading the file left lines out.
    return madeFromDataFile(linesLeftOut);
}

} // namespace talix
