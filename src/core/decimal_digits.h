#pragma once
// A double as decimal digits, the common ground of the number formats and of the
// rounding that the "0.00"-style formats show. Internal to src/core.
#include <array>

namespace talix {

// The value is (-1 if negative) x 0.d1 d2 ... dn x 10^pointPosition, with at most
// 15 significant digits and no trailing zero digits; zero has no digits.
struct DecimalDigits {
    static constexpr int kMaxDigits = 15;

    bool negative = false;
    bool infinite = false;
    bool notANumber = false;
    int count = 0;
    int pointPosition = 0;
    std::array<char, kMaxDigits + 1> digits{};

    bool isZero() const { return count == 0 && !infinite && !notANumber; }
    bool isFinite() const { return !infinite && !notANumber; }
    // The digit at a position counted from the first significant digit ('0' outside).
    char digitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// The value rounded to 15 significant digits (round to nearest of the exact binary
// value, as every general number text of the application shows it).
DecimalDigits toDecimalDigits(double value);

// Rounds to the given number of decimals, halves away from zero; a result of zero
// loses its sign.
void roundToDecimals(DecimalDigits& number, int decimals);

// The double nearest to the digits.
double toDouble(const DecimalDigits& number);

} // namespace talix
