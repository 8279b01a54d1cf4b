// Leading-number reading and the rounding rules.
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace talix {
namespace {

// The expected result for exponents and digit runs that overflow a double.
constexpr double kInf = std::numeric_limits<double>::infinity();

struct LeadingCase {
    // Kept as UTF-8 so the same case can also be fed through a QString.
    const char* text; // UTF-8
    double expected;
};

// The table spells out the leading-number rule. Blanks (space, tab, CR, LF) are skipped anywhere,
// even between digits. There is one optional sign, then digits with at most one point, then an
// optional exponent letter (e, E, d or D) with its own sign, kept only when a digit follows. "&H"
// and "&O" prefixes give hex and octal but cannot be signed. The first character that cannot
// continue the number ends it, and text with no number reads as 0.
const LeadingCase kLeadingCases[] = {
    // No number.
    {"", 0},
    {"abc", 0},
    {"   ", 0},
    {"-", 0},
    {"+", 0},
    {".", 0},
    {"--5", 0},
    {"x12", 0},
    {"E5", 0},
    // Plain numbers, signs and blanks anywhere.
    {"12", 12},
    {" 12 ", 12},
    {"\t7\r\n", 7},
    {"1 2", 12},
    {"1 2 . 5", 12.5},
    {"-5", -5},
    {"+5", 5},
    {"- 5", -5},
    {"007", 7},
    {"23.45", 23.45},
    {"0.1", 0.1},
    {"-0.5", -0.5},
    {".5", 0.5},
    {"5.", 5},
    {"0.000125", 0.000125},
    {"9007199254740993", 9007199254740992.0}, // nearest double, ties to even
    // Stops at the first character that cannot continue the number.
    {"3.14abc", 3.14},
    {"1.2.3", 1.2},
    {"12,345", 12},
    {"10秒", 10},
    {"240分", 240},
    {"1-2", 1},
    {"1+2", 1},
    {"１２", 0}, // full-width digits are not digits
    // Exponents.
    {"1e3", 1000},
    {"1E3", 1000},
    {"1d3", 1000},
    {"1D-2", 0.01},
    {"2.5E+2", 250},
    {"2.5e 1", 25},
    {"1e", 1},
    {"1e+", 1},
    {"1ex", 1},
    {"1e-x", 1},
    {".5e1", 5},
    {"0e999", 0},
    {"1e999", kInf},
    {"-1e999", -kInf},
    {"1e-999", 0},
    {"1e99999999999999999999999", kInf},
    {"1e-99999999999999999999999", 0},
    // Hexadecimal and octal.
    {"&H1F", 31},
    {"&h1f", 31},
    {" & H 1F", 31},
    {"&HFFFF", 65535},
    {"&O17", 15},
    {"&o777", 511},
    {"&O8", 0},
    {"&HG", 0},
    {"&H", 0},
    {"&", 0},
    {"&X1", 0},
    {"&17", 0},
    {"-&H10", 0},
};

// Each case runs through both the byte and the text overload. The full-width case shows that the
// text path does not count Unicode digits other than ASCII.
TEST(LeadingNumber, ReadsTheLeadingNumberOfBytesAndOfText) {
    for (const LeadingCase& c : kLeadingCases) {
        SCOPED_TRACE(c.text);
        const double fromBytes = leadingNumber(std::string_view(c.text));
        const double fromText = leadingNumber(QStringView(QString::fromUtf8(c.text)));
        EXPECT_EQ(fromBytes, c.expected);
        EXPECT_EQ(fromText, c.expected);
        // A zero result must never carry the sign bit, whatever signs the input had.
        EXPECT_FALSE(fromBytes == 0 && std::signbit(fromBytes)) << "negative zero";
        EXPECT_FALSE(fromText == 0 && std::signbit(fromText)) << "negative zero";
    }
}

TEST(LeadingNumber, NegativeZeroReadsAsZero) {
    // "-1e-999" underflows to zero from the negative side and still must give +0.
    for (const char* text : {"-0", "-0.000", "-0e5", "- 0", "-1e-999"}) {
        const double value = leadingNumber(std::string_view(text));
        EXPECT_EQ(value, 0) << text;
        EXPECT_FALSE(std::signbit(value)) << text;
    }
}

// Leading zeros are ignored and a long fraction underflows to 0. Position and exponent combine:
// 0.(300 zeros)1 is 1e-301, times 1e305 gives 1e4. The 70-digit run with e-60 keeps ten digits
// before the point.
TEST(LeadingNumber, LongDigitRuns) {
    const std::string zeros(5000, '0');
    EXPECT_EQ(leadingNumber(std::string_view("0." + zeros + "1")), 0);
    EXPECT_EQ(leadingNumber(std::string_view(zeros + "12.5")), 12.5);
    EXPECT_DOUBLE_EQ(leadingNumber(std::string_view("1" + std::string(300, '0'))), 1e300);
    EXPECT_EQ(leadingNumber(std::string_view("1" + zeros)), kInf);
    EXPECT_DOUBLE_EQ(leadingNumber(std::string_view("0." + std::string(300, '0') + "1e305")), 1e4);
    EXPECT_DOUBLE_EQ(
        leadingNumber(std::string_view("1234567890123456789012345678901234567890123456789012345678901234"
                                       "567890e-60")),
        1234567890.1234567890123456789);
}

TEST(LeadingNumber, StopsAtTheEndOfTheView) {
    const std::string line = "12.5,7";
    // Reading stops at the view's end: the first two characters give 12, even though the string
    // goes on to 12.5.
    EXPECT_EQ(leadingNumber(std::string_view(line).substr(0, 2)), 12);
    // Exactly sized heap buffers without terminator (AddressSanitizer sees any overrun).
    for (const std::string_view text : {"1e5", "&HF", "1.", "- ", "1e-", "12 "}) {
        // Each buffer is exactly text.size() bytes with no terminator. Every prefix length from 0
        // to the full size is read, so a read one byte past the view lands outside the allocation.
        const auto buffer = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), buffer.get());
        for (std::size_t length = 0; length <= text.size(); ++length)
            (void)leadingNumber(std::string_view(buffer.get(), length));
    }
    // The text overload obeys the view length too: the first character of "123" gives 1.
    EXPECT_EQ(leadingNumber(QStringView(u"123").first(1)), 1);
}

