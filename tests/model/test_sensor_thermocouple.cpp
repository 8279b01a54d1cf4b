// Type K reference table, both conversion directions, cold-junction
// compensation and the path from the logger's two counts to a temperature.
#include "model/thermistor_conversion.h"
#include "model/thermocouple_k.h"

#include <cmath>
#include <gtest/gtest.h>

namespace talix {
namespace {

struct TableRow {
    int celsius;
    int microvolts;
};

// Rows of the published type K reference table: the ends, the coldest rows
// (one microvolt apart), every 100 degrees, and 479 C, the row whose
// reference value lies nearest to a half microvolt (19749.5007).
const TableRow kReferenceRows[] = {
    {-270, -6458}, {-269, -6457}, {-200, -5891}, {-100, -3554}, {0, 0},        {1, 39},
    {25, 1000},    {26, 1041},    {100, 4096},   {200, 8138},   {300, 12209},  {400, 16397},
    {479, 19750},  {500, 20644},  {600, 24905},  {700, 29129},  {800, 33275},  {900, 37326},
    {1000, 41276}, {1100, 45119}, {1200, 48838}, {1300, 52410}, {1372, 54886},
};

TEST(TypeKTable, MatchesTheReferenceRows) {
    for (const auto& row : kReferenceRows) {
        SCOPED_TRACE(row.celsius);
        EXPECT_EQ(typeKVoltageFromTemperature(row.celsius), static_cast<double>(row.microvolts));
        EXPECT_EQ(typeKTemperatureFromVoltage(row.microvolts), static_cast<double>(row.celsius));
    }
}

// Every row is a whole microvolt, the voltages rise strictly from row to row,
// and each row's voltage converts back to exactly its temperature.
TEST(TypeKTable, EveryRowIsWholeRisingAndRoundTrips) {
    double previous = -1e9;
    for (int celsius = -270; celsius <= 1372; ++celsius) {
        const double e = typeKVoltageFromTemperature(celsius);
        ASSERT_EQ(e, std::round(e)) << celsius;
        ASSERT_GT(e, previous) << celsius;
        ASSERT_EQ(typeKTemperatureFromVoltage(e), static_cast<double>(celsius)) << celsius;
        previous = e;
    }
}

struct ConversionCase {
    double input;
    double expected;
};

TEST(TypeKTemperature, FromVoltage) {
    const ConversionCase cases[] = {
        {0.0, 0.0},         {39.0, 1.0},       {1000.0, 25.0},      {41276.0, 1000.0},  {1020.5, 25.5},
        {-6457.5, -269.5},  {-6458.0, -270.0}, {54886.0, 1372.0},   {-7000.0, -270.0},  {60000.0, 1372.0},
        {-73125.0, -270.0}, {73125.0, 1372.0}, {-INFINITY, -270.0}, {INFINITY, 1372.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_DOUBLE_EQ(typeKTemperatureFromVoltage(c.input), c.expected);
    }
}

TEST(TypeKVoltage, FromTemperature) {
    const ConversionCase cases[] = {
        {25.0, 1000.0},    {25.5, 1020.5},    {-269.5, -6457.5},    {1371.5, 54869.0},
        {-300.0, -6458.0}, {1400.0, 54886.0}, {-INFINITY, -6458.0}, {INFINITY, 54886.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_DOUBLE_EQ(typeKVoltageFromTemperature(c.input), c.expected);
    }
}

struct CompensationCase {
    const char* what;
    double microvolts;
    double coldJunction;
    double celsius;
};

TEST(TypeKCompensation, AddsTheColdJunctionVoltage) {
    const CompensationCase cases[] = {
        {"1000 C against a 25 C junction", 40276.0, 25.0, 1000.0},
        {"no voltage reads the junction", 0.0, 25.0, 25.0},
        {"no voltage, cold junction", 0.0, -10.0, -10.0},
        {"measuring end colder than the junction", -1000.0, 25.0, 0.0},
        {"between rows", 20.5, 25.5, 26.0},
        {"no cap at 1300 here", 73125.0, 25.0, 1372.0},
        {"clamped at the cold end", -73125.0, 25.0, -270.0},
        {"junction beyond the table", 0.0, 200.0, 200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(typeKCompensatedTemperature(c.microvolts, c.coldJunction), c.celsius);
    }
}

TEST(TypeKMicrovolts, FromCount) {
    const ConversionCase cases[] = {
        {32768.0, 0.0},
        {0.0, 73125.0},
        {65535.0, -73122.76840209961},
        {32767.0, 2.231597900390625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_NEAR(typeKMicrovoltsFromCount(c.input), c.expected, 1e-9);
    }
}

double loggerTemperature(int thermocoupleCount, int thermistorCount) {
    const double junction =
        thermistorTemperatureFromResistance(thermistorResistanceFromCount(thermistorCount));
    return typeKCompensatedTemperature(typeKMicrovoltsFromCount(thermocoupleCount), junction);
}

// Every count on either input, against a spread of counts on the other, gives
// a temperature inside the table; a full-scale positive input reaches the top
// of the table (the 1300 C cap belongs to the decoder).
TEST(TypeKSweep, EverySixteenBitCountStaysInTheTable) {
    const int others[] = {0, 1, 100, 8000, 20000, 26214, 32767, 32768, 40000, 65534, 65535};
    EXPECT_DOUBLE_EQ(loggerTemperature(0, 26214), 1372.0);
    EXPECT_DOUBLE_EQ(loggerTemperature(65535, 26214), -270.0);
    for (int count = 0; count <= 65535; ++count) {
        for (int other : others) {
            for (double t : {loggerTemperature(count, other), loggerTemperature(other, count)}) {
                ASSERT_TRUE(std::isfinite(t)) << count << " " << other;
                ASSERT_GE(t, -270.0) << count << " " << other;
                ASSERT_LE(t, 1372.0) << count << " " << other;
            }
        }
    }
}

} // namespace
} // namespace talix
