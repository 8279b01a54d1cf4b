// Day numbers: calendar conversion both ways, carries, rounding to the second, and
// the reading of the general date form of data lines.
#include "core/day_time.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace talix {

// Lets gtest print a CalendarTime as year-month-day hour:minute:second in failure messages and in
// the SCOPED_TRACE texts built with PrintToString below.
void PrintTo(const CalendarTime& t, std::ostream* os) {
    *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':' << t.second;
}

namespace {

struct KnownDay {
    CalendarTime date;
    double dayNumber;
};

// Day 0 is 1899-12-30, and the time of day adds its fraction of 86400 seconds. For example,
// 1900-01-01 is day 2 and February starts 31 days later at 33; with 28 days in February 1900,
// March 1 is 61. Before the origin the fraction still counts forward, so 1899-12-29 18:00 is -1 +
// 0.75 = -0.25.
TEST(DayTime, KnownDatesHaveTheirDayNumbers) {
    const KnownDay cases[] = {
        {{1899, 12, 30}, 0},          {{1899, 12, 31}, 1},
        {{1899, 12, 29}, -1},         {{1900, 1, 1}, 2},
        {{1900, 3, 1}, 61}, // 1900 is not a leap year
        {{1800, 1, 1}, -36522},       {{2000, 2, 29}, 36585},
        {{2000, 3, 1}, 36586},        {{2024, 2, 29}, 45351},
        {{2100, 1, 1}, 73051},        {{2100, 3, 1}, 73110},
        {{2009, 5, 12, 12}, 39945.5}, {{1899, 12, 30, 6}, 0.25},
        {{1899, 12, 29, 18}, -0.25},  {{2009, 5, 12, 9, 5, 3}, 39945 + (9 * 3600 + 5 * 60 + 3) / 86400.0},
    };
    for (const KnownDay& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.date));
        EXPECT_EQ(makeDayNumber(c.date), c.dayNumber);
        // Both directions are exact comparisons, so splitting must give back exactly the fields
        // that built the number.
        EXPECT_EQ(splitDayNumber(c.dayNumber), c.date);
    }
}

struct Carry {
    CalendarTime given;
    CalendarTime same;
};

// Fields beyond their range carry into the next larger field in either direction. Month -13 of
// 2024 steps back past month 0 (December 2023) and month -12 (December 2022) to November 2022. Day
// 400 of January 2024 passes the 366 days of 2024 to 2025-01-01 and then 33 more days to February
// 3.
TEST(DayTime, OutOfRangeFieldsCarryOver) {
    const Carry cases[] = {
        {{2024, 1, 32}, {2024, 2, 1}},
        {{2023, 12, 31, 24}, {2024, 1, 1}},
        {{2023, 13, 1}, {2024, 1, 1}},
        {{2023, 25, 1}, {2025, 1, 1}},
        {{2024, 0, 1}, {2023, 12, 1}},
        {{2024, -13, 1}, {2022, 11, 1}},
        {{2024, 3, 0}, {2024, 2, 29}},
        {{2023, 3, 0}, {2023, 2, 28}},
        {{2100, 2, 29}, {2100, 3, 1}},
        {{2024, 1, 1, 0, 0, -1}, {2023, 12, 31, 23, 59, 59}},
        {{2024, 1, 1, 0, -1}, {2023, 12, 31, 23, 59}},
        {{2024, 1, 1, -25}, {2023, 12, 30, 23}},
        {{2024, 1, 1, 0, 0, 86400}, {2024, 1, 2}},
        {{2024, 1, 1, 0, 90, 90}, {2024, 1, 1, 1, 31, 30}},
        {{2024, 1, 400}, {2025, 2, 3}},
    };
    for (const Carry& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.given));
        EXPECT_EQ(makeDayNumber(c.given), makeDayNumber(c.same));
        EXPECT_EQ(splitDayNumber(makeDayNumber(c.given)), c.same);
    }
}

