#pragma once
// Everything known about one logger: model, states, battery, recording
// settings, record memory and clock, with the values and texts derived from them.
#include "model/hard_model.h"

#include <QString>
#include <memory>
#include <optional>

namespace talix {

class Class_AllData;
class Class_OpeTime; // the operating-time analysis attached to a data set
class Class_SensorData;

class Class_HardStatus {
public:
    Class_HardModel HARDSTAT_MODEL;
    std::shared_ptr<Class_OpeTime> OpeTime;

    std::optional<int> HARDSTAT_STATE_OF_OPERATION;   // 4 stopped, 5 recording, 6 paused
    std::optional<int> HARDSTAT_STATE_OF_RESERVATION; // 7 none, 8 registered
    std::optional<int> HARDSTAT_STATE_OF_BATTERY;     // 9 normal, 10 low
    std::optional<int> HARDSTAT_STATE_OF_RECODE;      // 11 no abnormality, 12 ended by low battery
    std::optional<double> HARDSTAT_VOLTAGE_OF_BATTERY;
    std::optional<double> HARDSTAT_REC_START_DATE;
    std::optional<double> HARDSTAT_REC_INTERVAL_VAL;
    std::optional<int> HARDSTAT_REC_INTERVAL_UNIT; // 0 seconds, 1 minutes
    std::optional<int> HARDSTAT_REC_MEMORY_POINTER;
    std::optional<double> HARDSTAT_RESERVE_REC_START_DATE;
    std::optional<double> HARDSTAT_RESERVE_REC_INTERVAL_VAL;
    std::optional<int> HARDSTAT_RESERVE_REC_INTERVAL_UNIT;
    std::optional<int> HARDSTAT_REC_MODE_RECORDED; // 13 one-time, 14 loop
    std::optional<int> HARDSTAT_LOOP_COUNT;
    std::optional<QString> HARDSTAT_RECOGNITION_NAME;
    std::optional<int> HARDSTAT_DOWNLOAD_FLAG; // 15 not downloaded, 16 downloaded
    std::optional<int> HARDSTAT_ALARM_UPPER_BOUND_STATUS = 3; // 2 on, 3 off
    std::optional<int> HARDSTAT_ALARM_LOWER_BOUND_STATUS = 3;
    std::optional<double> HARDSTAT_ALARM_UPPER_BOUND_VAL_C = 35.0;
    std::optional<double> HARDSTAT_ALARM_LOWER_BOUND_VAL_C = 15.0;
    std::optional<double> HARDSTAT_CLOCK;
    std::optional<QString> HARDSTAT_OTHERS;
    std::optional<int> HARDSTAT_REC_MODE_NOW_SETTING;
    std::optional<double> HARDSTAT_INTERVAL_OF_REC_DATA_VAL;
    std::optional<int> HARDSTAT_INTERVAL_OF_REC_DATA_UNIT;
    std::optional<double> HARDSTAT_VERSION_VAL;
    int TalixMode_Now = 0;     // 0 not set, 1 with power case, 2 alone
    int TalixMode_RecData = 0; // usage mode of the recorded data

    bool TALIX_MODE_Enabled() const { return HARDSTAT_MODEL.OpeTimeEnabled(); }

    std::optional<double> HARDSTAT_ALARM_UPPER_BOUND_VAL_F() const;
    std::optional<double> HARDSTAT_ALARM_LOWER_BOUND_VAL_F() const;
    void setHARDSTAT_ALARM_UPPER_BOUND_VAL_F(double fahrenheit);
    void setHARDSTAT_ALARM_LOWER_BOUND_VAL_F(double fahrenheit);

    QString HARDSTAT_VERSION() const;
    void setHARDSTAT_VERSION(const QString& text);

    std::optional<int> HARDSTAT_REC_POINT() const;
    double IntervalSerial() const;
    int RecHeadPointer() const;
    double GetRecDateTime(int position) const;

    // A data set from raw downloaded counts with its time and run-marker channels.
    std::unique_ptr<Class_AllData> GetAllData(const Class_SensorData& raw, int usageMode) const;
    void AlarmCheck(Class_AllData& data) const;

    // An independent copy without the operating-time analysis.
    Class_HardStatus GetDeepCopy() const;

    QString INFOMATION_RECOGNITION_NAME() const;
    QString INFOMATION_REC_MODE_NOW_SETTING() const;
    QString INFOMATION_VERSION() const { return HARDSTAT_VERSION(); }
    QString INFOMATION_REC_INTERVAL() const;
    QString INFOMATION_RESERVATION_INTERVAL() const;
    QString INFOMATION_INTERVAL_OF_REC_DATA() const;
    QString INFOMATION_LOOP() const;
    QString INFOMATION_REC_POINT() const;
    QString INFOMATION_STATE_OF_OPERATION() const;
    QString INFOMATION_VOLTAGE_OF_BATTERY() const;
    QString INFOMATION_REC_START_DATE() const;
    QString INFOMATION_REC_DATA_HEAD_DATE() const;
    QString INFOMATION_REC_DATA_END_DATE() const;
    QString INFOMATION_RESERVATION_START_DATE() const;
    QString INFOMATION_REC_MAX_POINT() const;
    // An empty limit is first set to 0 in the record, hence not const.
    QString INFOMATION_ALARM_UPPER_BOUND();
    QString INFOMATION_ALARM_LOWER_BOUND();
};

// The caption of a data set's window, from its origin and its status record.
QString GetDataFormCaption(const Class_AllData& data);

} // namespace talix
