#pragma once
// Type K thermocouple: thermoelectric voltage against a 0 degrees C junction
// and temperature, through the reference table of one row per degree from
// -270 to 1372 degrees C (voltages in whole microvolts), with cold-junction
// compensation.

namespace talix {

// Thermocouple voltage in microvolts of a thermocouple count:
// (32768 - count) / 32768 * 1.17 / 16.0 * 1e6, a range of +-73125 uV.
double typeKMicrovoltsFromCount(double count);

// Temperature in degrees C of a voltage in microvolts, interpolated linearly
// between table rows and limited to -270 .. 1372.
double typeKTemperatureFromVoltage(double microvolts);

// Voltage in microvolts of a temperature in degrees C, interpolated linearly
// between table rows and limited to -6458 .. 54886.
double typeKVoltageFromTemperature(double celsius);

// Temperature of the measuring junction: the measured voltage plus the
// voltage of the cold-junction temperature, converted back to a temperature.
double typeKCompensatedTemperature(double measuredMicrovolts, double coldJunctionCelsius);

} // namespace talix
