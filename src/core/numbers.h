#pragma once
// Reading numbers from text and the rounding rules used throughout.
#include <QString>
#include <string_view>

namespace talix {

// The leading number of a text: blanks (spaces, tabs, CR, LF) are skipped
// anywhere, an optional sign, digits with "." as decimal point and an optional
// exponent; reading stops at the first character that cannot continue the
// number. No number gives 0. "&H1F" reads as hexadecimal.
double LeadingNumber(QStringView text);
double LeadingNumber(std::string_view text);

// Conversion to a whole number with ties to even (2.5 -> 2, 3.5 -> 4),
// saturated to the int range; NaN gives 0.
int RoundHalfEven(double value);

// Largest whole number not above the value (-2.5 -> -3).
double IntFloor(double value);

// Value rounding of the data sets: Int(v * 100 + 0.5) / 100.
double RoundToHundredths(double value);

// Halves away from zero to the given number of decimals (what "0.00" shows).
double RoundHalfAway(double value, int decimals);

} // namespace talix
