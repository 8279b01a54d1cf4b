#include "app/status_lines.h"

#include "core/texts.h"
#include "model/logger_status.h"

namespace talix {
namespace {

QString usageText(int mode) {
    return mode == 1 ? Texts::withPowerCase() : Texts::standalone();
}

} // namespace

bool batteryNeedsReplacing(const LoggerStatus& status) {
    return status.batteryState == kStateVoltageDecrease ||
           status.batteryVoltage.value_or(0.0) <= kLowBatteryVolts;
}

bool holdsUndownloadedRecording(const LoggerStatus& status) {
    return status.recordCount().value_or(0) > 0 && status.downloadState == kStateUndownload;
}

std::vector<StatusLine> talixStatusLines(LoggerStatus status) {
    std::vector<StatusLine> lines;
    const auto add = [&lines](QString label, QString value, bool gap = false,
                              StatusColor color = StatusColor::Black) {
        lines.push_back(StatusLine{std::move(label), std::move(value), color, gap});
    };
    const bool reserving = status.reservationState == kStateReserving;
    const int operation = status.operationState.value_or(0);

    add(Texts::modelNameLabel(), status.model.modelName());
    add(Texts::firmwareVersionLabel(), status.firmwareVersionText(), true);
    if (batteryNeedsReplacing(status))
        add(Texts::batteryVoltageLabel(), Texts::replaceBattery(), true, StatusColor::Red);
    else
        add(Texts::batteryVoltageLabel(), status.batteryVoltageText(), true);
    StatusColor stateColor = StatusColor::Black;
    if (reserving)
        stateColor = StatusColor::Green;
    else if (operation == kStateRecording || operation == kStateTempStop)
        stateColor = StatusColor::Red;
    add(Texts::operationStateLabel(), status.operationStateText(), true, stateColor);
    add(Texts::recognitionNameLabel(), status.recognitionNameText(), true);
    if (status.model.alarmUpperDataNumber() > 0) add(Texts::alarmUpperLimitLabel(), status.alarmUpperText());
    if (status.model.alarmLowerDataNumber() > 0) add(Texts::alarmLowerLimitLabel(), status.alarmLowerText());
    add(Texts::recordModeLabel(), status.recordModeText(), true);

    if (reserving) {
        if (status.usageMode != 0) add(Texts::usageMode(), usageText(status.usageMode), true);
        add(Texts::reservedIntervalLabel(), status.reservedIntervalText());
        add(Texts::reservedStartLabel(), status.reservedStartText());
        return lines;
    }

    if (status.recordedUsageMode != 0) add(Texts::usageMode(), usageText(status.recordedUsageMode), true);
    const bool started = status.recordStart.has_value();
    if (started) {
        add(Texts::recordIntervalLabel(), status.recordIntervalText());
        add(Texts::recordCountLabel(), status.recordCountText());
    }
    add(Texts::recordStartLabel(), status.recordStartText(), true);
    if (!started || status.recordCount().value_or(0) <= 0) return lines;
    if (status.loopCount.value_or(0) > 0) {
        add(Texts::loopCountLabel(), status.loopCountText());
        add(Texts::firstRecordTimeLabel(), status.firstDataTimeText());
    }
    add(Texts::lastRecordTimeLabel(), status.lastDataTimeText());
    if (status.recordingEndState == kStateEndsByVoltageDecrease)
        add(QString(), Texts::endedByLowBattery(), false, StatusColor::Red);
    return lines;
}

} // namespace talix
