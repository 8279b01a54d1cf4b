#include "cli/hours_command.h"

#include "cli/activity_indicator.h"
#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "cli/console_user_prompt.h"
#include "cli/csv_read_failure_text.h"
#include "cli/ope_time_report.h"
#include "cli/terminal_progress_bar.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_file_flows.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"

namespace talix {

namespace {

// The file's operating-time model: the one of its operating-time line, else a
// new one as the operating-time table makes it. A given threshold replaces the
// file's or the initial one; the remarks stay with their days.
std::shared_ptr<OperatingTime> operatingTimeOf(DataSet& data, std::optional<double> threshold) {
    LoggerStatus& status = *data.status();
    std::shared_ptr<OperatingTime> model = status.operatingTime;
    if (!model) {
        if (!status.model.operatingTimeEnabled()) return nullptr;
        model = std::make_shared<OperatingTime>();
        model->setInitThreshold(data);
        status.operatingTime = model;
        if (!threshold) model->setDataSet(data);
    }
    if (threshold) {
        model->setThreshold(*threshold);
        model->setDataSet(data);
    }
    return model;
}

} // namespace

CliResult runHoursCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<HoursOptions> options = parseHoursOptions(words, context, stop);
    if (!options) return stop;

    ConsoleUserPrompt prompt;
    std::unique_ptr<DataSet> data;
    std::shared_ptr<OperatingTime> model;
    {
        TerminalProgressBar bar(context.err, context.errIsTerminal);
        const ActivityIndicator busy(bar, Texts::expandingData());
        data = openDataFlow(prompt, options->file);
        if (data) model = operatingTimeOf(*data, options->threshold);
    }
    if (!data) {
        // The open flow tells only that it failed; the reader tells why.
        const CsvReadResult read = readCsvFile(options->file);
        const QString why = read.error != CsvReadError::None ? csvReadFailureText(read.error, read.line)
                                                             : QStringLiteral("cannot be opened");
        return CliResult::failure(kExitFileFailure, options->file + QStringLiteral(": ") + why +
                                                        QStringLiteral(" (") + Texts::fileNotOpened() +
                                                        QLatin1Char(')'));
    }
    if (!model) {
        // Only a model name the file itself holds is named: without one the record
        // would answer with the default model's name, which the file never mentions.
        const QString fileModel = data->status()->model.otherModelName;
        const QString record = fileModel.isEmpty() ? QStringLiteral("a record without a model name")
                                                   : QStringLiteral("a record of the ") + fileModel;
        return CliResult::failure(
            kExitFileFailure, options->file + QStringLiteral(": ") + record +
                                  QStringLiteral(" has no operating-time table (the voltage logger's has)"));
    }
    const OpeTimeReport report = makeOperatingTimeReport(*model);
    switch (options->format) {
    case HoursFormat::Text:
        context.out << operatingTimeReportText(report);
        break;
    case HoursFormat::Csv:
        context.out << operatingTimeReportCsv(report);
        break;
    case HoursFormat::Json:
        context.out << operatingTimeReportJson(report);
        break;
    }
    context.out.flush();
    return CliResult::success();
}

} // namespace talix
