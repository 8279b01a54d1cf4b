#pragma once
// The model entry of a status record: the model index (and an optional free
// model name from a file) and every capability its row of the model table gives.
#include "model/logger_states.h"
#include "model/model_descriptors.h"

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

    // The row of the model index (the unknown model's for an index without one).
    const ModelDescriptor& descriptor() const { return modelDescriptorOf(model); }

    QString modelName() const;
    ModelType modelType() const { return descriptor().type; }

    std::int16_t maximumRecordCount() const;
    std::int16_t oneDataSize() const;
    std::optional<double> minimumIntervalSeconds() const;
    std::int16_t alarmUpperDataNumber() const;
    std::int16_t alarmLowerDataNumber() const;
    bool alarmLowerEnabled() const;
    double mainValueUpperLimit() const; // in the unit of the temperature setting for temperatures
    double mainValueLowerLimit() const;
    bool recordStartDateTimeMinusOneSecond() const;
    bool appSettingEnabled() const;
    // A model with an operating-time table; for a file's own model name, any name
    // of such a model within it.
    bool operatingTimeEnabled() const;

    // A new data set decoded from raw counts by the decoder of the model;
    // none when there are no points.
    std::unique_ptr<DataSet> decodeDataSet(const RawCounts& raw, UsageMode usageMode) const;

    LoggerModel deepCopy() const { return *this; }

    // Display name of a model index by itself ("--" for an unknown index).
    static QString nameOfIndex(int model);
};

} // namespace talix
