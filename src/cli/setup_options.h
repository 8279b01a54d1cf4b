#pragma once
// The command lines of the commands that set the logger up: start, set-clock,
// set-name, set-mode, set-interval and cancel-reservation. What the words alone
// decide is checked here (a date that exists, the form of an interval, a name
// the logger can hold); what needs the logger's model, state and clock is
// checked once it is connected (setup_request.h).
#include "app/adapter_choice.h"
#include "cli/cli_result.h"
#include "model/logger_states.h"
#include "model/recording_request.h"

#include <QStringList>

#include <optional>

namespace talix {

struct CliContext;

enum class SetupCommand { Start, SetClock, SetName, SetMode, SetInterval, CancelReservation };

// Every setting left out keeps the logger's own.
struct SetupOptions {
    SetupCommand command = SetupCommand::Start;
    AdapterChoice device;
    std::optional<double> reservedStart; // start --at: a day number of a whole minute
    std::optional<IntervalText> interval;
    std::optional<QString> name;
    std::optional<RecordMode> recordMode;
    std::optional<UsageMode> usageMode;
    bool discard = false; // start or set-interval although the data were never downloaded
};

// words: the command line after the command's name; see cli_options.h for stop.
std::optional<SetupOptions> parseSetupOptions(SetupCommand command, const QStringList& words,
                                              CliContext& context, CliResult& stop);

} // namespace talix
