// Cold-junction thermistor: resistance from the count, temperature from the
// resistance-ratio table.
#include "model/thermistor_conversion.h"

#include <cmath>
#include <gtest/gtest.h>

namespace talix {
namespace {

struct RowCase {
    double ohms; // the row's ratio times 10 kOhm
    double celsius;
};

// Every row of the ratio table comes back exactly: a resistance equal to a row
// is the left end of its bracket (the right end for the last row).
TEST(ThermistorTemperature, EveryTableRowIsExact) {
    const RowCase rows[] = {
        {188500, -40}, {144290, -35}, {111330, -30}, {86560, -25}, {67790, -20}, {53460, -15}, {42450, -10},
        {33930, -5},   {27280, 0},    {22070, 5},    {17960, 10},  {14700, 15},  {12090, 20},  {10000, 25},
        {8310, 30},    {6940, 35},    {5830, 40},    {4910, 45},   {4160, 50},   {3540, 55},   {3020, 60},
        {2590, 65},    {2230, 70},    {1920, 75},    {1670, 80},   {1450, 85},   {1270, 90},   {1110, 95},
        {975, 100},    {860, 105},    {760, 110},    {674, 115},   {599, 120},   {534, 125},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ohms);
        EXPECT_DOUBLE_EQ(thermistorTemperatureFromResistance(r.ohms), r.celsius);
    }
}

struct ResistanceCase {
    const char* what;
    double ohms;
    double celsius;
    double tolerance;
};

TEST(ThermistorTemperature, InterpolatesInLogRatioAndExtendsTheEnds) {
    const ResistanceCase cases[] = {
        {"between 40 and 45 C", 5000.0, 44.47, 0.005},
        {"colder than the table", 200000.0, -41.11, 0.005},
        {"far colder than the table", 1e7, -114.29, 0.005},
        {"hotter than the table", 400.0, 137.58, 0.005},
        {"zero is read as the last ratio", 0.0, 125.0, 0.0},
        {"negative is read as the last ratio", -10.0, 125.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(thermistorTemperatureFromResistance(c.ohms), c.celsius, c.tolerance);
    }
}

// Resistance falls as the temperature rises; the segments must join without
// a step or a reversal anywhere, also across the row boundaries.
TEST(ThermistorTemperature, FallsSteadilyWithResistance) {
    double previous = thermistorTemperatureFromResistance(1.0);
    for (double ohms = 1.001; ohms < 400000.0; ohms *= 1.001) {
        const double t = thermistorTemperatureFromResistance(ohms);
        ASSERT_LT(t, previous) << ohms;
        ASSERT_GT(t, previous - 0.5) << ohms;
        previous = t;
    }
}

struct CountCase {
    double count;
    double ohms;
};

TEST(ThermistorResistance, FromCount) {
    const CountCase cases[] = {
        {0.0, 0.0},
        {26214.4, 10000.0},
        {32768.0, 12500.0},
        {65535.0, 24999.618530273434},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_NEAR(thermistorResistanceFromCount(c.count), c.ohms, 1e-9);
    }
}

// A shorted thermistor reads count 0 (125 C), count 1 a resistance far below
// the table: the extended end segment still gives a number.
TEST(ThermistorSweep, EverySixteenBitCountIsFinite) {
    EXPECT_DOUBLE_EQ(thermistorTemperatureFromResistance(thermistorResistanceFromCount(0)), 125.0);
    for (int count = 0; count <= 65535; ++count) {
        ASSERT_TRUE(std::isfinite(thermistorTemperatureFromResistance(thermistorResistanceFromCount(count))))
            << count;
    }
}

} // namespace
} // namespace talix
