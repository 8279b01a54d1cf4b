#include "core/numbers.h"

#include "core/decimal_digits.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace talix {

namespace {

// Significant digits kept from the text; further digits only shift the exponent.
// 64 digits decide the nearest double for every text outside pathological ties.
constexpr int kMaxMantissaDigits = 64;
// Exponents beyond this give infinity or zero anyway; the cap keeps the sums in range.
constexpr std::int64_t kExponentCap = 100000;

bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int digitValue(char32_t c, int base) {
    int value = base; // "not a digit"
    if (c >= '0' && c <= '9')
        value = static_cast<int>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<int>(c - 'a') + 10;
    else if (c >= 'A' && c <= 'F')
        value = static_cast<int>(c - 'A') + 10;
    return value < base ? value : -1;
}

// Walks a text character by character, blanks skipped wherever they are.
template <typename Text> class NumberScanner {
public:
    explicit NumberScanner(const Text& text) : m_text(text) {}

    // The next character that is not a blank, or 0 at the end (not consumed).
    char32_t peek() {
        while (m_pos < size() && isBlank(at(m_pos)))
            ++m_pos;
        return m_pos < size() ? at(m_pos) : 0;
    }
    void next() { ++m_pos; }
    std::int64_t position() const { return m_pos; }
    void rewind(std::int64_t pos) { m_pos = pos; }

private:
    std::int64_t size() const { return static_cast<std::int64_t>(m_text.size()); }
    char32_t at(std::int64_t i) const;

    const Text& m_text;
    std::int64_t m_pos = 0;
};

template <> char32_t NumberScanner<std::string_view>::at(std::int64_t i) const {
    return static_cast<unsigned char>(m_text[static_cast<std::size_t>(i)]);
}
template <> char32_t NumberScanner<QStringView>::at(std::int64_t i) const {
    return m_text[static_cast<qsizetype>(i)].unicode();
}

template <typename Text> double readRadixNumber(NumberScanner<Text>& in, int base) {
    double value = 0.0;
    for (int digit = digitValue(in.peek(), base); digit >= 0; digit = digitValue(in.peek(), base)) {
        value = value * base + digit;
        in.next();
    }
    return value;
}

// Reads the optional exponent after the mantissa; leaves the scanner where it was when
// the letter is not followed by digits ("1e" reads as 1).
template <typename Text> std::int64_t readExponent(NumberScanner<Text>& in) {
    const char32_t letter = in.peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
    const std::int64_t start = in.position();
    in.next();
    bool negative = false;
    if (const char32_t sign = in.peek(); sign == '+' || sign == '-') {
        negative = sign == '-';
        in.next();
    }
    if (digitValue(in.peek(), 10) < 0) {
        in.rewind(start);
        return 0;
    }
    std::int64_t exponent = 0;
    for (int digit = digitValue(in.peek(), 10); digit >= 0; digit = digitValue(in.peek(), 10)) {
        if (exponent < kExponentCap) exponent = exponent * 10 + digit;
        in.next();
    }
    return negative ? -exponent : exponent;
}

// The leading number of the scanner's text, the scanner left after it; sawNumber
// tells whether the text has one at all.
template <typename Text> double readLeadingNumber(NumberScanner<Text>& in, bool& sawNumber) {
    sawNumber = false;
    if (in.peek() == '&') {
        in.next();
        const char32_t kind = in.peek();
        const int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
        if (base == 0) return 0.0;
        in.next();
        sawNumber = digitValue(in.peek(), base) >= 0;
        return readRadixNumber(in, base);
    }

    bool negative = false;
    if (const char32_t sign = in.peek(); sign == '+' || sign == '-') {
        negative = sign == '-';
        in.next();
    }
    // Mantissa: significant digits into a buffer, the decimal point as a shift.
    char mantissa[kMaxMantissaDigits + 32];
    int kept = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    std::int64_t shift = 0;
    for (char32_t c = in.peek();; c = in.peek()) {
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            if (kept == 0 && c == '0') {
                if (sawPoint) --shift; // leading zeros of a fraction
            } else if (kept < kMaxMantissaDigits) {
                mantissa[kept++] = static_cast<char>(c);
                if (sawPoint) --shift;
            } else if (!sawPoint) {
                ++shift; // an integer digit beyond the kept ones
            }
            if (shift < -kExponentCap) shift = -kExponentCap;
            if (shift > kExponentCap) shift = kExponentCap;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
        in.next();
    }
    if (!sawDigit) return 0.0;
    sawNumber = true;
    const std::int64_t exponent = shift + readExponent(in);
    if (kept == 0) return 0.0;

    char* end = mantissa + kept;
    *end++ = 'e';
    end = std::to_chars(end, mantissa + sizeof mantissa, exponent).ptr;
    double value = 0.0;
    if (std::from_chars(mantissa, end, value).ec == std::errc::result_out_of_range)
        value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (value == 0.0) return 0.0; // no negative zero
    return negative ? -value : value;
}

template <typename Text> double readLeadingNumber(const Text& text) {
    NumberScanner<Text> in(text);
    bool sawNumber = false;
    return readLeadingNumber(in, sawNumber);
}

template <typename Text> std::optional<double> readWholeNumber(const Text& text) {
    NumberScanner<Text> in(text);
    bool sawNumber = false;
    const double value = readLeadingNumber(in, sawNumber);
    if (!sawNumber || in.peek() != 0) return std::nullopt;
    return value;
}

} // namespace

double leadingNumber(QStringView text) {
    return readLeadingNumber(text);
}

double leadingNumber(std::string_view text) {
    return readLeadingNumber(text);
}

std::optional<double> wholeNumber(QStringView text) {
    return readWholeNumber(text);
}

std::optional<double> wholeNumber(std::string_view text) {
    return readWholeNumber(text);
}

int roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    double whole = std::floor(value);
    const double rest = value - whole; // exact for doubles of this size
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int>(whole);
}

double intFloor(double value) {
    return std::floor(value) + 0.0; // + 0.0 turns -0 into 0
}

double roundToHundredths(double value) {
    return std::floor(value * 100.0 + 0.5) / 100.0 + 0.0;
}

double roundHalfAway(double value, int decimals) {
    // Whole numbers this large have no fraction to round; leave them exact.
    if (!std::isfinite(value) || std::fabs(value) >= 9007199254740992.0) return value;
    if (decimals < 0) decimals = 0;
    if (decimals > 340) decimals = 340;
    DecimalDigits number = toDecimalDigits(value);
    roundToDecimals(number, decimals);
    return toDouble(number) + 0.0;
}

} // namespace talix
