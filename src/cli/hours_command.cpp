#include "cli/hours_command.h"

#include "cli/activity_indicator.h"
#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "cli/console_user_prompt.h"
#include "cli/csv_read_failure_text.h"
#include "cli/ope_time_report.h"
#include "cli/terminal_progress_bar.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "files/csv_file_flows.h"
#include "model/hard_status.h"
#include "opetime/ope_time.h"

namespace talix {

namespace {

// The file's operating-time model: the one of its operating-time line, else a
// new one as the operating-time table makes it. A given threshold replaces the
// file's or the initial one; the remarks stay with their days.
std::shared_ptr<Class_OpeTime> OperatingTimeOf(Class_AllData& data, std::optional<double> threshold) {
    Class_HardStatus& status = *data.HardStatus();
    std::shared_ptr<Class_OpeTime> model = status.OpeTime;
    if (!model) {
        if (!status.HARDSTAT_MODEL.OpeTimeEnabled()) return nullptr;
        model = std::make_shared<Class_OpeTime>();
        model->SetInitThreshold(data);
        status.OpeTime = model;
        if (!threshold) model->SetData(data);
    }
    if (threshold) {
        model->setThreshold(*threshold);
        model->SetData(data);
    }
    return model;
}

} // namespace

CliResult RunHoursCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<HoursOptions> options = ParseHoursOptions(words, context, stop);
    if (!options) return stop;

    ConsoleUserPrompt prompt;
    std::unique_ptr<Class_AllData> data;
    std::shared_ptr<Class_OpeTime> model;
    {
        TerminalProgressBar bar(context.err, context.errIsTerminal);
        const ActivityIndicator busy(bar, Lang().LANG_0050());
        data = OpenDataFlow(prompt, options->file);
        if (data) model = OperatingTimeOf(*data, options->threshold);
    }
    if (!data) {
        // The open flow tells only that it failed; the reader tells why.
        const CsvReadResult read = ReadCsvFile(options->file);
        const QString why = read.error != CsvReadError::None ? CsvReadFailureText(read.error, read.line)
                                                             : QStringLiteral("cannot be opened");
        return CliResult::Failure(kExitFileFailure, options->file + QStringLiteral(": ") + why +
                                                        QStringLiteral(" (") + Lang().LANG_0057() +
                                                        QLatin1Char(')'));
    }
    if (!model) {
        return CliResult::Failure(
            kExitFileFailure, options->file + QStringLiteral(": a record of the ") +
                                  data->HardStatus()->HARDSTAT_MODEL.HARDSTAT_NAME() +
                                  QStringLiteral(" has no operating-time table (the voltage logger's has)"));
    }
    const OpeTimeReport report = MakeOpeTimeReport(*model);
    switch (options->format) {
    case HoursFormat::Text:
        context.out << OpeTimeReportText(report);
        break;
    case HoursFormat::Csv:
        context.out << OpeTimeReportCsv(report);
        break;
    case HoursFormat::Json:
        context.out << OpeTimeReportJson(report);
        break;
    }
    context.out.flush();
    return CliResult::Success();
}

} // namespace talix
