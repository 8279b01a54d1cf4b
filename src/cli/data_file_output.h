#pragma once
// Saving a downloaded or measured data set as the application's data file.
#include "cli/cli_result.h"
#include "files/csv_writer.h"

#include <QString>

#include <optional>

namespace talix {

class DataSet;

// What stops a data file from being written at path before any device work is
// done: a name without ".csv" (the application opens only such files), a folder
// that does not exist or cannot be written, a path that is a folder.
std::optional<CliResult> checkOutputPath(const QString& path);

// The operating-time model a data window gives a data set of a model with
// operating time (the voltage logger) when it shows it: the initial threshold
// rule, the days computed. The data file then carries the operating-time line.
// Nothing happens for other models or when the data set has one already.
void attachOperatingTime(DataSet& data);

// Why a data file was not written: " (備考 2024年06月01日 「€」 has no Shift-JIS form)" for
// a text that stopped the save, " (No space left on device)" for the system's reason;
// empty when neither is known.
QString writeFailureNote(const std::optional<CsvUnwritableText>& unwritable, const QString& reason);

// "30000 points (2024/05/12 09:00:00 - 2024/06/11 08:59:00) saved to out.csv" for
// the noun "point".
QString savedSummary(const DataSet& data, QStringView noun, const QString& path);

} // namespace talix
