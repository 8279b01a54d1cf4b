#pragma once
// The frame of a command that works on a logger: the device session connects
// and reads the status, then the command's run takes over until it finishes. A
// command that writes a data file has its output path checked before anything
// is sent.
#include "app/adapter_choice.h"
#include "cli/cli_event_loop.h"
#include "cli/data_file_output.h"
#include "cli/device_session.h"

#include <optional>
#include <utility>

namespace talix {

struct CliContext;

// Run is built from (DeviceSession&, CliContext&, args...) and has
// start(const CliFinish&), called once the logger is connected. A run that may
// finish while the logger is still being reached also has
// connecting(const CliFinish&), called before anything is sent.
template <typename Run, typename... Args>
CliResult runOnConnectedLogger(const AdapterChoice& device, CliContext& context, Args&&... args) {
    DeviceSession session(device, context);
    Run run(session, context, std::forward<Args>(args)...);
    return runUntilFinished([&session, &run](const CliFinish& finish) {
        if constexpr (requires { run.connecting(finish); }) run.connecting(finish);
        session.connectLogger([&run, finish](std::optional<CliResult> failure) {
            if (failure)
                finish(*failure);
            else
                run.start(finish);
        });
    });
}

// The same for a command that writes the data file output.
template <typename Run, typename... Args>
CliResult runOnConnectedLogger(const AdapterChoice& device, const QString& output, CliContext& context,
                               Args&&... args) {
    if (const std::optional<CliResult> bad = checkOutputPath(output)) return *bad;
    return runOnConnectedLogger<Run>(device, context, std::forward<Args>(args)...);
}

} // namespace talix
