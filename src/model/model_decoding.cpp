/*
 * Turns the raw counts of a download into a data set of value channels for each model type. The
 * public decode functions each pick one builder. The voltage and current builders map every Data1
 * count through a scale lambda in decodeSingle. The temperature builders combine Data1 with Data2
 * point by point. Every builder ends in finish, which converts temperature and dew point channels
 * to Fahrenheit when tempMode() is 1 and then rounds all values to hundredths. No Data1 points
 * give a null result, which finish hands through.
 */
#include "model/model_decoding.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "data/data_set.h"
#include "model/raw_counts.h"
#include "model/sensirion_conversion.h"
#include "model/thermistor_conversion.h"
#include "model/thermocouple_k.h"

#include <algorithm>

namespace talix {
namespace {

constexpr double kInputFullScale = 1.17;
// Upper cap of thermocouple temperatures, applied in °C before the Fahrenheit step.
constexpr double kThermocoupleCapC = 1300.0;

// The channel starts empty with room for the given number of points; the builders append to it.
Channel newChannel(int kind, int points) {
    Channel c;
    c.kind.setNumber(kind);
    c.reserve(points);
    return c;
}

// One-channel decoders of the voltage and current loggers: value = f(count),
// clamped to the default range of the channel's kind.
template <typename Converter>
std::unique_ptr<DataSet> decodeSingle(const RawCounts& raw, int kind, Converter convert) {
    // The null result passes through finish untouched.
    if (raw.first.size() == 0) return nullptr;
    auto data = std::make_unique<DataSet>();
    Channel channel = newChannel(kind, raw.first.size());
    // A kind without a default bound gets 0 on that side.
    const double lower = ChannelKind::minimumOf(kind).value_or(0.0);
    const double upper = ChannelKind::maximumOf(kind).value_or(0.0);
    // Channel indices run from 1 to size inclusive.
    for (int i = 1; i <= raw.first.size(); ++i)
        channel.append(std::clamp(convert(raw.first.value(i)), lower, upper));
    data->addChannel(std::move(channel));
    return data;
}

// Temperatures (and dew points) to Fahrenheit when the setting asks for it.
void applyFahrenheit(DataSet& data) {
    // Only tempMode 1 converts; channels of other kinds keep their values in either mode.
    if (tempMode() != 1) return;
    for (int c = 1; c <= data.channelCount(); ++c) {
        Channel& channel = data.channel(c);
        const int kind = channel.kind.number();
        if (kind != ChannelKind::kTemperatureC && kind != ChannelKind::kDewPointC) continue;
        // The kind is renamed together with the values, so the set never holds converted values
        // under a Celsius kind.
        channel.kind.setNumber(kind == ChannelKind::kTemperatureC ? ChannelKind::kTemperatureF
                                                                  : ChannelKind::kDewPointF);
        for (int i = 1; i <= channel.size(); ++i)
            channel.setValueAt(i, celsiusToFahrenheit(channel.value(i)));
    }
}

// Every value to hundredths; the extremes stay at the points found before.
void roundValues(DataSet& data) {
    for (int c = 1; c <= data.channelCount(); ++c) {
        Channel& channel = data.channel(c);
        for (int i = 1; i <= channel.size(); ++i)
            channel.setValueAt(i, roundToHundredths(channel.value(i)));
    }
}

// Fahrenheit comes before rounding, so a converted value is rounded to hundredths of a degree
// Fahrenheit.
std::unique_ptr<DataSet> finish(std::unique_ptr<DataSet> data, bool temperatures) {
    if (!data) return data;
    if (temperatures) applyFahrenheit(*data);
    roundValues(*data);
    return data;
}

} // namespace

double bipolarInput(double count) {
    // Decreases as the count rises: 32768 gives 0, 0 gives 1.17, 16384 gives 0.585 and 65536 gives
    // -1.17.
    return (32768.0 - count) / 32768.0 * kInputFullScale;
}
double unipolarInput(double count) {
    // Rises from 0 at count 0 to 1.17 at count 65535.
    return count / 65535.0 * kInputFullScale;
}

// Unipolar scaling for the power-case mode: count 65535 gives 1.17 × 26.641, about 31.17, before
// clamping to the kind's range.
std::unique_ptr<DataSet> allData710VUsb(const RawCounts& raw) {
    return finish(
        decodeSingle(raw, ChannelKind::kVoltage30, [](double r) { return unipolarInput(r) * 26.641; }),
        false);
}

// Bipolar: count 0 gives about 31.17 and count 65536 about -31.17 before clamping.
std::unique_ptr<DataSet> allData710V30(const RawCounts& raw) {
    return finish(
        decodeSingle(raw, ChannelKind::kVoltage30, [](double r) { return bipolarInput(r) * 26.641; }), false);
}

// Bipolar with factor 11: count 0 gives 12.87 before clamping.
std::unique_ptr<DataSet> allData710V10(const RawCounts& raw) {
    return finish(decodeSingle(raw, ChannelKind::kVoltage10, [](double r) { return bipolarInput(r) * 11.0; }),
                  false);
}

// Bipolar with factor 100: count 0 gives 117 before clamping to the current kind's range.
std::unique_ptr<DataSet> allData710A(const RawCounts& raw) {
    return finish(decodeSingle(raw, ChannelKind::kCurrent, [](double r) { return bipolarInput(r) * 100.0; }),
                  false);
}

// A later channel of the same kind replaces an earlier one in the scan. The result stays in °C and
// unrounded. allData820 calls this before finish, so both inputs are still °C and their kinds
// still match.
std::unique_ptr<Channel> allGetDewPointC(const DataSet& data) {
    const Channel* temperature = nullptr;
    const Channel* humidity = nullptr;
    for (int c = 1; c <= data.channelCount(); ++c) {
        const int kind = data.channel(c).kind.number();
        if (kind == ChannelKind::kTemperatureC) temperature = &data.channel(c);
        if (kind == ChannelKind::kHumidity) humidity = &data.channel(c);
    }
    if (!temperature || !humidity) return nullptr;
    auto dew = std::make_unique<Channel>(newChannel(ChannelKind::kDewPointC, temperature->size()));
    // When the two channels differ in length, the dew channel gets only the shorter count of
    // points.
    const int points = std::min(temperature->size(), humidity->size());
    for (int i = 1; i <= points; ++i)
        dew->append(dewPointCelsius(temperature->value(i), humidity->value(i)));
    return dew;
}

std::unique_ptr<DataSet> allData820(const RawCounts& raw) {
    const int points = raw.first.size();
    if (points == 0) return nullptr;
    auto data = std::make_unique<DataSet>();
    Channel temperature = newChannel(ChannelKind::kTemperatureC, points);
    Channel humidity = newChannel(ChannelKind::kHumidity, points);
    for (int i = 1; i <= points; ++i) {
        // A point without a Data2 count uses 0. The linear humidity is then -4, and for any
        // temperature below about 426 °C the compensated value ends at the 0.01 floor.
        const double sorh = i <= raw.second.size() ? raw.second.value(i) : 0.0;
        const SensirionReading r = sensirionHumidityFromCounts(raw.first.value(i), sorh);
        temperature.append(r.celsius);
        humidity.append(r.humidity);
    }
    data->addChannel(std::move(temperature));
    data->addChannel(std::move(humidity));
    // Dew point joins as the third channel, after temperature and humidity. It must be made before
    // finish renames the kinds, since allGetDewPointC looks for kTemperatureC.
    if (auto dew = allGetDewPointC(*data)) data->addChannel(std::move(*dew));
    return finish(std::move(data), true);
}

std::unique_ptr<DataSet> allData930(const RawCounts& raw) {
    const int points = raw.first.size();
    if (points == 0) return nullptr;
    auto data = std::make_unique<DataSet>();
    Channel temperature = newChannel(ChannelKind::kTemperatureC, points);
    for (int i = 1; i <= points; ++i) {
        // A point without a Data2 count reads resistance 0, which the thermistor conversion takes
        // as its last ratio, giving a 125 °C cold junction.
        const double d2 = i <= raw.second.size() ? raw.second.value(i) : 0.0;
        const double coldJunction = thermistorTemperatureFromResistance(thermistorResistanceFromCount(d2));
        const double microvolts = typeKMicrovoltsFromCount(raw.first.value(i));
        // The cold-junction temperature is turned into its type K voltage, added to the measured
        // one, and the sum is converted back to °C.
        const double t = typeKCompensatedTemperature(microvolts, coldJunction);
        // Only the top is capped here; the type K interpolation already keeps results within -270
        // to 1372 °C.
        temperature.append(std::min(t, kThermocoupleCapC));
    }
    data->addChannel(std::move(temperature));
    return finish(std::move(data), true);
}

std::unique_ptr<DataSet> decodeVoltage30(const RawCounts& raw, UsageMode usageMode) {
    // The power case selects unipolar scaling; every other usage mode selects bipolar.
    return usageMode == UsageMode::WithPowerCase ? allData710VUsb(raw) : allData710V30(raw);
}

// The usage mode goes unused here and in the decoders below; it is taken so the signature matches
// ModelDecoder.
std::unique_ptr<DataSet> decodeVoltage10(const RawCounts& raw, UsageMode) {
    return allData710V10(raw);
}

std::unique_ptr<DataSet> decodeCurrent(const RawCounts& raw, UsageMode) {
    return allData710A(raw);
}

std::unique_ptr<DataSet> decodeTemperatureHumidity(const RawCounts& raw, UsageMode) {
    return allData820(raw);
}

std::unique_ptr<DataSet> decodeThermocouple(const RawCounts& raw, UsageMode) {
    return allData930(raw);
}

} // namespace talix
