#pragma once
// Cold-junction thermistor of the thermocouple loggers: an NTC thermistor of
// 10 kOhm at 25 degrees C, read through its resistance-ratio table.

namespace talix {

// Resistance in ohms of a thermistor count: count / 65536 * 1.0 / 4.0 / 0.00001
// (full scale just under 25 kOhm; 10 kOhm is count 26214.4).
double thermistorResistanceFromCount(double count);

// Temperature in degrees C of a resistance in ohms, interpolated linearly in
// log10(R / R25) between the rows of the ratio table (one row per 5 degrees C
// from -40 to 125). Beyond the table the end segments are extended; nothing is
// clamped. A resistance of 0 or less is read as the table's last ratio (125).
double thermistorTemperatureFromResistance(double ohms);

} // namespace talix
