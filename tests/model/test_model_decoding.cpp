/*
 * Checks that LoggerModel::decodeDataSet turns raw counts into channels of the expected kind and
 * value for each model and usage mode, and calls some decoders and the dew-point helper directly.
 * Every expected value is read through 1-based channel and point indices. Tests whose result
 * depends on the temperature unit first write TempMode with setTempMode. They write it back to 0
 * at the end, so later tests start in mode 0.
 */
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "data/data_set.h"
#include "model/logger_model.h"
#include "model/model_decoding.h"
#include "model/raw_counts.h"

#include <gtest/gtest.h>

using namespace talix;

namespace {

// Writes TempMode under the application name. The decoders read it, and in these tests mode 0
// gives the kinds 11 and 14 while mode 1 gives 12 and 15.
void setTempMode(int mode) {
    saveSetting(appName(), appName(), QStringLiteral("TempMode"), QString::number(mode));
}

// Fills the first series from data1 and the second from data2. The second series defaults to empty
// for decoders that only read the first.
RawCounts raw(std::initializer_list<double> data1, std::initializer_list<double> data2 = {}) {
    RawCounts raw;
    for (double v : data1)
        raw.first.append(v);
    for (double v : data2)
        raw.second.append(v);
    return raw;
}

// One count decoded for one model and usage mode, with the kind number and value expected on
// channel 1.
struct SingleCase {
    int model;
    UsageMode usage;
    double count;
    int kind;
    double value;
};

} // namespace

TEST(ModelDecoding, VoltageAndCurrentDecodersScaleClampAndRound) {
    // Model 1 maps 32768 to 0, 0 to +10 and 65535 to -10, so a rising count means a falling value.
    // Model 0 gives the same 1.68 for Alone and NotSet. With the power case it maps 0 to 0 and
    // 65535 to 30, which shows that the usage mode picks another decoder.
    const SingleCase cases[] = {
        {1, UsageMode::Alone, 32768, 16, 0.0},           {1, UsageMode::Alone, 0, 16, 10.0},
        {1, UsageMode::Alone, 65535, 16, -10.0},         {1, UsageMode::Alone, 30000, 16, 1.09},
        {0, UsageMode::Alone, 32768, 18, 0.0},           {0, UsageMode::Alone, 0, 18, 30.0},
        {0, UsageMode::Alone, 31000, 18, 1.68},          {0, UsageMode::NotSet, 31000, 18, 1.68},
        {0, UsageMode::WithPowerCase, 65535, 18, 30.0},  {0, UsageMode::WithPowerCase, 0, 18, 0.0},
        {0, UsageMode::WithPowerCase, 30000, 18, 14.27}, {2, UsageMode::Alone, 30000, 17, 9.88},
        {2, UsageMode::Alone, 65535, 17, -100.0},        {9, UsageMode::WithPowerCase, 32768, 17, 0.0},
    };
    // A fresh LoggerModel per case, so no state carries over. The streamed model and count name a
    // failing row.
    for (const auto& c : cases) {
        LoggerModel m;
        m.model = c.model;
        auto data = m.decodeDataSet(raw({c.count}), c.usage);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->channelCount(), 1);
        EXPECT_EQ(data->channel(1).kind.number(), c.kind) << c.model << " " << c.count;
        EXPECT_DOUBLE_EQ(data->channel(1).value(1), c.value) << c.model << " " << c.count;
    }
}

// An empty RawCounts yields nullptr rather than a data set without points, for each model listed.
TEST(ModelDecoding, NoPointsGivesNoDataSet) {
    for (int model : {0, 1, 2, 3, 5}) {
        LoggerModel m;
        m.model = model;
        EXPECT_EQ(m.decodeDataSet(RawCounts{}, UsageMode::Alone), nullptr) << model;
    }
}

