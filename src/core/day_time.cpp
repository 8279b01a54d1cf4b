#include "core/day_time.h"

#include <QDateTime>

#include <cmath>
#include <cstdint>

namespace talix {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Day count of 1899-12-30 relative to 1970-01-01 (the epoch of the civil-day routines).
constexpr std::int64_t kOriginFromEpoch = -25569;
// Day numbers beyond this are clamped before splitting, so every field fits an int
// (about eight million years either way).
constexpr double kDayNumberLimit = 3.0e9;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days from 1970-01-01 of a proleptic Gregorian date; month 1..12, day 1..31.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t shiftedMonth = month > 2 ? month - 3 : month + 9; // March = 0
    const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Cursor over the bytes of a date text.
struct DateScanner {
    const char* pos;
    const char* end;

    bool atEnd() const { return pos == end; }
    bool isDigitHere() const { return pos != end && *pos >= '0' && *pos <= '9'; }
    void skipBlanks() {
        while (pos != end && isBlank(*pos))
            ++pos;
    }
    bool take(char c) {
        if (pos == end || *pos != c) return false;
        ++pos;
        return true;
    }
    // Reads minDigits..maxDigits decimal digits.
    bool readNumber(int minDigits, int maxDigits, int& value) {
        int count = 0;
        value = 0;
        while (count < maxDigits && isDigitHere()) {
            value = value * 10 + (*pos - '0');
            ++pos;
            ++count;
        }
        return count >= minDigits && !isDigitHere();
    }
};

} // namespace

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return (month == 2 && isLeapYear(year)) ? 29 : kDays[month - 1];
}

namespace {

// Seconds from the origin to midnight of a date; out-of-range months and days carry over.
std::int64_t dayStartSeconds(int year, int month, int day) {
    // Carry the month into the year first, then let days run freely: the day count
    // of the first of the month plus (day - 1) handles any day value.
    const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
    const std::int64_t fullYear = year + floorDiv(monthIndex, 12);
    const int normalMonth = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
    const std::int64_t days = daysFromCivil(fullYear, normalMonth, 1) - kOriginFromEpoch + (day - 1LL);
    return days * kSecondsPerDay;
}

double dayNumberOfSeconds(std::int64_t seconds) {
    // One division of an exact whole number: the nearest double to the true day number.
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

// The fields of a general date text; false when it is not one (see parseGeneralDate).
bool readGeneralDate(std::string_view text, CalendarTime& t) {
    DateScanner in{text.data(), text.data() + text.size()};
    t = CalendarTime{};
    in.skipBlanks();
    if (!in.readNumber(4, 4, t.year)) return false;
    // "/" as the application writes dates, or "-" as other programs do (ISO 8601).
    const char separator = in.take('/') ? '/' : in.take('-') ? '-' : '\0';
    if (separator == '\0' || !in.readNumber(1, 2, t.month) || !in.take(separator) ||
        !in.readNumber(1, 2, t.day))
        return false;
    const char* afterDate = in.pos;
    const bool isoTime = separator == '-' && in.take('T');
    if (!isoTime) in.skipBlanks();
    if (!in.atEnd() || isoTime) {
        if (in.pos == afterDate) return false; // the time must be set off by a blank
        if (!in.readNumber(1, 2, t.hour) || !in.take(':') || !in.readNumber(1, 2, t.minute)) return false;
        if (in.take(':') && !in.readNumber(1, 2, t.second)) return false;
        in.skipBlanks();
        if (!in.atEnd()) return false;
    }
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month) &&
           t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

std::int64_t secondOfDay(const CalendarTime& t) {
    return t.hour * 3600LL + t.minute * 60LL + static_cast<std::int64_t>(t.second);
}

} // namespace

double makeDayNumber(int year, int month, int day, int hour, int minute, int second) {
    return dayNumberOfSeconds(dayStartSeconds(year, month, day) + hour * 3600LL + minute * 60LL +
                              static_cast<std::int64_t>(second));
}

double makeDayNumber(const CalendarTime& t) {
    return makeDayNumber(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

CalendarTime splitDayNumber(double dayNumber) {
    if (std::isnan(dayNumber)) return {};
    if (dayNumber > kDayNumberLimit) dayNumber = kDayNumberLimit;
    if (dayNumber < -kDayNumberLimit) dayNumber = -kDayNumberLimit;
    const auto seconds =
        static_cast<std::int64_t>(std::round(dayNumber * static_cast<double>(kSecondsPerDay)));
    const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    const CivilDate date = civilFromDays(days + kOriginFromEpoch);
    CalendarTime t;
    t.year = static_cast<int>(date.year);
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return t;
}

double nowDayNumber() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return makeDayNumber(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

std::optional<double> parseGeneralDate(std::string_view text) {
    CalendarTime t;
    if (!readGeneralDate(text, t)) return std::nullopt;
    return makeDayNumber(t);
}

std::optional<double> GeneralDateReader::read(std::string_view text) {
    CalendarTime t;
    if (!readGeneralDate(text, t)) return std::nullopt;
    if (t.day != m_day || t.month != m_month || t.year != m_year) {
        m_dayStartSeconds = dayStartSeconds(t.year, t.month, t.day);
        m_year = t.year;
        m_month = t.month;
        m_day = t.day;
    }
    return dayNumberOfSeconds(m_dayStartSeconds + secondOfDay(t));
}

std::optional<double> parseGeneralDate(QStringView text) {
    // Trim first so that only the date itself has to fit the byte buffer.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() < 128 && isBlank(static_cast<char>(text[first].unicode())))
        ++first;
    while (last > first && text[last - 1].unicode() < 128 &&
           isBlank(static_cast<char>(text[last - 1].unicode())))
        --last;
    char bytes[32];
    if (last - first > static_cast<qsizetype>(sizeof bytes)) return std::nullopt;
    for (qsizetype i = first; i < last; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 128) return std::nullopt;
        bytes[i - first] = static_cast<char>(c);
    }
    return parseGeneralDate(std::string_view(bytes, static_cast<std::size_t>(last - first)));
}

} // namespace talix
