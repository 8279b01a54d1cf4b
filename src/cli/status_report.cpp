#include "cli/status_report.h"

#include "cli/text_columns.h"
#include "model/hard_status.h"
#include "ui/operator/talix_status_lines.h"

#include <algorithm>

namespace talix {

namespace {

constexpr int kColumnGap = 2;

} // namespace

QString StatusReportText(const Class_HardStatus& status) {
    const std::vector<StatusLine> lines = TalixStatusLines(status.GetDeepCopy());
    int labelWidth = 0;
    for (const StatusLine& line : lines)
        labelWidth = std::max(labelWidth, DisplayWidth(line.label));
    QString text;
    for (const StatusLine& line : lines) {
        // An empty value (a logger that never recorded has no start date) leaves the label alone.
        text +=
            line.value.isEmpty() ? line.label : PadRight(line.label, labelWidth + kColumnGap) + line.value;
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace talix