// The four-field form, with every field at INT_MAX and then at INT_MIN, must still give a number
// of the expected sign rather than wrapping.
TEST(DayTime, ExtremeFieldsDoNotOverflow) {
    const double huge = makeDayNumber(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                      std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    EXPECT_GT(huge, 0);
    const double tiny = makeDayNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    EXPECT_LT(tiny, 0);
}

// Day 73416 is 365 days after 2100-01-01 (73051), so the loop covers every day up to 2101-01-01.
// Besides the round trip, it checks that each split day lies within its month and that day numbers
// rise strictly over all days and times. previous starts at -1 so that the first value, 0, passes.
TEST(DayTime, EveryDayFrom1899To2101RoundTrips) {
    const int times[][3] = {{0, 0, 0}, {0, 0, 1}, {9, 5, 3}, {12, 0, 0}, {23, 59, 59}};
    double previous = -1;
    for (double day = 0; day <= 73416; ++day) {
        const CalendarTime date = splitDayNumber(day);
        ASSERT_EQ(makeDayNumber(date), day);
        ASSERT_GE(date.day, 1);
        ASSERT_LE(date.day, daysInMonth(date.year, date.month));
        for (const auto& hms : times) {
            CalendarTime t = date;
            t.hour = hms[0];
            t.minute = hms[1];
            t.second = hms[2];
            const double dayNumber = makeDayNumber(t);
            ASSERT_GT(dayNumber, previous);
            ASSERT_EQ(splitDayNumber(dayNumber), t);
            previous = dayNumber;
        }
    }
}

TEST(DayTime, EverySecondOfALeapDayRoundTrips) {
    for (int s = 0; s < 86400; ++s) {
        // Hour, minute and second come from the running second s; for example, s = 3723 gives
        // 1:02:03.
        const CalendarTime t{2024, 2, 29, s / 3600, s / 60 % 60, s % 60};
        ASSERT_EQ(splitDayNumber(makeDayNumber(t)), t);
        // Day numbers reached by adding seconds, as a recording's times are, split the same way.
        ASSERT_EQ(splitDayNumber(45351 + s * kOneSecond), t);
    }
}

struct Rounding {
    const char* what;
    double dayNumber;
    CalendarTime expected;
};

// Splitting rounds to the nearest whole second, and a rounded 86400 seconds becomes the next day.
// For example, 0.99999999 of a day is 86399.999136 s, which rounds to 86400 and so gives
// 1899-12-31 00:00:00. NaN gives the origin rather than undefined fields.
TEST(DayTime, SplitRoundsToTheNearestSecond) {
    const double noon = 39945.5;
    const Rounding cases[] = {
        {"0.99999999 of a day carries into the next day", 0.99999999, {1899, 12, 31}},
        {"0.4 s after noon", noon + 0.4 * kOneSecond, {2009, 5, 12, 12}},
        {"0.6 s after noon", noon + 0.6 * kOneSecond, {2009, 5, 12, 12, 0, 1}},
        {"0.4 s before noon", noon - 0.4 * kOneSecond, {2009, 5, 12, 12}},
        {"0.6 s before noon", noon - 0.6 * kOneSecond, {2009, 5, 12, 11, 59, 59}},
        {"0.3 s before midnight", 39946 - 0.3 * kOneSecond, {2009, 5, 13}},
        {"0.7 s before midnight", 39946 - 0.7 * kOneSecond, {2009, 5, 12, 23, 59, 59}},
        {"before the origin", -0.25 + 0.3 * kOneSecond, {1899, 12, 29, 18}},
        {"not a number gives the origin", std::nan(""), {1899, 12, 30}},
    };
    for (const Rounding& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(splitDayNumber(c.dayNumber), c.expected);
    }
}

// Infinite day numbers still give finite fields. 1e300 gives the same year as infinity, so very
// large numbers stop at one fixed year instead of growing without bound.
TEST(DayTime, SplitOfInfiniteDayNumbersStaysInRange) {
    const CalendarTime late = splitDayNumber(std::numeric_limits<double>::infinity());
    const CalendarTime early = splitDayNumber(-std::numeric_limits<double>::infinity());
    EXPECT_GT(late.year, 9999);
    EXPECT_LT(early.year, 0);
    EXPECT_EQ(splitDayNumber(1e300).year, late.year);
}

// Months outside 1 to 12 give 0 days. The century rule makes 1900 and 2100 common years and 2000 a
// leap year.
TEST(DayTime, daysInMonth) {
    const struct {
        int year, month, days;
    } cases[] = {{2023, 2, 28}, {2024, 2, 29}, {2000, 2, 29},  {1900, 2, 28}, {2100, 2, 28},
                 {2024, 1, 31}, {2024, 4, 30}, {2024, 12, 31}, {2024, 0, 0},  {2024, 13, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(daysInMonth(c.year, c.month), c.days) << c.year << '-' << c.month;
}

// The value must lie between two wall-clock readings taken around it, and when multiplied by 86400
// it must be within 1e-4 of a whole number of seconds.
TEST(DayTime, NowIsTheLocalTimeInWholeSeconds) {
    const QDateTime before = QDateTime::currentDateTime();
    const double now = nowDayNumber();
    const QDateTime after = QDateTime::currentDateTime();
    const auto dayNumberOf = [](const QDateTime& d) {
        return makeDayNumber(d.date().year(), d.date().month(), d.date().day(), d.time().hour(),
                             d.time().minute(), d.time().second());
    };
    EXPECT_GE(now, dayNumberOf(before));
    EXPECT_LE(now, dayNumberOf(after));
    const double seconds = now * 86400;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
}

struct GoodDate {
    const char* text;
    CalendarTime expected;
};

// Accepted forms have a four-digit year, a month and day of one or two digits, and an optional
// time of hours and minutes with optional seconds. The time follows one or more blanks, or T in
// the dash form, and blanks, tabs and a line end may surround the text.
const GoodDate kGoodDates[] = {
    {"2009/05/12 9:05:03", {2009, 5, 12, 9, 5, 3}},
    {"2009/05/12", {2009, 5, 12}},
    {"2009/5/2", {2009, 5, 2}},
    {"2009/05/12 09:05:03", {2009, 5, 12, 9, 5, 3}},
    {"2009/05/12 23:59:59", {2009, 5, 12, 23, 59, 59}},
    {"2009/05/12 0:00:00", {2009, 5, 12}},
    {"2009/05/12 9:05", {2009, 5, 12, 9, 5}},
    {"2009/05/12 9:5:3", {2009, 5, 12, 9, 5, 3}},
    {"  2009/05/12 9:05:03  ", {2009, 5, 12, 9, 5, 3}},
    {"\t2009/05/12\t9:05:03\r\n", {2009, 5, 12, 9, 5, 3}},
    {"2009/05/12   9:05:03", {2009, 5, 12, 9, 5, 3}},
    {"2024/02/29", {2024, 2, 29}},
    // As other programs write dates (ISO 8601).
    {"2024-01-01 08:00:00", {2024, 1, 1, 8}},
    {"2024-01-01T08:00:00", {2024, 1, 1, 8}},
    {"2024-02-29", {2024, 2, 29}},
    {"2024-1-2T8:05", {2024, 1, 2, 8, 5}},
    {"2000/02/29", {2000, 2, 29}},
    {"1899/12/30", {1899, 12, 30}},
    {"1900/03/01", {1900, 3, 1}},
    {"2100/12/31 23:59:59", {2100, 12, 31, 23, 59, 59}},
};

// Rejected texts include days the calendar lacks, hour 24, minute or second 60, a time without
// minutes or with a trailing colon, and years not of four digits. Also rejected are three-digit
// months, mixed separators, T after a slash date or beside a blank, a leading sign, and anything
// after the time.
const char* const kBadDates[] = {
    "",
    "   ",
    "2023/02/29", // no such day
    "2100/02/29", // 2100 is not a leap year
    "2023/04/31",
    "2023/13/01",
    "2023/00/01",
    "2023/01/00",
    "2023/01/01 24:00:00",
    "2023/01/01 25:00:00",
    "2023/01/01 12:60:00",
    "2023/01/01 12:00:60",
    "2023/1/1x",
    "2023/1/1 12:00:00x",
    "2023/1/1 12:00:00 x",
    "2023/1/1 12",
    "2023/1/1 12:",
    "2023/1/1 12:00:",
    "2023/1/1 1:2:3:4",
    "2023/1/112:00",
    "2023/001/1",
    "2023/1/1 123:00",
    "23/1/1",
    "20230/1/1",
    "2023-01/01",
    "2023/01-01",
    "2023-01-01T",
    "2023-01-01T 12:00:00",
    "2023-01-01 T12:00:00",
    "2023-01-01T12",
    "2023/01",
    "2023/01/",
    "/01/01",
    "+2023/01/01",
    "2023/01/01T12:00:00",
    "2023/ 1/01",
};

// Both overloads, bytes and decoded text, must accept each form and give identical day numbers.
TEST(ParseGeneralDate, ReadsTheGeneralDateForm) {
    for (const GoodDate& c : kGoodDates) {
        SCOPED_TRACE(c.text);
        const std::optional<double> bytes = parseGeneralDate(std::string_view(c.text));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, makeDayNumber(c.expected));
        const std::optional<double> decoded = parseGeneralDate(QStringView(QString::fromUtf8(c.text)));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, *bytes);
    }
}

TEST(ParseGeneralDate, RejectsImpossibleDatesAndGarbage) {
    for (const char* text : kBadDates) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseGeneralDate(std::string_view(text)).has_value());
        EXPECT_FALSE(parseGeneralDate(QStringView(QString::fromUtf8(text))).has_value());
    }
}

