#pragma once
// The model entry of a status record: the model index (and an optional free
// model name from a file) and every capability that follows from its type.
#include "model/logger_states.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace talix {

class DataSet;
class RawCounts;

class LoggerModel {
public:
    std::int32_t model = 3;
    QString otherModelName;

    QString modelName() const;
    int modelType() const;

    std::int16_t maximumRecordCount() const;
    std::int16_t oneDataSize() const;
    std::optional<double> minimumIntervalSeconds() const;
    std::int16_t alarmUpperDataNumber() const;
    std::int16_t alarmLowerDataNumber() const;
    bool alarmLowerEnabled() const;
    double mainValueUpperLimit() const; // in the unit of the temperature setting for types 3 and 4
    double mainValueLowerLimit() const;
    bool recordStartDateTimeMinusOneSecond() const;
    bool appSettingEnabled() const;
    bool operatingTimeEnabled() const;

    // A new data set decoded from raw counts by the decoder of the model type;
    // none when there are no points.
    std::unique_ptr<DataSet> decodeDataSet(const RawCounts& raw, UsageMode usageMode) const;

    LoggerModel deepCopy() const { return *this; }

    // Display name of a model index by itself ("--" for an unknown index).
    static QString nameOfIndex(int model);
};

} // namespace talix
