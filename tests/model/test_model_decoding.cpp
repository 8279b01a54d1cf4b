#include "core/app_settings.h"
#include "core/settings_store.h"
#include "data/all_data.h"
#include "model/hard_model.h"
#include "model/model_decoding.h"
#include "model/sensor_data.h"

#include <gtest/gtest.h>

using namespace talix;

namespace {

void SetTempMode(int mode) {
    SaveSetting(AppName(), AppName(), QStringLiteral("TempMode"), QString::number(mode));
}

Class_SensorData Raw(std::initializer_list<double> data1, std::initializer_list<double> data2 = {}) {
    Class_SensorData raw;
    for (double v : data1) raw.Data1.AddOneData(v);
    for (double v : data2) raw.Data2.AddOneData(v);
    return raw;
}

struct SingleCase {
    int model;
    int usage;
    double count;
    int kind;
    double value;
};

} // namespace

TEST(ModelDecoding, VoltageAndCurrentDecodersScaleClampAndRound) {
    const SingleCase cases[] = {
        {1, 2, 32768, 16, 0.0},      {1, 2, 0, 16, 10.0},        {1, 2, 65535, 16, -10.0},
        {1, 2, 30000, 16, 1.09},     {0, 2, 32768, 18, 0.0},     {0, 2, 0, 18, 30.0},
        {0, 2, 31000, 18, 1.68},     {0, 0, 31000, 18, 1.68},    {0, 1, 65535, 18, 30.0},
        {0, 1, 0, 18, 0.0},          {0, 1, 30000, 18, 14.27},   {2, 2, 30000, 17, 9.88},
        {2, 2, 65535, 17, -100.0},   {9, 1, 32768, 17, 0.0},
    };
    for (const auto& c : cases) {
        Class_HardModel m;
        m.Model = c.model;
        auto data = m.GetAllData(Raw({c.count}), c.usage);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->DataValueCount(), 1);
        EXPECT_EQ(data->DataValue(1).SUB_DATA_KIND.value_(), c.kind) << c.model << " " << c.count;
        EXPECT_DOUBLE_EQ(data->DataValue(1).BaseValue(1), c.value) << c.model << " " << c.count;
    }
}

TEST(ModelDecoding, NoPointsGivesNoDataSet) {
    for (int model : {0, 1, 2, 3, 5}) {
        Class_HardModel m;
        m.Model = model;
        EXPECT_EQ(m.GetAllData(Class_SensorData{}, 2), nullptr) << model;
    }
}

TEST(ModelDecoding, ExtremesAreThoseFoundBeforeRounding) {
    // 2.346 and 2.3449 both round to 2.35 / 2.34; the larger raw value keeps MaxIndex.
    Class_SensorData raw;
    const double a = 32768 - 2.3449 / 26.641 / 1.17 * 32768;
    const double b = 32768 - 2.346 / 26.641 / 1.17 * 32768;
    raw.Data1.AddOneData(a);
    raw.Data1.AddOneData(b);
    auto data = GetAllData_710V_30(raw);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->DataValue(1).MaxIndex(), 2);
    EXPECT_DOUBLE_EQ(data->DataValue(1).BaseValue(2), 2.35);
}

TEST(ModelDecoding, TemperatureHumidityGivesThreeChannelsInTheChosenUnit) {
    for (int mode : {0, 1}) {
        SetTempMode(mode);
        Class_HardModel m;
        m.Model = 3;
        auto data = m.GetAllData(Raw({6460.58}, {1500}), 2);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->DataValueCount(), 3);
        const int t = mode ? 12 : 11;
        const int dew = mode ? 15 : 14;
        EXPECT_EQ(data->DataValue(1).SUB_DATA_KIND.value_(), t);
        EXPECT_EQ(data->DataValue(2).SUB_DATA_KIND.value_(), 13);
        EXPECT_EQ(data->DataValue(3).SUB_DATA_KIND.value_(), dew);
        EXPECT_NEAR(data->DataValue(1).BaseValue(1), mode ? 77.0 : 25.0, 0.011);
        const double rh = data->DataValue(2).BaseValue(1);
        EXPECT_GT(rh, 0.0);
        // The dew point lies below the temperature and is converted like it.
        EXPECT_LT(data->DataValue(3).BaseValue(1), data->DataValue(1).BaseValue(1));
    }
    SetTempMode(0);
}

TEST(ModelDecoding, ThermocoupleCapsAt1300CelsiusAlsoInFahrenheit) {
    for (int mode : {0, 1}) {
        SetTempMode(mode);
        Class_HardModel m;
        m.Model = 5;
        // Full negative input count 0: the largest positive voltage (73125 µV).
        auto data = m.GetAllData(Raw({0}, {26214.4}), 2);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->DataValue(1).SUB_DATA_KIND.value_(), mode ? 12 : 11);
        EXPECT_DOUBLE_EQ(data->DataValue(1).BaseValue(1), mode ? 2372.0 : 1300.0);
    }
    SetTempMode(0);
}

TEST(ModelDecoding, ThermocoupleAtZeroInputReadsTheColdJunction) {
    SetTempMode(0);
    auto data = GetAllData_930(Raw({32768}, {26214.4})); // 0 µV, 10 kΩ thermistor
    ASSERT_TRUE(data);
    EXPECT_NEAR(data->DataValue(1).BaseValue(1), 25.0, 0.05);
}

TEST(ModelDecoding, DewPointNeedsTemperatureAndHumidity) {
    Class_AllData data;
    Class_OneData t;
    t.SUB_DATA_KIND.setValue_(11);
    t.AddOneData(20);
    data.DataValueAdd(std::move(t));
    EXPECT_EQ(GetAllGetDewPointC(data), nullptr);
    Class_OneData h;
    h.SUB_DATA_KIND.setValue_(13);
    h.AddOneData(100);
    data.DataValueAdd(std::move(h));
    auto dew = GetAllGetDewPointC(data);
    ASSERT_TRUE(dew);
    EXPECT_EQ(dew->SUB_DATA_KIND.value_(), 14);
    EXPECT_NEAR(dew->BaseValue(1), 20.0, 0.01); // saturated air: dew point = temperature
}
