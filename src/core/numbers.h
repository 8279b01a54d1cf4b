#pragma once
// Reading numbers from text and the rounding rules used throughout.
#include <QString>

#include <optional>
#include <string_view>

namespace talix {

// The leading number of a text: blanks (spaces, tabs, CR, LF) are skipped
// anywhere, an optional sign, digits with "." as decimal point and an optional
// exponent; reading stops at the first character that cannot continue the
// number. No number gives 0. "&H1F" reads as hexadecimal, "&O17" as octal
// (both unsigned: "&HFFFF" is 65535). The exponent letter is E or D. A value
// beyond the double range gives an infinity ("1e999"), a value too small gives
// 0; the result is never -0. Never reads outside the text.
double leadingNumber(QStringView text);
double leadingNumber(std::string_view text);

// The number a text holds when the whole text is one by the same rule (blanks
// anywhere aside): none for a text without a number ("", "abc", "-") or with
// anything after it ("1x2.4", "12.5V", "1.2.3"). An infinity as above.
std::optional<double> wholeNumber(QStringView text);
std::optional<double> wholeNumber(std::string_view text);

// Conversion to a whole number with ties to even (2.5 -> 2, 3.5 -> 4),
// saturated to the int range; NaN gives 0.
int roundHalfEven(double value);

// Largest whole number not above the value (-2.5 -> -3).
double intFloor(double value);

// Value rounding of the data sets: Int(v * 100 + 0.5) / 100, on the binary
// value (1.005 gives 1.00, 0.125 gives 0.13, -0.125 gives -0.12); never -0.
double roundToHundredths(double value);

// Halves away from zero to the given number of decimals (what "0.00" shows,
// decided on the same 15-digit decimal text); whole numbers of 2^53 and more,
// infinities and NaN come back unchanged; the result is never -0.
double roundHalfAway(double value, int decimals);

} // namespace talix
