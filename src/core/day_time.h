#pragma once
// Date-times as day numbers: days since 30 December 1899 00:00, the time of day
// as the fraction (one minute = 1/1440, one second = 1/86400). The scale is
// linear on both sides of the origin: -0.25 is 29 December 1899 18:00.
#include <QStringView>

#include <optional>
#include <string_view>

namespace talix {

inline constexpr double kOneSecond = 1.0 / 86400.0;
inline constexpr double kOneMinute = 1.0 / 1440.0;

struct CalendarTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// Day number of a calendar date and time. Out-of-range fields carry over:
// day 32 of January is 1 February, hour 24 is the next day, month 13 is January
// of the next year, negative values borrow.
double makeDayNumber(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
double makeDayNumber(const CalendarTime& t);

// Calendar fields of a day number, rounded to the nearest second.
CalendarTime splitDayNumber(double dayNumber);

// The local time of the PC now, as a day number (whole seconds).
double nowDayNumber();

// Reads "yyyy/m/d", "yyyy/m/d h:n:s" or "yyyy/m/d h:n" (the general date form of
// data lines: a four-digit year, one or two digits for the other fields, blanks
// between date and time), and the same with "-" between the date's fields as
// other programs write it (ISO 8601: "2024-01-01 08:00:00", "2024-01-01T08:00:00");
// surrounding blanks are allowed. Empty result for anything else,
// including dates that do not exist. No locale, no allocation.
std::optional<double> parseGeneralDate(std::string_view text);
// The same for text already decoded; characters outside ASCII make it fail.
std::optional<double> parseGeneralDate(QStringView text);

// Reads general dates one after another as parseGeneralDate does, with the same
// results; the calendar arithmetic of a date is done once for a run of times on
// the same day (the lines of a data file).
class GeneralDateReader {
public:
    std::optional<double> read(std::string_view text);

private:
    int m_year = 0;
    int m_month = 0; // 0: nothing read yet
    int m_day = 0;
    long long m_dayStartSeconds = 0;
};

// Number of days of a month (1..12) of a year of the Gregorian calendar; 0 for
// a month outside 1..12.
int daysInMonth(int year, int month);

} // namespace talix
