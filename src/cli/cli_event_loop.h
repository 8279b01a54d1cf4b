#pragma once
// Runs Qt's event loop for one command until the command reports its outcome.
// The device link works in timer ticks and signals; this is the one place that
// waits for them, at the top of the program, never inside a device handler.
#include "cli/cli_result.h"

#include <functional>

namespace talix {

using CliFinish = std::function<void(CliResult)>;

// Calls start with the function that ends the loop, then serves events until it
// is called (at once when start called it already). Only the first outcome counts.
CliResult runUntilFinished(const std::function<void(const CliFinish& finish)>& start);

} // namespace talix
