/*
 * Defines the model table and its lookup by model index. One capability set per model type is
 * shared by every row of that type. Each row ties the reported, display and former names to a
 * type, those capabilities and a decoder from model_decoding. All data are constexpr with static
 * storage, so the span and the references handed out stay valid for the whole run.
 */
#include "model/model_descriptors.h"

#include "model/model_decoding.h"

#include <array>

namespace talix {
namespace {

// The only set with an operating-time table, matching decodeVoltage30 as the only decoder that
// reads the usage mode.
constexpr ModelCapabilities kVoltage30{
    .maximumRecordCount = 30000,
    .oneDataSize = 2,
    .minimumIntervalSeconds = 1,
    .alarmUpperDataNumber = -1,
    .alarmLowerDataNumber = -1,
    .alarmLowerEnabled = false,
    .limits = {30, -30},
    .fahrenheitLimits = std::nullopt,
    .recordStartMinusOneSecond = false,
    .appSetting = true,
    .operatingTimeTable = true,
};

constexpr ModelCapabilities kVoltage10{
    .maximumRecordCount = 30000,
    .oneDataSize = 2,
    .minimumIntervalSeconds = 1,
    .alarmUpperDataNumber = -1,
    .alarmLowerDataNumber = -1,
    .alarmLowerEnabled = false,
    .limits = {10, -10},
    .fahrenheitLimits = std::nullopt,
    .recordStartMinusOneSecond = false,
    .appSetting = true,
    .operatingTimeTable = false,
};

constexpr ModelCapabilities kCurrent{
    .maximumRecordCount = 30000,
    .oneDataSize = 2,
    .minimumIntervalSeconds = 1,
    .alarmUpperDataNumber = -1,
    .alarmLowerDataNumber = -1,
    .alarmLowerEnabled = false,
    .limits = {100, -100},
    .fahrenheitLimits = std::nullopt,
    .recordStartMinusOneSecond = false,
    .appSetting = true,
    .operatingTimeTable = false,
};

// The only set with alarm channels, both on value channel 1. The Fahrenheit limits are the Celsius
// ones converted: 70 °C to 158 °F and -20 °C to -4 °F.
constexpr ModelCapabilities kTemperatureHumidity{
    .maximumRecordCount = 15000,
    .oneDataSize = 4,
    .minimumIntervalSeconds = 2,
    .alarmUpperDataNumber = 1,
    .alarmLowerDataNumber = 1,
    .alarmLowerEnabled = true,
    .limits = {70, -20},
    .fahrenheitLimits = {{158, -4}},
    .recordStartMinusOneSecond = false,
    .appSetting = true,
    .operatingTimeTable = false,
};

// The Fahrenheit limits convert 999.9 °C to 1831.82 °F and -200 °C to -328 °F. This is the only
// set whose record start is one second late.
constexpr ModelCapabilities kThermocouple{
    .maximumRecordCount = 15000,
    .oneDataSize = 4,
    .minimumIntervalSeconds = 5,
    .alarmUpperDataNumber = -1,
    .alarmLowerDataNumber = -1,
    .alarmLowerEnabled = false,
    .limits = {999.9, -200},
    .fahrenheitLimits = {{1831.82, -328}},
    .recordStartMinusOneSecond = true,
    .appSetting = true,
    .operatingTimeTable = false,
};

// A row's position is its model index, so reordering rows changes which model an index denotes.
// Several display names share a type and its capability set.
constexpr std::array<ModelDescriptor, 11> kModels{{
    {"MT710-V-30", "ZR-30V", "MT710-V-ZR", ModelType::Voltage30, kVoltage30, &decodeVoltage30},
    {nullptr, "MT710-V", nullptr, ModelType::Voltage10, kVoltage10, &decodeVoltage10},
    {nullptr, "MT710-A", nullptr, ModelType::Current, kCurrent, &decodeCurrent},
    {nullptr, "MT820-TH", nullptr, ModelType::TemperatureHumidity, kTemperatureHumidity,
     &decodeTemperatureHumidity},
    {nullptr, "QV-820TH", nullptr, ModelType::TemperatureHumidity, kTemperatureHumidity,
     &decodeTemperatureHumidity},
    {nullptr, "MT930-TK", nullptr, ModelType::Thermocouple, kThermocouple, &decodeThermocouple},
    {nullptr, "QV-930K", nullptr, ModelType::Thermocouple, kThermocouple, &decodeThermocouple},
    {nullptr, "HD6-TH", nullptr, ModelType::TemperatureHumidity, kTemperatureHumidity,
     &decodeTemperatureHumidity},
    {nullptr, "HD6-TK", nullptr, ModelType::Thermocouple, kThermocouple, &decodeThermocouple},
    {nullptr, "HD6-A", nullptr, ModelType::Current, kCurrent, &decodeCurrent},
    {nullptr, "HD6-V", nullptr, ModelType::Voltage10, kVoltage10, &decodeVoltage10},
}};

constexpr ModelDescriptor kUnknownModel{
    nullptr, "--", nullptr, ModelType::TemperatureHumidity, kTemperatureHumidity, &decodeTemperatureHumidity};

} // namespace

std::span<const ModelDescriptor> modelDescriptors() {
    return kModels;
}

const ModelDescriptor& modelDescriptorOf(int index) {
    // Any index outside 0 to 10, a negative one included, gets kUnknownModel, which decodes as a
    // temperature and humidity logger.
    if (index < 0 || index >= static_cast<int>(kModels.size())) return kUnknownModel;
    return kModels[static_cast<std::size_t>(index)];
}

} // namespace talix
