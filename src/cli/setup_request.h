#pragma once
// What a set-up command sends, judged against the connected logger: the job and
// its request record, made from a copy of the logger's status as the recording
// settings dialog makes it; or why nothing is sent. A value the model does not
// offer, or a reserved start outside the reservation window, is a bad command
// line; a logger that is recording, holds a reservation, holds data never
// downloaded (start and set-interval without --discard) or has a low battery is
// refused, as the operation panel refuses it. After the job, the status read back tells whether
// the logger took the change.
#include "cli/cli_result.h"
#include "cli/setup_options.h"
#include "device/logger_job.h"
#include "model/logger_status.h"

#include <optional>
#include <variant>

namespace talix {

struct SetupPlan {
    LoggerJob job = LoggerJob::ReadStatus;
    LoggerStatus request;
};

// now: the PC clock as a day number; tempMode: 0 Celsius, 1 Fahrenheit.
std::variant<SetupPlan, CliResult> planSetup(const SetupOptions& options, const LoggerStatus& current,
                                             double now, int tempMode);

// None when the status after the job shows what the plan set; else the failure.
std::optional<CliResult> checkSetupTaken(const SetupPlan& plan, const LoggerStatus& after);

// "1s to 59s; 1m to 10m, 15m, 20m, ..., 240m": the intervals a model offers.
QString intervalChoicesText(const LoggerModel& model);

} // namespace talix
