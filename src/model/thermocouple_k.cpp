#include "thermocouple_k.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace talix {

namespace {

constexpr int kFirstCelsius = -270;
constexpr int kLastCelsius = 1372;
constexpr std::size_t kRowCount = kLastCelsius - kFirstCelsius + 1; // 1643

struct TypeKRow {
    double celsius;
    double microvolts;
};
using TypeKTable = std::array<TypeKRow, kRowCount>;

// Reference function of type K in millivolts, below and from 0 degrees C:
// E = sum c_i t^i, plus a0 exp(a1 (t - a2)^2) above 0 degrees C.
constexpr std::array<double, 11> kBelowZero = {0.000000000000E+00,  0.394501280250E-01,  0.236223735980E-04,
                                               -0.328589067840E-06, -0.499048287770E-08, -0.675090591730E-10,
                                               -0.574103274280E-12, -0.310888728940E-14, -0.104516093650E-16,
                                               -0.198892668780E-19, -0.163226974860E-22};
constexpr std::array<double, 10> kAboveZero = {
    -0.176004136860E-01, 0.389212049750E-01, 0.185587700320E-04,  -0.994575928740E-07, 0.318409457190E-09,
    -0.560728448890E-12, 0.560750590590E-15, -0.320207200030E-18, 0.971511471520E-22,  -0.121047212750E-25};
constexpr double kExpA0 = 0.118597600000E+00;
constexpr double kExpA1 = -0.118343200000E-03;
constexpr double kExpA2 = 0.126968600000E+03;

template <std::size_t N> double polynomial(const std::array<double, N>& c, double t) {
    double sum = 0.0;
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        sum = sum * t + *it;
    return sum;
}

double referenceMillivolts(int celsius) {
    const double t = celsius;
    if (celsius <= 0) return polynomial(kBelowZero, t);
    const double d = t - kExpA2;
    return polynomial(kAboveZero, t) + kExpA0 * std::exp(kExpA1 * d * d);
}

// The table rows, the reference function rounded to the nearest microvolt.
// The nearest any row comes to a half microvolt is 0.0007 uV (479 degrees C),
// far more than the error of evaluating the function in double precision, so
// the rounding is exact. Built on the first conversion and kept.
const TypeKTable& typeKRows() {
    static const TypeKTable rows = [] {
        TypeKTable table{};
        for (std::size_t i = 0; i < kRowCount; ++i) {
            const int celsius = kFirstCelsius + static_cast<int>(i);
            table[i] = {static_cast<double>(celsius),
                        static_cast<double>(std::lround(referenceMillivolts(celsius) * 1000.0))};
        }
        return table;
    }();
    return rows;
}

// Both columns rise strictly, so either serves as the key. The bracket closes
// at the first row after row 0 whose key lies above the input (the last row if
// none does); the interpolation is linear between that row and the one before,
// and the result stays within the value column's range.
double interpolate(double input, double TypeKRow::*key, double TypeKRow::*value) {
    const TypeKTable& rows = typeKRows();
    auto upper = std::upper_bound(std::next(rows.begin()), rows.end(), input,
                                  [key](double x, const TypeKRow& row) { return x < row.*key; });
    if (upper == rows.end()) upper = std::prev(rows.end());
    const TypeKRow& hi = *upper;
    const TypeKRow& lo = *std::prev(upper);
    const double result = hi.*value + (hi.*value - lo.*value) / (hi.*key - lo.*key) * (input - hi.*key);
    if (result < rows.front().*value) return rows.front().*value;
    if (result > rows.back().*value) return rows.back().*value;
    return result;
}

} // namespace

double typeKMicrovoltsFromCount(double count) {
    return (32768.0 - count) / 32768.0 * 1.17 / 16.0 * 1000000.0;
}

double typeKTemperatureFromVoltage(double microvolts) {
    return interpolate(microvolts, &TypeKRow::microvolts, &TypeKRow::celsius);
}

double typeKVoltageFromTemperature(double celsius) {
    return interpolate(celsius, &TypeKRow::celsius, &TypeKRow::microvolts);
}

double typeKCompensatedTemperature(double measuredMicrovolts, double coldJunctionCelsius) {
    return typeKTemperatureFromVoltage(measuredMicrovolts + typeKVoltageFromTemperature(coldJunctionCelsius));
}

} // namespace talix