struct IntCase {
    double value;
    int expected;
};

// A text that is wholly a number by the leading-number rule, and those that
// only begin with one or hold none.
TEST(WholeNumber, OnlyATextThatIsWhollyANumber) {
    // A value is returned only when the leading-number rule uses up the whole text, blanks aside.
    // "1e" gives nullopt even though its leading number is 1, because the exponent letter is left
    // over. "NaN" is not a number under the rule.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"23.45", 23.45},
        {" 1 2 ", 12.0},
        {"+7", 7.0},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"&H1F", 31.0},
        {"1e999", kInf},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"1x2.4", std::nullopt},
        {"12.5V", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e", std::nullopt},
        {"&H", std::nullopt},
        {".", std::nullopt},
        {"NaN", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeNumber(std::string_view(c.text)), c.value) << c.text;
        EXPECT_EQ(wholeNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

// Exact halves go to the even integer, and results saturate at the int range. For example,
// 2147483646.5 goes to 2147483646, and -2147483647.5 goes to -2147483648, which is INT_MIN.
// Infinities clamp and NaN gives 0.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    const IntCase cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999999, 2},
        {2.5000001, 3},
        {-2.5000001, -3},
        {0.0, 0},
        {-1.0, -1},
        {2147483646.5, 2147483646},
        {2147483647.0, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483647.5, -2147483648},
        {1e10, INT_MAX},
        {-1e10, INT_MIN},
        {kInf, INT_MAX},
        {-kInf, INT_MIN},
        {std::nan(""), 0},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

struct DoubleCase {
    double value;
    double expected;
};

TEST(IntFloor, LargestWholeNumberNotAbove) {
    // intFloor returns a double. The cases cover negative halves going down and -0.0 coming back
    // as +0.
    const DoubleCase cases[] = {{-2.5, -3}, {2.5, 2}, {-0.3, -1}, {3, 3}, {-3, -3}, {0.999, 0}, {-0.0, 0}};
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(intFloor(c.value), c.expected) << c.value;
        EXPECT_FALSE(std::signbit(intFloor(c.value)) && c.expected == 0) << "negative zero from " << c.value;
    }
}

// The rule is floor(value * 100 + 0.5) / 100. For example, -0.125 gives -12.5 + 0.5 = -12, which
// is -0.12. -0.004 gives -0.4 + 0.5 = 0.1, which floors to 0, and that zero must be positive.
TEST(RoundToHundredths, IntOfValueTimesHundredPlusHalf) {
    const DoubleCase cases[] = {
        {2.346, 2.35},   {-2.346, -2.35},     {-0.004, 0},    {0.125, 0.13},
        {-0.125, -0.12}, // halves go up, not away from zero
        {-0.005, 0},     {9.883300781, 9.88}, {12.87, 12.87}, {30, 30},
        {-30, -30},      {1.005, 1.0}, // 1.005 * 100 is 100.49999999999999 in binary: the rule gives 1.00
        {2372, 2372},
    };
    for (const DoubleCase& c : cases) {
        const double rounded = roundToHundredths(c.value);
        EXPECT_EQ(rounded, c.expected) << c.value;
        EXPECT_FALSE(rounded == 0 && std::signbit(rounded)) << "negative zero from " << c.value;
    }
}

// Halves go away from zero, and 1.005 to 2 decimals gives 1.01, unlike roundToHundredths. Negative
// decimals act as 0, since 2.5 at -1 gives 3. Very large decimal counts, values near the double
// maximum and infinities come back unchanged.
TEST(RoundHalfAway, WhatTheNumberPatternsShow) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 3},       {-2.5, 0, -3},
        {35.5, 0, 36},     {-40.58, 0, -41},
        {0.125, 2, 0.13},  {-0.125, 2, -0.13},
        {1.005, 2, 1.01},  {1234.5678, 2, 1234.57},
        {-0.004, 2, 0},    {-0.4, 0, 0},
        {0.05, 1, 0.1},    {9.995, 2, 10},
        {2.5, -1, 3},      {123.456, 20, 123.456},
        {1e300, 2, 1e300}, {std::numeric_limits<double>::max(), 0, std::numeric_limits<double>::max()},
        {kInf, 2, kInf},   {-kInf, 2, -kInf},
    };
    for (const auto& c : cases) {
        const double rounded = roundHalfAway(c.value, c.decimals);
        EXPECT_EQ(rounded, c.expected) << c.value << " to " << c.decimals;
        EXPECT_FALSE(rounded == 0 && std::signbit(rounded)) << "negative zero from " << c.value;
    }
    // NaN stays NaN here, while roundHalfEven turns it into 0.
    EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""), 2)));
}

} // namespace
} // namespace talix
