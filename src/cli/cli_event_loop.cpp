#include "cli/cli_event_loop.h"

#include <QEventLoop>

#include <optional>

namespace talix {

// A finish called inside start sets result first, so exec is skipped. Any later call finds result
// already set and changes nothing.
CliResult runUntilFinished(const std::function<void(const CliFinish& finish)>& start) {
    std::optional<CliResult> result;
    QEventLoop loop;
    start([&result, &loop](CliResult outcome) {
        if (result) return;
        result = std::move(outcome);
        loop.quit();
    });
    if (!result) loop.exec();
    return *result;
}

} // namespace talix
