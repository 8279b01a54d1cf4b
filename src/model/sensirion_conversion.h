#pragma once
// Conversions for the digital humidity and temperature sensor of the
// temperature and humidity loggers: 14-bit temperature count (SOT), 12-bit
// humidity count (SORH), temperature-compensated relative humidity and the
// dew point. Pure functions in double precision.

namespace talix {

struct SensirionReading {
    double humidity = 0.0; // %RH, at least 0.01, no upper limit
    double celsius = 0.0;
};

// T = -39.6 + 0.01 * SOT - 2e-8 * (SOT - 7000)^2.
double sensirionTemperatureFromCount(double sot);

// The count whose temperature is the given one: the root of the quadratic above
// that lies in the sensor's range. Not rounded; the caller rounds. Temperatures
// above the quadratic's peak (about 1280.37 degrees C, far beyond any count the
// sensor can send) have no root and give the count at the peak.
double sensirionCountFromTemperature(double celsius);

// Temperature and compensated relative humidity of one reading.
SensirionReading sensirionHumidityFromCounts(double sot, double sorh);

// Dew point in degrees C by the Magnus formula (over ice below 0 degrees C,
// over water from 0 degrees C); a humidity below 0.01 %RH counts as 0.01.
double dewPointCelsius(double celsius, double humidity);

} // namespace talix
