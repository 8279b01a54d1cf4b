#pragma once
// Everything known about one logger: model, states, battery, recording
// settings, record memory and clock, with the values and texts derived from them.
#include "model/logger_model.h"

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

    std::optional<int> operationState;    // 4 stopped, 5 recording, 6 paused
    std::optional<int> reservationState;  // 7 none, 8 registered
    std::optional<int> batteryState;      // 9 normal, 10 low
    std::optional<int> recordingEndState; // 11 no abnormality, 12 ended by low battery
    std::optional<double> batteryVoltage;
    std::optional<double> recordStart;
    std::optional<double> recordInterval;
    std::optional<int> recordIntervalUnit; // 0 seconds, 1 minutes
    std::optional<int> memoryPointer;
    std::optional<double> reservedStart;
    std::optional<double> reservedInterval;
    std::optional<int> reservedIntervalUnit;
    std::optional<int> recordedMode; // 13 one-time, 14 loop
    std::optional<int> loopCount;
    std::optional<QString> recognitionName;
    std::optional<int> downloadState;       // 15 not downloaded, 16 downloaded
    std::optional<int> alarmUpperState = 3; // 2 on, 3 off
    std::optional<int> alarmLowerState = 3;
    std::optional<double> alarmUpperCelsius = 35.0;
    std::optional<double> alarmLowerCelsius = 15.0;
    std::optional<double> clock;
    std::optional<QString> others;
    std::optional<int> recordModeSetting;
    std::optional<double> recordedDataInterval;
    std::optional<int> recordedDataIntervalUnit;
    std::optional<double> versionNumber;
    int usageMode = 0;         // 0 not set, 1 with power case, 2 alone
    int recordedUsageMode = 0; // usage mode of the recorded data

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
    std::unique_ptr<DataSet> decodeDataSet(const RawCounts& raw, int mode) const;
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
