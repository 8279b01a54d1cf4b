#pragma once
// The model entry of a status record: the model index (and an optional free
// model name from a file) and every capability that follows from its type.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace talix {

class Class_AllData;
class Class_SensorData;

class Class_HardModel {
public:
    std::int32_t Model = 3;
    QString OtherModelName;

    QString HARDSTAT_NAME() const;
    int ModelType() const;

    std::int16_t REC_MAX_POINT() const;
    std::int16_t OneDataSize() const;
    std::optional<double> HARDSTAT_INTERVAL_MINIMAM_SEC() const;
    std::int16_t AlarmUpperDataNumber() const;
    std::int16_t AlarmLowerDataNumber() const;
    bool AlarmLowerEnabled() const;
    double MainValueUpperLimit() const; // in the unit of the temperature setting for types 3 and 4
    double MainValueLowerLimit() const;
    bool RecStartDateTimeMinusOneSecond() const;
    bool AppSettingEnabled() const;
    bool OpeTimeEnabled() const;

    // A new data set decoded from raw counts by the decoder of the model type;
    // none when there are no points. usageMode: 1 with the power case, 2 alone.
    std::unique_ptr<Class_AllData> GetAllData(const Class_SensorData& raw, int usageMode) const;

    Class_HardModel GetDeepCopy() const { return *this; }

    // Display name of a model index by itself ("--" for an unknown index).
    static QString NameOfIndex(int model);
};

} // namespace talix
