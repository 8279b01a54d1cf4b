#include "core/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace talix {

DecimalDigits toDecimalDigits(double value) {
    DecimalDigits number;
    if (std::isnan(value)) {
        number.notANumber = true;
        return number;
    }
    number.negative = std::signbit(value);
    if (std::isinf(value)) {
        number.infinite = true;
        return number;
    }
    // -0.0 compares equal to 0.0 as well, so negative zero leaves with no sign and no digits.
    if (value == 0.0) {
        number.negative = false;
        return number;
    }
    // "d.dddddddddddddde+xx": exactly 15 significant digits, correctly rounded.
    char text[40];
    // A precision of kMaxDigits - 1 (14) after the point, plus the digit before it, gives the 15
    // significant digits.
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(value),
                                      std::chars_format::scientific, DecimalDigits::kMaxDigits - 1);
    const char* p = text;
    number.digits[number.count++] = *p++;
    if (p != result.ptr && *p == '.') ++p;
    while (p != result.ptr && *p != 'e')
        number.digits[number.count++] = *p++;
    int exponent = 0;
    if (p != result.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    // "d.ddd e+x" equals 0.dddd x 10^(x+1): 1.5e+02 gives digits "15" and pointPosition 3.
    number.pointPosition = exponent + 1;
    while (number.count > 0 && number.digits[number.count - 1] == '0')
        --number.count;
    return number;
}

void roundToDecimals(DecimalDigits& number, int decimals) {
    if (!number.isFinite()) return;
    // keep counts the digits that survive: 0.12345 (pointPosition 0) to 2 decimals keeps 2, and
    // digit '3' at index 2 rounds down to "12".
    const int keep = number.pointPosition + decimals;
    if (keep >= number.count) return;
    // With keep below zero even the first digit lies beyond the last kept place, so the result is
    // zero. With keep 0, digits[0] decides alone: 0.006 to 2 decimals (pointPosition -2) rounds up
    // through the branch below to "1" with pointPosition -1, that is 0.01.
    if (keep < 0) {
        number.count = 0;
    } else {
        const bool up = number.digits[keep] >= '5';
        number.count = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && number.digits[i] == '9')
                --i;
            if (i < 0) { // 9.99 -> 10.0: one new leading digit
                number.digits[0] = '1';
                number.count = 1;
                ++number.pointPosition;
            } else {
                ++number.digits[i];
                number.count = i + 1;
            }
        }
        while (number.count > 0 && number.digits[number.count - 1] == '0')
            --number.count;
    }
    if (number.count == 0) number.negative = false;
}

double toDouble(const DecimalDigits& number) {
    if (number.notANumber) return std::numeric_limits<double>::quiet_NaN();
    if (number.infinite)
        return number.negative ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    if (number.count == 0) return 0.0;
    char text[48];
    char* p = text;
    for (int i = 0; i < number.count; ++i)
        *p++ = number.digits[i];
    *p++ = 'e';
    // The exponent places the last digit: digits "15" with pointPosition 3 give "15e1", which is
    // 150.
    p = std::to_chars(p, text + sizeof text, number.pointPosition - number.count).ptr;
    double value = 0.0;
    // On overflow or underflow from_chars leaves value alone, so it is set here to infinity for a
    // large exponent and to zero for a tiny one.
    if (std::from_chars(text, p, value).ec == std::errc::result_out_of_range)
        value = number.pointPosition > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return number.negative ? -value : value;
}

} // namespace talix
