// Temperature, compensated humidity and dew point of the humidity sensor.
#include "model/sensirion_conversion.h"

#include <cmath>
#include <gtest/gtest.h>

namespace talix {
namespace {

struct TemperatureCase {
    double sot;
    double celsius;
};

TEST(SensirionTemperature, KnownCounts) {
    const TemperatureCase cases[] = {
        {7000.0, 30.4},            // quadratic term vanishes
        {0.0, -40.58},             // lowest count
        {16383.0, 122.46918622},   // highest 14-bit count
        {65535.0, 547.2230755},    // highest 16-bit count still on the rising side
        {6460.581943678982, 25.0}, // the count of 25 degrees C
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sot);
        EXPECT_NEAR(sensirionTemperatureFromCount(c.sot), c.celsius, 1e-9);
    }
    EXPECT_DOUBLE_EQ(sensirionTemperatureFromCount(7000.0), 30.4);
}

TEST(SensirionTemperature, InverseGivesTheCountInTheSensorRange) {
    EXPECT_NEAR(sensirionCountFromTemperature(25.0), 6460.58, 0.005);
    EXPECT_NEAR(sensirionCountFromTemperature(-40.58), 0.0, 1e-6);
    EXPECT_NEAR(sensirionCountFromTemperature(30.4), 7000.0, 1e-6);
    // Round trip over the whole range of the 14-bit count.
    for (double t = -40.5; t <= 122.0; t += 0.5) {
        SCOPED_TRACE(t);
        const double sot = sensirionCountFromTemperature(t);
        EXPECT_GE(sot, 0.0);
        EXPECT_LT(sot, 16384.0);
        EXPECT_NEAR(sensirionTemperatureFromCount(sot), t, 1e-9);
    }
}

TEST(SensirionTemperature, InverseAboveThePeakStaysFinite) {
    // No count reaches these temperatures; the result must still be a number
    // a caller can range-check and round.
    for (double t : {1280.0, 1281.0, 5000.0, 1e300}) {
        SCOPED_TRACE(t);
        const double sot = sensirionCountFromTemperature(t);
        EXPECT_TRUE(std::isfinite(sot));
        EXPECT_GT(sot, 65535.0);
    }
}

struct HumidityCase {
    const char* what;
    double sot;
    double sorh;
    double humidity;
    double celsius;
};

TEST(SensirionHumidity, CompensatedAndClamped) {
    const double sot25 = sensirionCountFromTemperature(25.0);
    const HumidityCase cases[] = {
        {"at 25 C no compensation", sot25, 1500.0, 50.45, 25.0},
        {"at 30.4 C compensated", 7000.0, 1500.0, 51.152, 30.4},
        {"above 100 %RH is kept", sot25, 4095.0, 114.89423, 25.0},
        {"negative linear value clamps", sot25, 0.0, 0.01, 25.0},
        {"count 0 for both", 0.0, 0.0, 0.01, -40.58},
        {"cold sensor, full humidity count", 0.0, 4095.0, 92.754422, -40.58},
        {"16-bit humidity count clamps", sot25, 65535.0, 0.01, 25.0},
        {"both counts at 65535", 65535.0, 65535.0, 0.01, 547.2230755},
        {"hot sensor at the humidity peak", 65535.0, 7232.0, 449.81050611628, 547.2230755},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SensirionReading r = sensirionHumidityFromCounts(c.sot, c.sorh);
        EXPECT_NEAR(r.humidity, c.humidity, 1e-9);
        EXPECT_NEAR(r.celsius, c.celsius, 1e-9);
    }
}

struct DewPointCase {
    const char* what;
    double celsius;
    double humidity;
    double dewPoint;
    double tolerance;
};

TEST(DewPoint, MagnusOverWaterAndIce) {
    const DewPointCase cases[] = {
        {"saturated air", 20.0, 100.0, 20.0, 1e-12},
        {"saturated air below 0", -10.0, 100.0, -10.0, 1e-12},
        {"typical room", 25.0, 50.0, 13.85, 0.005},
        {"warm and humid", 40.0, 80.0, 35.885276, 1e-6},
        {"below 0 uses ice parameters", -0.1, 50.0, -8.255662, 1e-6},
        {"0 C uses water parameters", 0.0, 50.0, -9.202020, 1e-6},
        {"cold and dry", -20.0, 60.0, -25.214143, 1e-6},
        {"0 %RH is read as 0.01", 25.0, 0.0, -73.044045, 1e-6},
        {"negative humidity is read as 0.01", 25.0, -3.0, -73.044045, 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(dewPointCelsius(c.celsius, c.humidity), c.dewPoint, c.tolerance);
    }
}

TEST(DewPoint, SwitchesParametersExactlyAtZero) {
    // Just below 0 the ice curve gives a higher dew point than the water curve
    // does at 0; a switch at the wrong side of 0 shows as a jump the other way.
    EXPECT_GT(dewPointCelsius(-1e-9, 50.0), dewPointCelsius(0.0, 50.0) + 1.0);
}

// Every count the logger can send gives finite temperature, humidity and dew
// point; the humidity never falls below 0.01 and the temperature rises with
// the count.
TEST(SensirionSweep, EverySixteenBitCountIsFinite) {
    const double others[] = {0.0, 1.0, 1000.0, 4095.0, 6460.0, 7000.0, 7232.0, 16383.0, 40000.0, 65535.0};
    double previous = -1e9;
    for (int count = 0; count <= 65535; ++count) {
        const double t = sensirionTemperatureFromCount(count);
        ASSERT_GT(t, previous) << count;
        previous = t;
        for (double other : others) {
            for (const SensirionReading& r :
                 {sensirionHumidityFromCounts(count, other), sensirionHumidityFromCounts(other, count)}) {
                ASSERT_TRUE(std::isfinite(r.celsius)) << count << " " << other;
                ASSERT_TRUE(std::isfinite(r.humidity)) << count << " " << other;
                ASSERT_GE(r.humidity, 0.01) << count << " " << other;
                ASSERT_TRUE(std::isfinite(dewPointCelsius(r.celsius, r.humidity))) << count << " " << other;
            }
        }
    }
}

} // namespace
} // namespace talix
