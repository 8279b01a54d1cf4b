#pragma once
// What the operation panel's status area shows for a status record: the lines
// of label and value, their colours and the gaps after them, in drawing order.
#include <QString>

#include <vector>

namespace talix {

class LoggerStatus;

// The colour a value is shown in: red warns (a battery to replace, a recording
// running or paused, a recording ended by low battery), green marks a reserved
// start. The window that draws the lines picks the shades (status_colors.h).
enum class StatusColor { Black, Red, Green };

struct StatusLine {
    QString label; // empty for the battery-failure note, which has only a value
    QString value;
    StatusColor valueColor = StatusColor::Black;
    bool gapAfter = false; // a further 100 twips below the line
    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

inline constexpr double kLowBatteryVolts = 2.5;

// The battery state is low, or the voltage is at most 2.5 V (an unread voltage
// counts as 0 V: a record start is not allowed on an unknown battery).
bool batteryNeedsReplacing(const LoggerStatus& status);

// The logger holds recorded points that were never downloaded: a recording start
// erases them, and a new interval loses their times (the logger keeps no interval
// of its recorded points; they are timed by the one it holds). Downloading marks
// them as downloaded.
bool holdsUndownloadedRecording(const LoggerStatus& status);

// The status lines of a record (a copy: reading the alarm texts fills empty limits).
std::vector<StatusLine> talixStatusLines(LoggerStatus status);

} // namespace talix
