#include "sensirion_conversion.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

// Lowest humidity the conversions hand on; keeps the logarithm of the dew
// point finite.
constexpr double kMinimumHumidity = 0.01;

// Temperature formula expanded as a * SOT^2 + b * SOT + c0.
constexpr double kQuadA = -0.00000002;
constexpr double kQuadB = 0.01028;
constexpr double kQuadC0 = -40.58;

} // namespace

double sensirionTemperatureFromCount(double sot) {
    const double offset = sot - 7000.0;
    return -39.6 + 0.01 * sot - 0.00000002 * (offset * offset);
}

double sensirionCountFromTemperature(double celsius) {
    const double d = kQuadC0 - celsius;
    // A negative discriminant means the temperature lies above the peak of the
    // quadratic; the square root would be NaN, which no caller can round.
    const double discriminant = std::max(0.0, kQuadB * kQuadB - 4.0 * kQuadA * d);
    return (-kQuadB + std::sqrt(discriminant)) / (2.0 * kQuadA);
}

SensirionReading sensirionHumidityFromCounts(double sot, double sorh) {
    SensirionReading reading;
    reading.celsius = sensirionTemperatureFromCount(sot);
    const double linear = -4.0 + 0.0405 * sorh - 0.0000028 * (sorh * sorh);
    const double compensated = linear + (reading.celsius - 25.0) * (0.01 + 0.00008 * sorh);
    reading.humidity = std::max(compensated, kMinimumHumidity);
    return reading;
}

double dewPointCelsius(double celsius, double humidity) {
    const bool overIce = celsius < 0.0;
    const double tn = overIce ? 272.62 : 243.12;
    const double m = overIce ? 22.46 : 17.62;
    const double rh = std::max(humidity, kMinimumHumidity);
    const double h = std::log(rh / 100.0) + m * celsius / (tn + celsius);
    return tn * h / (m - h);
}

} // namespace talix
