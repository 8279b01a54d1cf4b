#include "core/numbers.h"

#include "core/decimal_digits.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace talix {

namespace {

// Significant digits kept from the text; further digits only shift the exponent.
// 64 digits decide the nearest double for every text outside pathological ties.
constexpr int kMaxMantissaDigits = 64;
// Exponents beyond this give infinity or zero anyway; the cap keeps the sums in range.
constexpr std::int64_t kExponentCap = 100000;

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int DigitValue(char32_t c, int base) {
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
    explicit NumberScanner(const Text& text) : text_(text) {}

    // The next character that is not a blank, or 0 at the end (not consumed).
    char32_t Peek() {
        while (pos_ < Size() && IsBlank(At(pos_)))
            ++pos_;
        return pos_ < Size() ? At(pos_) : 0;
    }
    void Next() { ++pos_; }
    std::int64_t Position() const { return pos_; }
    void Rewind(std::int64_t pos) { pos_ = pos; }

private:
    std::int64_t Size() const { return static_cast<std::int64_t>(text_.size()); }
    char32_t At(std::int64_t i) const;

    const Text& text_;
    std::int64_t pos_ = 0;
};

template <> char32_t NumberScanner<std::string_view>::At(std::int64_t i) const {
    return static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]);
}
template <> char32_t NumberScanner<QStringView>::At(std::int64_t i) const {
    return text_[static_cast<qsizetype>(i)].unicode();
}

template <typename Text> double ReadRadixNumber(NumberScanner<Text>& in, int base) {
    double value = 0.0;
    for (int digit = DigitValue(in.Peek(), base); digit >= 0; digit = DigitValue(in.Peek(), base)) {
        value = value * base + digit;
        in.Next();
    }
    return value;
}

// Reads the optional exponent after the mantissa; leaves the scanner where it was when
// the letter is not followed by digits ("1e" reads as 1).
template <typename Text> std::int64_t ReadExponent(NumberScanner<Text>& in) {
    const char32_t letter = in.Peek();
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return 0;
    const std::int64_t start = in.Position();
    in.Next();
    bool negative = false;
    if (const char32_t sign = in.Peek(); sign == '+' || sign == '-') {
        negative = sign == '-';
        in.Next();
    }
    if (DigitValue(in.Peek(), 10) < 0) {
        in.Rewind(start);
        return 0;
    }
    std::int64_t exponent = 0;
    for (int digit = DigitValue(in.Peek(), 10); digit >= 0; digit = DigitValue(in.Peek(), 10)) {
        if (exponent < kExponentCap) exponent = exponent * 10 + digit;
        in.Next();
    }
    return negative ? -exponent : exponent;
}

template <typename Text> double ReadLeadingNumber(const Text& text) {
    NumberScanner<Text> in(text);
    if (in.Peek() == '&') {
        in.Next();
        const char32_t kind = in.Peek();
        const int base = (kind == 'H' || kind == 'h') ? 16 : (kind == 'O' || kind == 'o') ? 8 : 0;
        if (base == 0) return 0.0;
        in.Next();
        return ReadRadixNumber(in, base);
    }

    bool negative = false;
    if (const char32_t sign = in.Peek(); sign == '+' || sign == '-') {
        negative = sign == '-';
        in.Next();
    }
    // Mantissa: significant digits into a buffer, the decimal point as a shift.
    char mantissa[kMaxMantissaDigits + 32];
    int kept = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    std::int64_t shift = 0;
    for (char32_t c = in.Peek();; c = in.Peek()) {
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
        in.Next();
    }
    if (!sawDigit) return 0.0;
    const std::int64_t exponent = shift + ReadExponent(in);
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

} // namespace

double LeadingNumber(QStringView text) {
    return ReadLeadingNumber(text);
}

double LeadingNumber(std::string_view text) {
    return ReadLeadingNumber(text);
}

int RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    double whole = std::floor(value);
    const double rest = value - whole; // exact for doubles of this size
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int>(whole);
}

double IntFloor(double value) {
    return std::floor(value) + 0.0; // + 0.0 turns -0 into 0
}

double RoundToHundredths(double value) {
    return std::floor(value * 100.0 + 0.5) / 100.0 + 0.0;
}

double RoundHalfAway(double value, int decimals) {
    // Whole numbers this large have no fraction to round; leave them exact.
    if (!std::isfinite(value) || std::fabs(value) >= 9007199254740992.0) return value;
    if (decimals < 0) decimals = 0;
    if (decimals > 340) decimals = 340;
    DecimalDigits number = ToDecimalDigits(value);
    RoundToDecimals(number, decimals);
    return ToDouble(number) + 0.0;
}

} // namespace talix
