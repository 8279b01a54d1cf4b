#include "cli/status_report.h"

#include "app/status_lines.h"
#include "cli/text_columns.h"
#include "model/logger_status.h"

#include <algorithm>

namespace talix {

namespace {

constexpr int kColumnGap = 2;

} // namespace

QString statusReportText(const LoggerStatus& status) {
    const std::vector<StatusLine> lines = talixStatusLines(status.deepCopy());
    int labelWidth = 0;
    for (const StatusLine& line : lines)
        labelWidth = std::max(labelWidth, displayWidth(line.label));
    QString text;
    for (const StatusLine& line : lines) {
        // An empty value (a logger that never recorded has no start date) leaves the label alone.
        text +=
            line.value.isEmpty() ? line.label : padRight(line.label, labelWidth + kColumnGap) + line.value;
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace talix
