#pragma once
// The jobs the logger can be asked to do. A caller starts one and hears how it
// ended through one result (job_result.h); a job may take several transactions
// (the connection probes ports, a stop is followed by the download).
#include <QString>

namespace talix {

enum class LoggerJob {
    Connect,            // pin pulse, port probing, then the status read
    ProbePort,          // one probe of the current port (a step of Connect)
    ReadStatus,
    StartRecording,
    StopAndDownload,    // stop, then download what was recorded
    Download,           // a step of StopAndDownload
    Reserve,            // a recording that starts at a given time
    CancelReservation,
    SetClock,
    SetRecognitionName,
    SetRecordMode,
    SetAlarms,
    SetInterval,        // the interval alone, the recording kept
    MarkDownloaded,
    ReadSample,         // one reading of a real-time measurement
};

// A short English name for logs and the command line ("status read").
QString jobName(LoggerJob job);

// Jobs that change a setting and confirm it when done.
bool isSettingJob(LoggerJob job);

} // namespace talix
