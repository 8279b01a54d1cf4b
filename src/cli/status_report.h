#pragma once
// The operation panel's status lines as text: one line per status line, the
// label padded to the longest label, then the value. The battery-failure note,
// which has no label, stands in the value column.
#include <QString>

namespace talix {

class LoggerStatus;

QString statusReportText(const LoggerStatus& status);

} // namespace talix
