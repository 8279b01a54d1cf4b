/*
 * Helpers for a command that saves a data set: checkOutputPath runs before any device work,
 * attachOperatingTime before the write, and writeFailureNote and savedSummary make the final line.
 */
#include "cli/data_file_output.h"

#include "cli/count_text.h"
#include "data/data_set.h"
#include "files/csv_file_paths.h"
#include "model/logger_status.h"
#include "opetime/attached_operating_time.h"

#include <QDir>
#include <QFileInfo>

namespace talix {

std::optional<CliResult> checkOutputPath(const QString& path) {
    // A bad name is a usage error (2); the folder problems below are file failures (4).
    if (!holdsCsvExtension(path))
        return CliResult::failure(kExitUsage, path + QStringLiteral(": the data file's name must hold .csv"));
    const QFileInfo file(path);
    if (file.isDir()) return CliResult::failure(kExitFileFailure, path + QStringLiteral(": is a folder"));
    // absolutePath resolves a relative path against the working folder, so "out.csv" checks the
    // current directory.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return CliResult::failure(kExitFileFailure, folder.filePath() + QStringLiteral(": no such folder"));
    if (!folder.isWritable())
        return CliResult::failure(kExitFileFailure,
                                  folder.filePath() + QStringLiteral(": folder not writable"));
    return std::nullopt;
}

void attachOperatingTime(DataSet& data) {
    const std::shared_ptr<LoggerStatus>& status = data.status();
    // A data set without a status is left as it is.
    if (status && status->model.operatingTimeEnabled()) attachedOperatingTime(data);
}

QString writeFailureNote(const std::optional<CsvUnwritableText>& unwritable, const QString& reason) {
    // A text with no Shift-JIS form is named in preference to the system's reason.
    if (unwritable)
        return QStringLiteral(" (") + unwritable->describe() + QStringLiteral(" has no Shift-JIS form)");
    if (!reason.isEmpty()) return QStringLiteral(" (") + reason + QLatin1Char(')');
    return {};
}

QString savedSummary(const DataSet& data, QStringView noun, const QString& path) {
    // "2 points (first - last) saved to out.csv", the times being the data set's first and last
    // record times.
    return QStringLiteral("%1 (%2 - %3) saved to %4")
        .arg(countText(data.size(), noun), data.firstRecordTimeText(), data.lastRecordTimeText(), path);
}

} // namespace talix
