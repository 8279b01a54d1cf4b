#include "cli/data_file_output.h"

#include "data/all_data.h"
#include "files/csv_file_paths.h"
#include "model/hard_status.h"
#include "opetime/ope_time.h"

#include <QDir>
#include <QFileInfo>

namespace talix {

std::optional<CliResult> CheckOutputPath(const QString& path) {
    if (!HoldsCsvExtension(path))
        return CliResult::Failure(kExitUsage, path + QStringLiteral(": the data file's name must hold .csv"));
    const QFileInfo file(path);
    if (file.isDir()) return CliResult::Failure(kExitFileFailure, path + QStringLiteral(": is a folder"));
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return CliResult::Failure(kExitFileFailure, folder.filePath() + QStringLiteral(": no such folder"));
    if (!folder.isWritable())
        return CliResult::Failure(kExitFileFailure,
                                  folder.filePath() + QStringLiteral(": folder not writable"));
    return std::nullopt;
}

void AttachOperatingTime(Class_AllData& data) {
    const std::shared_ptr<Class_HardStatus>& status = data.HardStatus();
    if (!status || status->OpeTime || !status->HARDSTAT_MODEL.OpeTimeEnabled()) return;
    auto opeTime = std::make_shared<Class_OpeTime>();
    opeTime->SetInitThreshold(data);
    opeTime->SetData(data);
    status->OpeTime = std::move(opeTime);
}

QString SavedSummary(const Class_AllData& data, const QString& noun, const QString& path) {
    return QStringLiteral("%1 %2 (%3 - %4) saved to %5")
        .arg(data.Size())
        .arg(noun, data.INFOMATION_REC_HEAD_DATE(), data.INFOMATION_REC_END_DATE(), path);
}

} // namespace talix
