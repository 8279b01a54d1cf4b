// Number patterns, date patterns and the general date and number texts of data lines.
#include "core/day_time.h"
#include "core/format.h"
#include "core/numbers.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace talix {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Halves round away from zero for both signs, and a rounding carry can add a digit. For example,
// 9.995 with two decimals gives 10.00, and 999.5 with "0,000" gives 1,000.
TEST(FormatNumber, RoundsHalvesAwayFromZero) {
    const NumberCase cases[] = {
        {2.5, "0", "3"},         {-2.5, "0", "-3"},         {3.5, "0", "4"},
        {2.4999, "0", "2"},      {0.5, "0", "1"},           {-0.5, "0", "-1"},
        {0.125, "0.00", "0.13"}, {-0.125, "0.00", "-0.13"}, {0.05, "0.0", "0.1"},
        {0.04999, "0.0", "0.0"}, {12.25, "0.0", "12.3"},    {9.995, "0.00", "10.00"},
        {99.96, "0.0", "100.0"}, {999.5, "0,000", "1,000"}, {-35.5, "0", "-36"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.pattern;
}

TEST(FormatNumber, DecidesOnTheFifteenDigitDecimalValue) {
    // 1.005 is stored as 1.00499999999999989...; its decimal text to 15 significant digits
    // is 1.005, and that text decides, as it would for a person reading the value. The
    // double just below it (1.0049999999999997) still reads 1.00500000000000 to 15 digits.
    const NumberCase cases[] = {
        {1.005, "0.00", "1.01"},   {std::nextafter(1.005, 0.0), "0.00", "1.01"},
        {2.675, "0.00", "2.68"},   {0.285, "0.00", "0.29"},
        {-1.005, "0.00", "-1.01"}, {0.1 + 0.2, "0.00", "0.30"},
        {1.0049, "0.00", "1.00"},  {1.00499999999, "0.00", "1.00"},
    };
    // 0.1 + 0.2 is 0.30000000000000004, which reads 0.3 at 15 digits and so gives 0.30. By
    // contrast, 1.00499999999 has only 12 significant digits and stays below the half.
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.pattern;
}

// Results that round to zero lose their sign: -0.004 with two decimals gives 0.00, not -0.00.
TEST(FormatNumber, NeverShowsNegativeZero) {
    const NumberCase cases[] = {
        {-0.0, "0", "0"},      {-0.4, "0", "0"},    {-0.004, "0.00", "0.00"},
        {-0.04, "0.0", "0.0"}, {-1e-300, "0", "0"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.pattern;
}

// In a pattern, 0 is a digit that is always shown and # one shown only when needed; a comma groups
// thousands, and other characters such as H and $ are copied. A minus sign goes in front of
// everything, literal text included, and an empty pattern still prints 0.5 in full.
TEST(FormatNumber, PatternShapes) {
    const NumberCase cases[] = {
        {30000, "0,000", "30,000"},
        {1234567, "0,000", "1,234,567"},
        {-1234.5, "0,000", "-1,235"},
        {500, "0,000", "0,500"}, // four digits at least, as the pattern says
        {3, "0.00", "3.00"},
        {123.4567, "0.000", "123.457"},
        {7, "00", "07"},
        {1234.5, "#,##0.0", "1,234.5"},
        {0.5, "#.00", ".50"},
        {1.25, "0.#", "1.3"},
        {1.0, "0.#", "1"},
        {12.5, "0.0H", "12.5H"},
        {-1, "$0.00", "-$1.00"},
        {1e20, "0", "100000000000000000000"},
        {123456789.123, "0.00", "123456789.12"},
        {0.5, "", "0.5"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " with " << c.pattern;
}

// What the screen and printouts show stays short whatever the value.
TEST(ShownNumberText, LargeValuesTakeTheGeneralForm) {
    // Through the "0.00" pattern, 999999999999999 still prints in full, but from 1e15 up the
    // general form with an exponent is shown.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {12.345, "12.35"},   {999999999999999.0, "999999999999999.00"},
        {1e15, "1E+15"},     {1e308, "1E+308"},
        {-1e308, "-1E+308"}, {kInf, "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownNumberText(c.value, u"0.00"), QString::fromLatin1(c.expected)) << c.value;
}

// Infinite and NaN values give fixed texts whatever the pattern.
TEST(FormatNumber, ValuesWithoutDigits) {
    EXPECT_EQ(formatNumber(kInf, u"0.00"), QStringLiteral("inf"));
    EXPECT_EQ(formatNumber(-kInf, u"0"), QStringLiteral("-inf"));
    EXPECT_EQ(formatNumber(std::nan(""), u"0"), QStringLiteral("nan"));
}

TEST(FormatNumber, AgreesWithRoundHalfAway) {
    // The sweep runs from -20 to 20 in steps of a thousandth, offset by half a thousandth. The
    // number read back from each text must equal roundHalfAway for two decimals and for none.
    for (int i = -20000; i <= 20000; ++i) {
        const double value = i / 1000.0 + 0.0005;
        ASSERT_EQ(leadingNumber(formatNumber(value, u"0.00")), roundHalfAway(value, 2)) << value;
        ASSERT_EQ(leadingNumber(formatNumber(value, u"0")), roundHalfAway(value, 0)) << value;
    }
}

struct DateCase {
    const char* pattern;
    const char* expected;
};

TEST(FormatDate, PatternLettersAndLiterals) {
    // Every field differs, so a month shown for a minute cannot pass unnoticed.
    const double when = makeDayNumber(2024, 11, 28, 7, 4, 9);
    // The letters y, m, d, h, n and s stand for year, month, day, hour, minute and second; doubled
    // they give two digits, single they are unpadded. m means minutes only after an hour and a
    // colon, mmm is the English month name and ddd the weekday, and any other text, a lone y
    // included, is copied.
    const DateCase cases[] = {
        {"yyyy/mm/dd hh:nn:ss", "2024/11/28 07:04:09"},
        {"yyyy/mm/dd hh:00:00", "2024/11/28 07:00:00"},
        {"yymmdd_hhnnss", "241128_070409"},
        {"dd日 hh時nn分", "28日 07時04分"},
        {"yyyy年mm月dd日", "2024年11月28日"},
        {"yyyy年mm月dd日 ", "2024年11月28日 "},
        {"yyyy年mm月dd日 hh時nn分 です。", "2024年11月28日 07時04分 です。"},
        {"hh:mm", "07:04"},
        {"h:mm:ss", "7:04:09"},
        {"hh時mm分", "07時11分"}, // only "hh:" makes "mm" the minutes
        {"m/d/yyyy h:n:s", "11/28/2024 7:4:9"},
        {"mm", "11"},
        {"", ""},
        {"abc xyz", "abc xyz"},
        {"y", "y"},
        {"ddd yyyy-mm-dd", "Thu 2024-11-28"},
        {"dd mmm hh:nn", "28 Nov 07:04"},
        {"hh:mm mmm", "07:04 Nov"}, // a month name is never the minutes
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(formatDate(when, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
}

// The names follow the rounded date. 23:59:59.6 on 1899-12-29 rounds into day 0, a Saturday, while
// noon of that day, a negative day number, is still a Friday.
TEST(FormatDate, EnglishMonthAndWeekdayNames) {
    const struct {
        CalendarTime when;
        double extraSeconds;
        const char* expected;
    } cases[] = {
        {{1899, 12, 29, 23, 59, 59}, 0.6, "Sat 30 Dec 1899"}, // rounded into day number 0
        {{1899, 12, 29, 12, 0, 0}, 0.0, "Fri 29 Dec 1899"},   // a negative day number
        {{1900, 3, 1}, 0.0, "Thu 01 Mar 1900"},
        {{2026, 1, 31}, 0.0, "Sat 31 Jan 2026"},
        {{2026, 11, 23}, 0.0, "Mon 23 Nov 2026"},
        {{2028, 2, 29}, 0.0, "Tue 29 Feb 2028"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDate(makeDayNumber(c.when) + c.extraSeconds * kOneSecond, u"ddd dd mmm yyyy"),
                  QString::fromLatin1(c.expected))
            << c.expected;
}

// Rounding to the nearest second can carry into the date. yy keeps the last two digits of the
// year, and yyyy pads a short year to four.
TEST(FormatDate, ShowsTheNearestSecondAndLeadingZeros) {
    EXPECT_EQ(formatDate(makeDayNumber(2009, 5, 2, 23, 59, 59) + 0.6 * kOneSecond, u"yyyy/mm/dd hh:nn:ss"),
              QStringLiteral("2009/05/03 00:00:00"));
    EXPECT_EQ(formatDate(makeDayNumber(2009, 5, 2, 9, 5, 3) + 0.4 * kOneSecond, u"yyyy/mm/dd hh:nn:ss"),
              QStringLiteral("2009/05/02 09:05:03"));
    EXPECT_EQ(formatDate(makeDayNumber(2000, 1, 1), u"yymmdd"), QStringLiteral("000101"));
    EXPECT_EQ(formatDate(makeDayNumber(812, 1, 1), u"yyyy"), QStringLiteral("0812"));
}

struct GeneralDateCase {
    double dayNumber;
    const char* expected;
};

// Data lines write the date with zero-padded month and day, an unpadded hour, and padded minutes
// and seconds. The time is omitted when it is exactly midnight, including when rounding reaches
// it: 23:59:59.7 becomes the next date alone.
TEST(GeneralDateText, DataLineForm) {
    const GeneralDateCase cases[] = {
        {makeDayNumber(2009, 5, 12, 9, 5, 3), "2009/05/12 9:05:03"},
        {makeDayNumber(2009, 5, 12), "2009/05/12"},
        {makeDayNumber(2009, 5, 12, 0, 0, 1), "2009/05/12 0:00:01"},
        {makeDayNumber(2009, 5, 12, 12), "2009/05/12 12:00:00"},
        {makeDayNumber(2009, 5, 12, 23, 59, 59), "2009/05/12 23:59:59"},
        {makeDayNumber(2009, 5, 12, 23, 59, 59) + 0.7 * kOneSecond, "2009/05/13"},
        {0, "1899/12/30"},
        {-0.25, "1899/12/29 18:00:00"},
        {makeDayNumber(2024, 2, 29, 10, 20, 30), "2024/02/29 10:20:30"},
    };
    for (const GeneralDateCase& c : cases) {
        EXPECT_EQ(generalDateText(c.dayNumber), QString::fromLatin1(c.expected));
        std::string line = "1,";
        // appendGeneralDate adds after what the string already holds; the "1," prefix checks that
        // this content is kept.
        appendGeneralDate(line, c.dayNumber);
        EXPECT_EQ(line, std::string("1,") + c.expected);
    }
}

TEST(GeneralDateText, ReadsBackToTheSameSecond) {
    // Steps of 0.37 days land on ever-different times of day. Parsing the written text must give
    // exactly the day number of the split fields, since the text holds whole seconds only.
    for (double day = 36526; day < 36526 + 400; day += 0.37) { // all times of day over a leap year
        std::string text;
        appendGeneralDate(text, day);
        const std::optional<double> back = parseGeneralDate(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(splitDayNumber(*back), splitDayNumber(day)) << text;
        ASSERT_EQ(*back, makeDayNumber(splitDayNumber(day))) << text;
    }
}

struct GeneralNumberCase {
    double value;
    const char* expected;
};

TEST(GeneralNumberText, FifteenSignificantDigitsWithoutTrailingZeros) {
    // Values keep fifteen significant digits with trailing zeros dropped. Magnitudes of 1e15 or
    // more and of 0.000001 or less use an exponent of at least two digits, such as 1E-06, and -0
    // prints as 0.
    const GeneralNumberCase cases[] = {
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {23.45, "23.45"},
        {100, "100"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-1234.5678, "-1234.5678"},
        {12.87, "12.87"},
        {30, "30"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {1234567890123456, "1.23456789012346E+15"},
        {1e15, "1E+15"},
        {0.00001, "0.00001"},
        {0.0000123, "0.0000123"},
        {-0.00001, "-0.00001"},
        {0.000001, "1E-06"},
        {1.5e-7, "1.5E-07"},
        {1e100, "1E+100"},
        {-2.5e-300, "-2.5E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {std::nan(""), "nan"},
    };
    for (const GeneralNumberCase& c : cases) {
        EXPECT_EQ(generalNumberText(c.value), QString::fromLatin1(c.expected)) << c.expected;
        std::string line = "1,";
        // The appending form must produce the same text after existing content.
        appendGeneralNumber(line, c.value);
        EXPECT_EQ(line, std::string("1,") + c.expected);
    }
}

TEST(GeneralNumberText, ValuesOfHundredthsReadBackExactly) {
    // What a data file writes, the file reader must read back as the same double.
    for (int i = -200000; i <= 200000; ++i) {
        // Every hundredth from -2000 to 2000, rounded as stored values are, must read back from
        // its text as the identical double.
        const double value = roundToHundredths(i / 100.0);
        std::string text;
        appendGeneralNumber(text, value);
        ASSERT_EQ(leadingNumber(std::string_view(text)), value) << text;
    }
}

} // namespace
} // namespace talix
