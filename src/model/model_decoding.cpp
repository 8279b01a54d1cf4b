#include "model/model_decoding.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "data/all_data.h"
#include "model/hard_model.h"
#include "model/sensirion_conversion.h"
#include "model/sensor_data.h"
#include "model/thermistor_conversion.h"
#include "model/thermocouple_k.h"

#include <algorithm>

namespace talix {
namespace {

constexpr double kInputFullScale = 1.17;
constexpr double kThermocoupleCapC = 1300.0;

Class_OneData NewChannel(int kind, int points) {
    Class_OneData c;
    c.SUB_DATA_KIND.setValue_(kind);
    c.Reserve(points);
    return c;
}

// One-channel decoders of the voltage and current loggers: value = f(count),
// clamped to the default range of the channel's kind.
template <typename Convert>
std::unique_ptr<Class_AllData> DecodeSingle(const Class_SensorData& raw, int kind, Convert convert) {
    if (raw.Data1.Size() == 0) return nullptr;
    auto data = std::make_unique<Class_AllData>();
    Class_OneData channel = NewChannel(kind, raw.Data1.Size());
    const double lower = Class_DataKind::OwnMin(kind).value_or(0.0);
    const double upper = Class_DataKind::OwnMax(kind).value_or(0.0);
    for (int i = 1; i <= raw.Data1.Size(); ++i)
        channel.AddOneData(std::clamp(convert(raw.Data1.BaseValue(i)), lower, upper));
    data->DataValueAdd(std::move(channel));
    return data;
}

// Temperatures (and dew points) to Fahrenheit when the setting asks for it.
void ApplyFahrenheit(Class_AllData& data) {
    if (GetTempMode() != 1) return;
    for (int c = 1; c <= data.DataValueCount(); ++c) {
        Class_OneData& channel = data.DataValue(c);
        const int kind = channel.SUB_DATA_KIND.value_();
        if (kind != Class_DataKind::kTemperatureC && kind != Class_DataKind::kDewPointC) continue;
        channel.SUB_DATA_KIND.setValue_(kind == Class_DataKind::kTemperatureC ? Class_DataKind::kTemperatureF
                                                                             : Class_DataKind::kDewPointF);
        for (int i = 1; i <= channel.Size(); ++i) channel.ChangeBaseValue(i, CelsiusToFahrenheit(channel.BaseValue(i)));
    }
}

// Every value to hundredths; the extremes stay at the points found before.
void RoundValues(Class_AllData& data) {
    for (int c = 1; c <= data.DataValueCount(); ++c) {
        Class_OneData& channel = data.DataValue(c);
        for (int i = 1; i <= channel.Size(); ++i) channel.ChangeBaseValue(i, RoundToHundredths(channel.BaseValue(i)));
    }
}

std::unique_ptr<Class_AllData> Finish(std::unique_ptr<Class_AllData> data, bool temperatures) {
    if (!data) return data;
    if (temperatures) ApplyFahrenheit(*data);
    RoundValues(*data);
    return data;
}

} // namespace

double BipolarInput(double count) { return (32768.0 - count) / 32768.0 * kInputFullScale; }
double UnipolarInput(double count) { return count / 65535.0 * kInputFullScale; }

std::unique_ptr<Class_AllData> GetAllData_710V_USB(const Class_SensorData& raw) {
    return Finish(DecodeSingle(raw, Class_DataKind::kVoltage30, [](double r) { return UnipolarInput(r) * 26.641; }),
                  false);
}

std::unique_ptr<Class_AllData> GetAllData_710V_30(const Class_SensorData& raw) {
    return Finish(DecodeSingle(raw, Class_DataKind::kVoltage30, [](double r) { return BipolarInput(r) * 26.641; }),
                  false);
}

std::unique_ptr<Class_AllData> GetAllData_710V_10(const Class_SensorData& raw) {
    return Finish(DecodeSingle(raw, Class_DataKind::kVoltage10, [](double r) { return BipolarInput(r) * 11.0; }),
                  false);
}

std::unique_ptr<Class_AllData> GetAllData_710A(const Class_SensorData& raw) {
    return Finish(DecodeSingle(raw, Class_DataKind::kCurrent, [](double r) { return BipolarInput(r) * 100.0; }),
                  false);
}

std::unique_ptr<Class_OneData> GetAllGetDewPointC(const Class_AllData& data) {
    const Class_OneData* temperature = nullptr;
    const Class_OneData* humidity = nullptr;
    for (int c = 1; c <= data.DataValueCount(); ++c) {
        const int kind = data.DataValue(c).SUB_DATA_KIND.value_();
        if (kind == Class_DataKind::kTemperatureC) temperature = &data.DataValue(c);
        if (kind == Class_DataKind::kHumidity) humidity = &data.DataValue(c);
    }
    if (!temperature || !humidity) return nullptr;
    auto dew = std::make_unique<Class_OneData>(NewChannel(Class_DataKind::kDewPointC, temperature->Size()));
    const int points = std::min(temperature->Size(), humidity->Size());
    for (int i = 1; i <= points; ++i)
        dew->AddOneData(DewPointCelsius(temperature->BaseValue(i), humidity->BaseValue(i)));
    return dew;
}

std::unique_ptr<Class_AllData> GetAllData_820(const Class_SensorData& raw) {
    const int points = raw.Data1.Size();
    if (points == 0) return nullptr;
    auto data = std::make_unique<Class_AllData>();
    Class_OneData temperature = NewChannel(Class_DataKind::kTemperatureC, points);
    Class_OneData humidity = NewChannel(Class_DataKind::kHumidity, points);
    for (int i = 1; i <= points; ++i) {
        const double sorh = i <= raw.Data2.Size() ? raw.Data2.BaseValue(i) : 0.0;
        const SensirionReading r = SensirionHumidityFromCounts(raw.Data1.BaseValue(i), sorh);
        temperature.AddOneData(r.celsius);
        humidity.AddOneData(r.humidity);
    }
    data->DataValueAdd(std::move(temperature));
    data->DataValueAdd(std::move(humidity));
    if (auto dew = GetAllGetDewPointC(*data)) data->DataValueAdd(std::move(*dew));
    return Finish(std::move(data), true);
}

std::unique_ptr<Class_AllData> GetAllData_930(const Class_SensorData& raw) {
    const int points = raw.Data1.Size();
    if (points == 0) return nullptr;
    auto data = std::make_unique<Class_AllData>();
    Class_OneData temperature = NewChannel(Class_DataKind::kTemperatureC, points);
    for (int i = 1; i <= points; ++i) {
        const double d2 = i <= raw.Data2.Size() ? raw.Data2.BaseValue(i) : 0.0;
        const double coldJunction = ThermistorTemperatureFromResistance(ThermistorResistanceFromCount(d2));
        const double microvolts = TypeKMicrovoltsFromCount(raw.Data1.BaseValue(i));
        const double t = TypeKCompensatedTemperature(microvolts, coldJunction);
        temperature.AddOneData(std::min(t, kThermocoupleCapC));
    }
    data->DataValueAdd(std::move(temperature));
    return Finish(std::move(data), true);
}

std::unique_ptr<Class_AllData> Class_HardModel::GetAllData(const Class_SensorData& raw, int usageMode) const {
    switch (ModelType()) {
    case 0: return usageMode == 1 ? GetAllData_710V_USB(raw) : GetAllData_710V_30(raw);
    case 1: return GetAllData_710V_10(raw);
    case 2: return GetAllData_710A(raw);
    case 3: return GetAllData_820(raw);
    case 4: return GetAllData_930(raw);
    default: return nullptr;
    }
}

} // namespace talix
