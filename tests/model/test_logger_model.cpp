/*
 * Checks that LoggerModel derives everything from its model index: name, model type, record
 * capacity, data size, shortest interval, alarm channels and the start-time adjustment.
 * Out-of-range indices fall back to temperature-humidity values under the name "--". Further tests
 * cover how otherModelName changes the shown name, which names enable operating time, and how the
 * alarm value limits follow the TempMode setting. That setting is shared application state, so it
 * is reset to Celsius afterwards.
 */
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "model/logger_model.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using talix::LoggerModel;

namespace {

// Stores TempMode exactly as given, so a value that is not a number, such as "x", can be tested.
void setTempMode(const char* mode) {
    talix::saveSetting(talix::appName(), talix::appName(), QStringLiteral("TempMode"),
                       QString::fromUtf8(mode));
}

// One row per model index; alarmChannel is -1 where the model has no alarm channel.
struct ModelCase {
    int model;
    const char* name;
    talix::ModelType type;
    int recMax;
    int dataSize;
    double minInterval;
    int alarmChannel;
};

} // namespace

// Indices 11, -1 and INT32_MIN lie outside the table and give "--" with the temperature-humidity
// capacity, data size, interval and alarm channel. A default LoggerModel shows the same name as
// index 3.
TEST(HardModel, IndexGivesNameTypeAndCapabilities) {
    using T = talix::ModelType;
    const ModelCase cases[] = {
        {0, "ZR-30V", T::Voltage30, 30000, 2, 1, -1},
        {1, "MT710-V", T::Voltage10, 30000, 2, 1, -1},
        {2, "MT710-A", T::Current, 30000, 2, 1, -1},
        {3, "MT820-TH", T::TemperatureHumidity, 15000, 4, 2, 1},
        {4, "QV-820TH", T::TemperatureHumidity, 15000, 4, 2, 1},
        {5, "MT930-TK", T::Thermocouple, 15000, 4, 5, -1},
        {6, "QV-930K", T::Thermocouple, 15000, 4, 5, -1},
        {7, "HD6-TH", T::TemperatureHumidity, 15000, 4, 2, 1},
        {8, "HD6-TK", T::Thermocouple, 15000, 4, 5, -1},
        {9, "HD6-A", T::Current, 30000, 2, 1, -1},
        {10, "HD6-V", T::Voltage10, 30000, 2, 1, -1},
        {11, "--", T::TemperatureHumidity, 15000, 4, 2, 1},
        {-1, "--", T::TemperatureHumidity, 15000, 4, 2, 1},
        {INT32_MIN, "--", T::TemperatureHumidity, 15000, 4, 2, 1},
    };
    for (const auto& c : cases) {
        LoggerModel m;
        m.model = c.model;
        EXPECT_EQ(m.modelName(), QString::fromUtf8(c.name)) << c.model;
        EXPECT_EQ(m.modelType(), c.type) << c.model;
        EXPECT_EQ(m.maximumRecordCount(), c.recMax) << c.model;
        EXPECT_EQ(m.oneDataSize(), c.dataSize) << c.model;
        EXPECT_EQ(m.minimumIntervalSeconds(), c.minInterval) << c.model;
        EXPECT_EQ(m.alarmUpperDataNumber(), c.alarmChannel) << c.model;
        EXPECT_EQ(m.alarmLowerDataNumber(), c.alarmChannel) << c.model;
        // The lower alarm is enabled exactly where an alarm channel exists, and the one-second
        // start adjustment applies only to thermocouple models.
        EXPECT_EQ(m.alarmLowerEnabled(), c.alarmChannel > 0) << c.model;
        EXPECT_EQ(m.recordStartDateTimeMinusOneSecond(), c.type == talix::ModelType::Thermocouple) << c.model;
        EXPECT_TRUE(m.appSettingEnabled());
    }
    EXPECT_EQ(LoggerModel{}.modelName(), QStringLiteral("MT820-TH"));
}

TEST(HardModel, OtherModelNameOverridesTheNameButNotTheType) {
    LoggerModel m;
    m.model = 4;
    m.otherModelName = QStringLiteral("XYZ");
    EXPECT_EQ(m.modelName(), QStringLiteral("XYZ"));
    EXPECT_EQ(m.modelType(), talix::ModelType::TemperatureHumidity);
    // deepCopy keeps its own otherModelName, so clearing the original afterwards leaves the copy's
    // name unchanged.
    const LoggerModel copy = m.deepCopy();
    m.otherModelName.clear();
    EXPECT_EQ(copy.modelName(), QStringLiteral("XYZ"));
}

// Each enabled case has the upper-case letters ZR in its shown name and each disabled one lacks
// them. otherModelName replaces the index name for this check, so index 0 with "MT710-V" is off,
// and the lowercase "zr-30v" is off as well.
TEST(HardModel, OperatingTimeFollowsTheName) {
    const struct {
        int model;
        const char* other;
        bool enabled;
    } cases[] = {{0, "", true},           {1, "", false},       {3, "MT710-V-ZR", true},
                 {3, "xxZR-30Vxx", true}, {3, "zr-30v", false}, {0, "MT710-V", false}};
    for (const auto& c : cases) {
        LoggerModel m;
        m.model = c.model;
        m.otherModelName = QString::fromUtf8(c.other);
        EXPECT_EQ(m.operatingTimeEnabled(), c.enabled) << c.model << c.other;
    }
}

// Only temperature models follow the unit. Index 3's limits of 70 and -20 ℃ become 70 × 1.8 + 32 =
// 158 and -4 ℉, and index 5's 999.9 becomes 1831.82. Voltage and current limits stay the same in
// mode 1, and mode "x" acts as Celsius.
TEST(HardModel, AlarmValueLimitsFollowTheTemperatureUnit) {
    const struct {
        int model;
        const char* tempMode;
        double upper;
        double lower;
    } cases[] = {
        {0, "1", 30, -30}, {1, "0", 10, -10},     {2, "1", 100, -100},     {3, "0", 70, -20},
        {3, "1", 158, -4}, {5, "0", 999.9, -200}, {5, "1", 1831.82, -328}, {5, "x", 999.9, -200},
    };
    for (const auto& c : cases) {
        setTempMode(c.tempMode);
        LoggerModel m;
        m.model = c.model;
        EXPECT_EQ(m.mainValueUpperLimit(), c.upper) << c.model << c.tempMode;
        EXPECT_EQ(m.mainValueLowerLimit(), c.lower) << c.model << c.tempMode;
    }
    // Restores Celsius so later tests do not inherit Fahrenheit.
    setTempMode("0");
}
