/*
 * Builds the rows of the status panel from one logger status: label, value, colour and whether a
 * gap comes before the row. A logger with a registered reservation shows its reservation rows and
 * stops there. Otherwise the recording rows follow, and the loop and last-record rows appear only
 * once recording has started and holds records.
 */
#include "app/status_lines.h"

#include "core/texts.h"
#include "model/logger_status.h"

namespace talix {

bool batteryNeedsReplacing(const LoggerStatus& status) {
    // A missing voltage reads as 0.0 and is compared like a measured one.
    return status.batteryState == BatteryState::Low ||
           status.batteryVoltage.value_or(0.0) <= kLowBatteryVolts;
}

bool holdsUndownloadedRecording(const LoggerStatus& status) {
    // A missing record count counts as none.
    return status.recordCount().value_or(0) > 0 && status.downloadState == DownloadState::NotDownloaded;
}

std::vector<StatusLine> talixStatusLines(LoggerStatus status) {
    std::vector<StatusLine> lines;
    const auto add = [&lines](QString label, QString value, bool gap = false,
                              StatusColor color = StatusColor::Black) {
        // StatusLine takes colour before gap, the reverse of add's parameters.
        lines.push_back(StatusLine{std::move(label), std::move(value), color, gap});
    };
    const bool reserving = status.reservationState == ReservationState::Registered;
    const std::optional<OperationState> operation = status.operationState;

    add(Texts::modelNameLabel(), status.model.modelName());
    add(Texts::firmwareVersionLabel(), status.firmwareVersionText(), true);
    if (batteryNeedsReplacing(status))
        add(Texts::batteryVoltageLabel(), Texts::replaceBattery(), true, StatusColor::Red);
    else
        add(Texts::batteryVoltageLabel(), status.batteryVoltageText(), true);
    StatusColor stateColor = StatusColor::Black;
    // A reservation's green takes precedence over the red of recording or paused.
    if (reserving)
        stateColor = StatusColor::Green;
    else if (operation == OperationState::Recording || operation == OperationState::Paused)
        stateColor = StatusColor::Red;
    add(Texts::operationStateLabel(), status.operationStateText(), true, stateColor);
    add(Texts::recognitionNameLabel(), status.recognitionNameText(), true);
    // Alarm limit rows appear only for models that have alarm data numbers.
    if (status.model.alarmUpperDataNumber() > 0) add(Texts::alarmUpperLimitLabel(), status.alarmUpperText());
    if (status.model.alarmLowerDataNumber() > 0) add(Texts::alarmLowerLimitLabel(), status.alarmLowerText());
    add(Texts::recordModeLabel(), status.recordModeText(), true);

    // A reserved logger shows the reserved usage, interval and start, and no recording rows.
    if (reserving) {
        if (status.usageMode != UsageMode::NotSet)
            add(Texts::usageMode(), displayName(status.usageMode), true);
        add(Texts::reservedIntervalLabel(), status.reservedIntervalText());
        add(Texts::reservedStartLabel(), status.reservedStartText());
        return lines;
    }

    if (status.recordedUsageMode != UsageMode::NotSet)
        add(Texts::usageMode(), displayName(status.recordedUsageMode), true);
    const bool started = status.recordStart.has_value();
    // Interval and count rows need a known recording start.
    if (started) {
        add(Texts::recordIntervalLabel(), status.recordIntervalText());
        add(Texts::recordCountLabel(), status.recordCountText());
    }
    add(Texts::recordStartLabel(), status.recordStartText(), true);
    // With no start, or zero or unknown records, the list ends after the start row.
    if (!started || status.recordCount().value_or(0) <= 0) return lines;
    // A positive loop count means older records were overwritten, so the first record's time is
    // shown as well.
    if (status.loopCount.value_or(0) > 0) {
        add(Texts::loopCountLabel(), status.loopCountText());
        add(Texts::firstRecordTimeLabel(), status.firstDataTimeText());
    }
    add(Texts::lastRecordTimeLabel(), status.lastDataTimeText());
    // A recording ended by low battery adds an unlabelled red row.
    if (status.recordingEndState == RecordingEndState::EndedByLowBattery)
        add(QString(), displayName(RecordingEndState::EndedByLowBattery), false, StatusColor::Red);
    return lines;
}

} // namespace talix
