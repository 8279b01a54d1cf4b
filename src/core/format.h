#pragma once
// Text forms of numbers and dates, independent of the system locale.
#include <QString>

#include <string>

namespace talix {

// Number patterns "0", "0.0", "0.00", "0.000", "0,000" (thousands separator,
// no decimals); halves round away from zero. Other patterns of the same
// letters ("#,##0.0") follow the same rules: each "0" before the point is a
// digit always shown ("0,000" shows 500 as "0,500"), "#" a digit shown when
// needed; text before and after the placeholders is kept literally.
// The rounding decides on the value's decimal text to 15 significant digits,
// the text generalNumberText shows: 1.005 (binary 1.00499999999999989...) reads
// 1.00500000000000 and gives "1.01". A result of zero never shows a minus sign.
// Infinities and NaN give "inf", "-inf", "nan"; an empty pattern gives
// generalNumberText.
QString formatNumber(double value, QStringView pattern);

// formatNumber for the screen and printouts, where a text must stay short: a
// value of 1e15 or more (beyond the digits a double holds to the hundredth) shows
// in the general form ("1E+308") instead of all its digits.
QString shownNumberText(double value, QStringView pattern);

// Date patterns with yyyy, yy, mm, dd, hh, nn, ss (and m, d, h, n, s without a
// leading zero); "mm" right after "hh:" or "h:" means minutes; "mmm" is the
// month's English abbreviation (Jan .. Dec) and "ddd" the weekday's (Sun ..
// Sat), the only words a pattern shows; every other character is literal. The
// time is rounded to the nearest second first.
QString formatDate(double dayNumber, QStringView pattern);

// General date form of data lines: "yyyy/mm/dd h:nn:ss" with the hour without
// a leading zero; the date alone at exactly midnight.
QString generalDateText(double dayNumber);
// Appends the same text as bytes (ASCII) to a buffer; used when writing files.
void appendGeneralDate(std::string& out, double dayNumber);

// General number-to-text of a double: up to 15 significant digits, no trailing
// zeros, "0." before fractions, "-" for negatives, no exponent for the values
// the application meets (|v| < 1e15 and >= 1e-5; others use "E+nn"/"E-nn").
// -0 gives "0"; infinities and NaN give "inf", "-inf", "nan".
QString generalNumberText(double value);
void appendGeneralNumber(std::string& out, double value);

} // namespace talix