// Decoded text must be ASCII, so full-width digits and an ideographic space are rejected. A long
// run of blanks between date and time is rejected, while longer blanks around the date alone are
// accepted, as the last two cases show.
TEST(ParseGeneralDate, DecodedTextOutsideAsciiOrTooLongIsRejected) {
    EXPECT_FALSE(parseGeneralDate(QStringView(u"２００９/05/12")).has_value());
    EXPECT_FALSE(parseGeneralDate(QStringView(u"2009/05/12 9:05:03　")).has_value()); // ideographic space
    EXPECT_FALSE(
        parseGeneralDate(QStringView(u"2009/05/12                                9:05:03")).has_value());
    EXPECT_TRUE(
        parseGeneralDate(QStringView(u"                                2009/05/12                  ")));
}

TEST(ParseGeneralDate, StopsAtTheEndOfTheView) {
    // The view ends before the buffer does: what follows must not be read.
    const std::string line = "2009/05/12 9:05:03,12.5";
    EXPECT_EQ(parseGeneralDate(std::string_view(line).substr(0, 18)), makeDayNumber(2009, 5, 12, 9, 5, 3));
    EXPECT_EQ(parseGeneralDate(std::string_view(line).substr(0, 10)), makeDayNumber(2009, 5, 12));
    // An exactly sized heap buffer without terminator (AddressSanitizer sees any overrun).
    const std::string_view date = "2009/05/12 9:05";
    const auto buffer = std::make_unique<char[]>(date.size());
    std::copy(date.begin(), date.end(), buffer.get());
    // Every prefix length is parsed, the empty one included. The results are discarded because the
    // only check is that no read goes past the view.
    for (std::size_t length = 0; length <= date.size(); ++length)
        (void)parseGeneralDate(std::string_view(buffer.get(), length));
    EXPECT_EQ(parseGeneralDate(std::string_view(buffer.get(), date.size())),
              makeDayNumber(2009, 5, 12, 9, 5));
}

} // namespace
} // namespace talix
