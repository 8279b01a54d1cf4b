#pragma once
// Data files opened by the commands that read one (hours, report): read as the
// application's open command reads it, with the reader's reason on failure,
// and the file's operating-time table where the record has one.
#include "cli/cli_result.h"

#include <QString>

#include <memory>
#include <optional>

namespace talix {

struct CliContext;
class DataSet;
class OperatingTime;

// The data set of the file; none, with `stop` set, when it cannot be read (exit
// status 4 and why) or holds no data points (3). What the open tells (damaged
// lines left out, a threshold that gave way) goes to standard error, and
// linesLeftOut says whether lines were left out.
std::unique_ptr<DataSet> openDataFileForCommand(const QString& file, CliContext& context, CliResult& stop,
                                                bool& linesLeftOut);

// The outcome of a command whose output is made: success, or kExitLinesLeftOut
// when lines of its file were left out.
CliResult madeFromDataFile(bool linesLeftOut);

// The file's operating-time model: the one of its operating-time line, else a
// new one as the operating-time table makes it; none for a record of a model
// without the table. A given threshold replaces the file's or the initial one;
// the remarks stay with their days.
std::shared_ptr<OperatingTime> operatingTimeOf(DataSet& data, std::optional<double> threshold = {});

// The failure of a command that needs the operating-time table of a file without one.
CliResult noOperatingTimeFailure(const QString& file, const DataSet& data);

} // namespace talix
