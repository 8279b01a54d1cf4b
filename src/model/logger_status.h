#pragma once
// Everything known about one logger: model, states, battery, recording
// settings, record memory and clock, with the values and texts derived from them.
#include "core/interval_unit.h"
#include "model/logger_model.h"
#include "model/logger_states.h"

#include <QString>
#include <memory>
#include <optional>

namespace talix {

class DataSet;
class OperatingTime; // the operating-time analysis attached to a data set
class RawCounts;

class LoggerStatus {
public:
    LoggerModel model;
    std::shared_ptr<OperatingTime> operatingTime;

    std::optional<OperationState> operationState;
    std::optional<ReservationState> reservationState;
    std::optional<BatteryState> batteryState;
    std::optional<RecordingEndState> recordingEndState;
    std::optional<double> batteryVoltage;
    std::optional<double> recordStart;
    std::optional<double> recordInterval;
    std::optional<IntervalUnit> recordIntervalUnit;
    std::optional<int> memoryPointer;
    std::optional<double> reservedStart;
    std::optional<double> reservedInterval;
    std::optional<IntervalUnit> reservedIntervalUnit;
    std::optional<RecordMode> recordedMode;
    std::optional<int> loopCount;
    std::optional<QString> recognitionName;
    std::optional<DownloadState> downloadState;
    std::optional<AlarmState> alarmUpperState = AlarmState::Off;
    std::optional<AlarmState> alarmLowerState = AlarmState::Off;
    std::optional<double> alarmUpperCelsius = 35.0;
    std::optional<double> alarmLowerCelsius = 15.0;
    std::optional<double> clock;
    std::optional<QString> others;
    std::optional<RecordMode> recordModeSetting;
    std::optional<double> recordedDataInterval;
    std::optional<IntervalUnit> recordedDataIntervalUnit;
    std::optional<double> versionNumber;
    UsageMode usageMode = UsageMode::NotSet;
    UsageMode recordedUsageMode = UsageMode::NotSet; // usage mode of the recorded data

    bool hasUsageModes() const { return model.operatingTimeEnabled(); }

    std::optional<double> alarmUpperFahrenheit() const;
    std::optional<double> alarmLowerFahrenheit() const;
    void setAlarmUpperFahrenheit(double fahrenheit);
    void setAlarmLowerFahrenheit(double fahrenheit);

    QString versionText() const;
    void setVersionText(const QString& text);

    std::optional<int> recordCount() const;
    double intervalDays() const;
    int firstRecordPointer() const;
    double recordTime(int position) const;

    // A data set from raw downloaded counts with its time and run-marker channels.
    std::unique_ptr<DataSet> decodeDataSet(const RawCounts& raw, UsageMode mode) const;
    void checkAlarms(DataSet& data) const;

    // An independent copy without the operating-time analysis.
    LoggerStatus deepCopy() const;

    QString recognitionNameText() const;
    QString recordModeText() const;
    QString firmwareVersionText() const { return versionText(); }
    QString recordIntervalText() const;
    QString reservedIntervalText() const;
    QString recordedDataIntervalText() const;
    QString loopCountText() const;
    QString recordCountText() const;
    QString operationStateText() const;
    QString batteryVoltageText() const;
    QString recordStartText() const;
    QString firstDataTimeText() const;
    QString lastDataTimeText() const;
    // The reserved start as the date the logger's clock makes of it (day, hour and
    // minute alone while the clock is not known).
    QString reservedStartText() const;
    QString maximumRecordCountText() const;
    // An empty limit is first set to 0 in the record, hence not const.
    QString alarmUpperText();
    QString alarmLowerText();
};

// The caption of a data set's window, from its origin and its status record.
QString dataFormCaption(const DataSet& data);

} // namespace talix
