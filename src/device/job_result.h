#pragma once
// How a logger job ended and what it produced, delivered once per job started.
#include "device/logger_job.h"
#include "model/logger_status.h"

#include <QString>

#include <optional>

namespace talix {

enum class JobOutcome {
    Done,
    RefusedByLogger,    // an error reply to every try of a command
    RefusedByState,     // not started: the state does not allow it (the message says why)
    NothingRecorded,    // a stop found no points to download
    TimedOut,           // the logger stopped answering
    CommunicationError, // replies without their echo, again and again
    DownloadIncomplete, // the records did not arrive whole
    PortLost,           // the serial port failed or the adapter was pulled out
    NoLoggerAnswered,   // the connection found no logger on any port
    Cancelled,
};

struct JobResult {
    LoggerJob job = LoggerJob::ReadStatus;
    JobOutcome outcome = JobOutcome::Done;
    // What a window shows of a failure, in the user's wording; empty when done.
    QString message;
    // A refusal hit a command that changes a setting (not a read).
    bool refusedSetting = false;
    // The logger's status as the job left it; none for a real-time reading and
    // for jobs that ended before reading it.
    std::optional<LoggerStatus> status;
    // A data set waits to be taken from the jobs (a download, a reading).
    bool producedData = false;

    bool succeeded() const { return outcome == JobOutcome::Done; }
};

} // namespace talix