TEST(ModelDecoding, ExtremesAreThoseFoundBeforeRounding) {
    // 2.346 and 2.3449 both round to 2.35 / 2.34; the larger raw value keeps maximumIndex.
    RawCounts raw;
    // b is smaller than a because these counts fall as the voltage rises. So b is the larger
    // voltage, and it is the second point.
    const double a = 32768 - 2.3449 / 26.641 / 1.17 * 32768;
    const double b = 32768 - 2.346 / 26.641 / 1.17 * 32768;
    raw.first.append(a);
    raw.first.append(b);
    auto data = allData710V30(raw);
    ASSERT_TRUE(data);
    // The maximum is reported at point 2 (1-based), and its value is shown rounded to two
    // decimals.
    EXPECT_EQ(data->channel(1).maximumIndex(), 2);
    EXPECT_DOUBLE_EQ(data->channel(1).value(2), 2.35);
}

TEST(ModelDecoding, TemperatureHumidityGivesThreeChannelsInTheChosenUnit) {
    for (int mode : {0, 1}) {
        setTempMode(mode);
        LoggerModel m;
        m.model = 3;
        // 6460.58 is close to the humidity sensor's count for 25 °C, and 1500 is a humidity count
        // on the second series.
        auto data = m.decodeDataSet(raw({6460.58}, {1500}), UsageMode::Alone);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->channelCount(), 3);
        // Humidity keeps kind 13 in both units; only temperature and dew point change kind.
        const int t = mode ? 12 : 11;
        const int dew = mode ? 15 : 14;
        EXPECT_EQ(data->channel(1).kind.number(), t);
        EXPECT_EQ(data->channel(2).kind.number(), 13);
        EXPECT_EQ(data->channel(3).kind.number(), dew);
        // In mode 1, 77 = 25 × 9/5 + 32. The tolerance allows for 6460.58 not being the exact 25
        // °C count.
        EXPECT_NEAR(data->channel(1).value(1), mode ? 77.0 : 25.0, 0.011);
        const double rh = data->channel(2).value(1);
        EXPECT_GT(rh, 0.0);
        // The dew point lies below the temperature and is converted like it.
        EXPECT_LT(data->channel(3).value(1), data->channel(1).value(1));
    }
    setTempMode(0);
}

// The type K table ends at 1372 °C, but the decoder caps at 1300. In Fahrenheit the cap gives 1300
// × 1.8 + 32 = 2372.
TEST(ModelDecoding, ThermocoupleCapsAt1300CelsiusAlsoInFahrenheit) {
    for (int mode : {0, 1}) {
        setTempMode(mode);
        LoggerModel m;
        m.model = 5;
        // Full negative input count 0: the largest positive voltage (73125 µV).
        auto data = m.decodeDataSet(raw({0}, {26214.4}), UsageMode::Alone);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->channel(1).kind.number(), mode ? 12 : 11);
        EXPECT_DOUBLE_EQ(data->channel(1).value(1), mode ? 2372.0 : 1300.0);
    }
    setTempMode(0);
}

TEST(ModelDecoding, ThermocoupleAtZeroInputReadsTheColdJunction) {
    setTempMode(0);
    auto data = allData930(raw({32768}, {26214.4})); // 0 µV, 10 kΩ thermistor
    ASSERT_TRUE(data);
    // With no thermocouple voltage, the result is the cold-junction temperature that the
    // thermistor reports.
    EXPECT_NEAR(data->channel(1).value(1), 25.0, 0.05);
}

TEST(ModelDecoding, DewPointNeedsTemperatureAndHumidity) {
    DataSet data;
    Channel t;
    t.kind.setNumber(11);
    t.append(20);
    data.addChannel(std::move(t));
    // A temperature channel (kind 11) alone is not enough; with no humidity channel (kind 13)
    // there is no dew point.
    EXPECT_EQ(allGetDewPointC(data), nullptr);
    Channel h;
    h.kind.setNumber(13);
    h.append(100);
    data.addChannel(std::move(h));
    auto dew = allGetDewPointC(data);
    ASSERT_TRUE(dew);
    EXPECT_EQ(dew->kind.number(), 14);
    EXPECT_NEAR(dew->value(1), 20.0, 0.01); // saturated air: dew point = temperature
}
