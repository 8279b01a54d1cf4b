// Every model index against all it stands for: name, capabilities in both
// temperature units, operating-time table and the decoder of its raw counts.
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "data/data_set.h"
#include "model/logger_model.h"
#include "model/model_decoding.h"
#include "model/raw_counts.h"

#include <gtest/gtest.h>

#include <climits>

namespace talix {
namespace {

// Writes TempMode. mainValueUpperLimit and mainValueLowerLimit read it on each call, so one
// LoggerModel gives different limits after each write.
void setTempMode(int mode) {
    saveSetting(appName(), appName(), QStringLiteral("TempMode"), QString::number(mode));
}

using Decoder = std::unique_ptr<DataSet> (*)(const RawCounts&);

// The main value's upper and lower limit in one temperature unit.
struct Limits {
    double upper;
    double lower;
};

// One model index with everything expected of it. The two Decoder pointers are the functions whose
// output decodeDataSet must match.
struct ModelRowCase {
    int model;
    const char* name;
    int recordCount;
    int dataSize;
    double minimumInterval;
    int alarmUpper;
    int alarmLower;
    bool alarmLowerEnabled;
    Limits celsius;
    Limits fahrenheit;
    bool startMinusOneSecond;
    bool operatingTime;
    Decoder alone;         // also when no usage mode is set
    Decoder withPowerCase; // the decoder of a logger recording with the power case
};

// Voltage and current limits are the same in both units. 70 °C and -20 °C become 158 °F and -4 °F;
// 999.9 °C and -200 °C become 1831.82 °F and -328 °F.
constexpr Limits kVoltage30{30, -30};
constexpr Limits kVoltage10{10, -10};
constexpr Limits kCurrent{100, -100};
constexpr Limits kHumidityC{70, -20};
constexpr Limits kHumidityF{158, -4};
constexpr Limits kThermocoupleC{999.9, -200};
constexpr Limits kThermocoupleF{1831.82, -328};

// Only index 0 has a separate power-case decoder and an operating time. The thermocouple rows (5,
// 6, 8) have a 5 s minimum and the start minus one second. Rows without alarms carry -1 for both
// alarm numbers.
const ModelRowCase kRows[] = {
    {0, "ZR-30V", 30000, 2, 1, -1, -1, false, kVoltage30, kVoltage30, false, true, &allData710V30,
     &allData710VUsb},
    {1, "MT710-V", 30000, 2, 1, -1, -1, false, kVoltage10, kVoltage10, false, false, &allData710V10,
     &allData710V10},
    {2, "MT710-A", 30000, 2, 1, -1, -1, false, kCurrent, kCurrent, false, false, &allData710A, &allData710A},
    {3, "MT820-TH", 15000, 4, 2, 1, 1, true, kHumidityC, kHumidityF, false, false, &allData820, &allData820},
    {4, "QV-820TH", 15000, 4, 2, 1, 1, true, kHumidityC, kHumidityF, false, false, &allData820, &allData820},
    {5, "MT930-TK", 15000, 4, 5, -1, -1, false, kThermocoupleC, kThermocoupleF, true, false, &allData930,
     &allData930},
    {6, "QV-930K", 15000, 4, 5, -1, -1, false, kThermocoupleC, kThermocoupleF, true, false, &allData930,
     &allData930},
    {7, "HD6-TH", 15000, 4, 2, 1, 1, true, kHumidityC, kHumidityF, false, false, &allData820, &allData820},
    {8, "HD6-TK", 15000, 4, 5, -1, -1, false, kThermocoupleC, kThermocoupleF, true, false, &allData930,
     &allData930},
    {9, "HD6-A", 30000, 2, 1, -1, -1, false, kCurrent, kCurrent, false, false, &allData710A, &allData710A},
    {10, "HD6-V", 30000, 2, 1, -1, -1, false, kVoltage10, kVoltage10, false, false, &allData710V10,
     &allData710V10},
    // An index no logger has: the capabilities of the temperature and humidity logger.
    {11, "--", 15000, 4, 2, 1, 1, true, kHumidityC, kHumidityF, false, false, &allData820, &allData820},
    {-1, "--", 15000, 4, 2, 1, 1, true, kHumidityC, kHumidityF, false, false, &allData820, &allData820},
    {INT_MIN, "--", 15000, 4, 2, 1, 1, true, kHumidityC, kHumidityF, false, false, &allData820, &allData820},
};

// Two points in the middle of every input range, with a second value each.
RawCounts samplePoints() {
    // The first-series counts lie on either side of midscale 32768. The second series holds a
    // humidity count and the 10 kΩ thermistor count, so decoders that read two series get input
    // too.
    RawCounts raw;
    for (const double v : {30000.0, 36000.0})
        raw.first.append(v);
    for (const double v : {1500.0, 26214.4})
        raw.second.append(v);
    return raw;
}

// ASSERT on the channel count and point count stops the loops before they index past the end.
// Values are compared exactly, since the same decoder must give identical doubles.
void expectSameData(const DataSet& actual, const DataSet& expected, const char* name) {
    ASSERT_EQ(actual.channelCount(), expected.channelCount()) << name;
    for (int c = 1; c <= expected.channelCount(); ++c) {
        EXPECT_EQ(actual.channel(c).kind.number(), expected.channel(c).kind.number()) << name << c;
        ASSERT_EQ(actual.channel(c).size(), expected.channel(c).size()) << name << c;
        for (int i = 1; i <= expected.channel(c).size(); ++i)
            EXPECT_EQ(actual.channel(c).value(i), expected.channel(c).value(i)) << name << c << i;
    }
}

// The rows for indices 11, -1 and INT_MIN share the trace name "--", so failures in those three
// read alike.
TEST(ModelDescriptors, EachIndexGivesItsNameAndCapabilities) {
    for (const ModelRowCase& row : kRows) {
        SCOPED_TRACE(row.name);
        LoggerModel m;
        m.model = row.model;
        EXPECT_EQ(m.modelName(), QString::fromUtf8(row.name));
        // The name from an instance and from the static lookup must agree for each index,
        // out-of-range ones included.
        EXPECT_EQ(LoggerModel::nameOfIndex(row.model), QString::fromUtf8(row.name));
        EXPECT_EQ(m.maximumRecordCount(), row.recordCount);
        EXPECT_EQ(m.oneDataSize(), row.dataSize);
        EXPECT_EQ(m.minimumIntervalSeconds(), row.minimumInterval);
        EXPECT_EQ(m.alarmUpperDataNumber(), row.alarmUpper);
        EXPECT_EQ(m.alarmLowerDataNumber(), row.alarmLower);
        EXPECT_EQ(m.alarmLowerEnabled(), row.alarmLowerEnabled);
        EXPECT_EQ(m.recordStartDateTimeMinusOneSecond(), row.startMinusOneSecond);
        EXPECT_TRUE(m.appSettingEnabled());
        EXPECT_EQ(m.operatingTimeEnabled(), row.operatingTime);
        // Every row is checked in both units. Mode 1 selects the Fahrenheit limits, and mode 0 is
        // written back after the loop.
        for (const int mode : {0, 1}) {
            setTempMode(mode);
            const Limits& limits = mode == 1 ? row.fahrenheit : row.celsius;
            EXPECT_EQ(m.mainValueUpperLimit(), limits.upper) << "TempMode " << mode;
            EXPECT_EQ(m.mainValueLowerLimit(), limits.lower) << "TempMode " << mode;
        }
    }
    setTempMode(0);
}

// NotSet and Alone must match the row's alone decoder, and WithPowerCase its withPowerCase
// decoder.
TEST(ModelDescriptors, EachIndexDecodesWithItsDecoderInEveryUsageMode) {
    const RawCounts raw = samplePoints();
    for (const ModelRowCase& row : kRows) {
        SCOPED_TRACE(row.name);
        LoggerModel m;
        m.model = row.model;
        for (const UsageMode mode : {UsageMode::NotSet, UsageMode::Alone, UsageMode::WithPowerCase}) {
            const auto actual = m.decodeDataSet(raw, mode);
            const auto expected = (mode == UsageMode::WithPowerCase ? row.withPowerCase : row.alone)(raw);
            ASSERT_TRUE(actual);
            ASSERT_TRUE(expected);
            expectSameData(*actual, *expected, row.name);
        }
    }
}

} // namespace
} // namespace talix
