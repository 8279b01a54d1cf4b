#pragma once
// The model table: one row per logger model, indexed by the model index the
// status record holds, with the names, the type, the capabilities and the
// decoder of the model. A new model of an existing type is one more row.
#include "model/logger_states.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace talix {

class DataSet;
class RawCounts;

enum class ModelType { Voltage30, Voltage10, Current, TemperatureHumidity, Thermocouple };

// The range of a model's main value.
struct ValueLimits {
    double upper;
    double lower;
};

// What the models of a type can do.
struct ModelCapabilities {
    std::int16_t maximumRecordCount;
    std::int16_t oneDataSize; // bytes a record takes in the logger's memory
    double minimumIntervalSeconds;
    std::int16_t alarmUpperDataNumber; // value channel the upper alarm watches; -1 without
    std::int16_t alarmLowerDataNumber; // value channel the lower alarm watches; -1 without
    bool alarmLowerEnabled;
    ValueLimits limits; // in the main value's unit, °C for temperatures
    // For temperatures: the limits in °F, used while the setting asks for Fahrenheit.
    std::optional<ValueLimits> fahrenheitLimits;
    // The logger reports its record start one second late.
    bool recordStartMinusOneSecond;
    bool appSetting;
    // The data carry an operating-time table (and the logger has usage modes).
    bool operatingTimeTable;
};

// A new data set from raw counts (none when there are no points).
using ModelDecoder = std::unique_ptr<DataSet> (*)(const RawCounts& raw, UsageMode usageMode);

struct ModelDescriptor {
    const char* reportedName; // as the logger names itself in its model reply; null when unknown
    const char* displayName;
    const char* formerName; // the name older data files carry; null when none
    ModelType type;
    ModelCapabilities capabilities;
    ModelDecoder decode;
};

// Every model, in model index order.
std::span<const ModelDescriptor> modelDescriptors();

// The row of a model index. An index without a row gets the row of an unknown
// model: display name "--" and the temperature and humidity logger's type.
const ModelDescriptor& modelDescriptorOf(int index);

} // namespace talix
