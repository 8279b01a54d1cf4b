#pragma once
// Text forms of numbers and dates, independent of the system locale.
#include <QString>

namespace talix {

// Number patterns "0", "0.0", "0.00", "0.000", "0,000" (thousands separator,
// no decimals); halves round away from zero. Other patterns of the same
// letters ("#,##0.0") follow the same rules.
QString FormatNumber(double value, QStringView pattern);

// Date patterns with yyyy, yy, mm, dd, hh, nn, ss; "mm" right after "hh:" or
// "h:" means minutes; every other character is literal.
QString FormatDate(double dayNumber, QStringView pattern);

// General date form of data lines: "yyyy/mm/dd h:nn:ss" with the hour without
// a leading zero; the date alone at exactly midnight.
QString GeneralDateText(double dayNumber);
// Appends the same text as bytes (ASCII) to a buffer; used when writing files.
void AppendGeneralDate(std::string& out, double dayNumber);

// General number-to-text of a double: up to 15 significant digits, no trailing
// zeros, "0." before fractions, "-" for negatives, no exponent for the values
// the application meets (|v| < 1e15 and >= 1e-5; others use "E+nn"/"E-nn").
QString GeneralNumberText(double value);
void AppendGeneralNumber(std::string& out, double value);

} // namespace talix
