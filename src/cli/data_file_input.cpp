/*
 * Opens a data file for the commands that read one, through the same open flow the application
 * uses, with a ConsoleUserPrompt answering its questions and collecting its messages. The messages
 * are printed after the open, skipped lines are reported back through linesLeftOut, and on failure
 * the file is read again with readCsvFile to learn why. madeFromDataFile turns linesLeftOut into
 * the final exit status, while operatingTimeOf and noOperatingTimeFailure serve commands that need
 * the operating-time table.
 */
#include "cli/data_file_input.h"

#include "cli/activity_indicator.h"
#include "cli/cli_context.h"
#include "cli/console_user_prompt.h"
#include "cli/csv_read_failure_text.h"
#include "cli/terminal_progress_bar.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_file_flows.h"
#include "model/logger_status.h"
#include "opetime/attached_operating_time.h"
#include "opetime/operating_time.h"

namespace talix {

std::unique_ptr<DataSet> openDataFileForCommand(const QString& file, CliContext& context, CliResult& stop,
                                                bool& linesLeftOut) {
    ConsoleUserPrompt prompt;
    std::unique_ptr<DataSet> data;
    CsvSkippedLines skipped;
    {
        // The bar and indicator live only for the open; they end before the messages below are
        // written to the same stream.
        TerminalProgressBar bar(context.err, context.errIsTerminal);
        const ActivityIndicator busy(bar, Texts::expandingData());
        data = openDataFlow(prompt, file, nullptr, &skipped);
    }
    // A message's first line names the file; the lines after it go indented below.
    for (QString message : std::as_const(prompt.messages))
        context.err << file << QStringLiteral(": ")
                    << message.section(QLatin1Char('\n'), 1).replace(QLatin1Char('\n'), QLatin1String("\n  "))
                    << '\n';
    context.err.flush();
    linesLeftOut = !skipped.empty();
    // A file read without error but holding no data points ends with status 3, not the file
    // failure 4.
    if (data && data->size() == 0) {
        stop = CliResult::failure(kExitNothingRecorded, file + QStringLiteral(": ") + Texts::noDataPoints());
        return nullptr;
    }
    if (data) return data;
    // The open flow tells only that it failed; the reader tells why.
    const CsvReadResult read = readCsvFile(file);
    const QString why = read.error != CsvReadError::None ? csvReadFailureText(read.error, read.line)
                                                         : QStringLiteral("cannot be opened");
    stop = CliResult::failure(kExitFileFailure, file + QStringLiteral(": ") + why + QStringLiteral(" (") +
                                                    Texts::fileNotOpened() + QLatin1Char(')'));
    return nullptr;
}

CliResult madeFromDataFile(bool linesLeftOut) {
    // The reason stays empty in both cases because the left-out lines were already told on
    // standard error.
    return linesLeftOut ? CliResult{kExitLinesLeftOut, {}} : CliResult::success();
}

std::shared_ptr<OperatingTime> operatingTimeOf(DataSet& data, std::optional<double> threshold) {
    const LoggerStatus& status = *data.status();
    // None only when the file carries no operating-time line and its model has no table; otherwise
    // a given threshold is passed on.
    if (!status.operatingTime && !status.model.operatingTimeEnabled()) return nullptr;
    return attachedOperatingTime(data, threshold);
}

CliResult noOperatingTimeFailure(const QString& file, const DataSet& data) {
    // Only a model name the file itself holds is named: without one the record
    // would answer with the default model's name, which the file never mentions.
    const QString fileModel = data.status()->model.otherModelName;
    // Example: an otherModelName of "X" gives "a record of the X has no operating-time table ...".
    const QString record = fileModel.isEmpty() ? QStringLiteral("a record without a model name")
                                               : QStringLiteral("a record of the ") + fileModel;
    return CliResult::failure(kExitFileFailure,
                              file + QStringLiteral(": ") + record +
                                  QStringLiteral(" has no operating-time table (the voltage logger's has)"));
}

} // namespace talix
