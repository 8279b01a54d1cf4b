/*
 * Maps each job to a short English name for logs and the command line, and decides which jobs
 * count as setting jobs. A caller uses these to report and confirm settings. Both functions switch
 * over every enumerator of LoggerJob, so a new job must be added to each.
 */
#include "device/logger_job.h"

namespace talix {

QString jobName(LoggerJob job) {
    switch (job) {
    case LoggerJob::Connect: return QStringLiteral("connection");
    case LoggerJob::ProbePort: return QStringLiteral("port probe");
    case LoggerJob::ReadStatus: return QStringLiteral("status read");
    case LoggerJob::StartRecording: return QStringLiteral("recording start");
    case LoggerJob::StopAndDownload: return QStringLiteral("stop and download");
    case LoggerJob::Download: return QStringLiteral("download");
    case LoggerJob::Reserve: return QStringLiteral("reservation");
    case LoggerJob::CancelReservation: return QStringLiteral("reservation cancel");
    case LoggerJob::SetClock: return QStringLiteral("clock setting");
    case LoggerJob::SetRecognitionName: return QStringLiteral("name setting");
    case LoggerJob::SetRecordMode: return QStringLiteral("record mode setting");
    case LoggerJob::SetAlarms: return QStringLiteral("alarm setting");
    case LoggerJob::SetInterval: return QStringLiteral("interval setting");
    case LoggerJob::MarkDownloaded: return QStringLiteral("downloaded mark");
    case LoggerJob::ReadSample: return QStringLiteral("real-time reading");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

bool isSettingJob(LoggerJob job) {
    switch (job) {
    case LoggerJob::SetClock:
    case LoggerJob::SetRecognitionName:
    case LoggerJob::SetRecordMode:
    case LoggerJob::SetAlarms:
    case LoggerJob::SetInterval:
        // Only these five jobs count. StartRecording, Reserve, CancelReservation and
        // MarkDownloaded also send setting codes but return false here.
        return true;
    default:
        return false;
    }
}

} // namespace talix
