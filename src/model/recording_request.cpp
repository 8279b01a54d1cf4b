/*
 * Implements the recording request rules on day numbers, splitting them into calendar fields and
 * building them back with makeDayNumber. The reservation arithmetic hands makeDayNumber
 * out-of-range fields, such as minute 60 or minute -1, and takes the result as the carried date
 * and time. Recognition names go through one character mapping, singleByteOf, both for checking
 * and for the bytes sent. A name that passes the check is therefore written with no characters
 * replaced by spaces. The request helpers change a LoggerStatus in place.
 */
#include "model/recording_request.h"

#include "core/cp932_codec.h"
#include "core/day_time.h"
#include "core/numbers.h"
#include "model/logger_model.h"
#include "model/logger_status.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

constexpr std::array<int, 20> kMinuteChoices{1,  2,  3,  4,  5,  6,  7,  8,   9,   10,
                                             15, 20, 30, 40, 50, 60, 90, 120, 180, 240};
constexpr int kLastSecondChoice = 59;
constexpr char16_t kForbiddenNameCharacters[] = u"\\/:*?\"<>|";

// Half-width katakana and their punctuation: one byte each in code page 932.
constexpr char16_t kHalfWidthFirst = 0xFF61;
constexpr char16_t kHalfWidthLast = 0xFF9F;
// The 63 code points U+FF61 to U+FF9F map in order to bytes 0xA1 to 0xDF.
constexpr unsigned char kHalfWidthFirstByte = 0xA1;

std::optional<unsigned char> singleByteOf(QChar c) {
    const char16_t u = c.unicode();
    // Printable ASCII, space included, is its own byte.
    if (u >= 0x20 && u <= 0x7E) return static_cast<unsigned char>(u);
    if (u >= kHalfWidthFirst && u <= kHalfWidthLast)
        return static_cast<unsigned char>(kHalfWidthFirstByte + (u - kHalfWidthFirst));
    return std::nullopt;
}

} // namespace

double wholeMinute(double dayNumber) {
    CalendarTime t = splitDayNumber(dayNumber);
    t.second = 0;
    return makeDayNumber(t);
}

bool ReservationWindow::contains(double start) const {
    // Compared to the second: day numbers of the same minute may differ in their last bits.
    const double tolerance = kOneSecond / 2;
    return start >= earliest - tolerance && start <= latest + tolerance;
}

// For example, reserved day 31 at 08:00 read on 10 April at 12:00 passes over April, which has 30
// days, and gives 31 May at 08:00.
double reservedStartAfter(double reserved, double now) {
    const CalendarTime r = splitDayNumber(reserved);
    const CalendarTime n = splitDayNumber(wholeMinute(now));
    const double from = makeDayNumber(n.year, n.month, n.day, n.hour, n.minute);
    int year = n.year;
    int month = n.month;
    // Within twelve months a month with the day comes (the 31st recurs within three).
    for (int passed = 0; passed < 12; ++passed) {
        if (r.day <= daysInMonth(year, month)) {
            const double start = makeDayNumber(year, month, r.day, r.hour, r.minute);
            // The half-second tolerance lets a start at the current whole minute itself count as
            // at or after now.
            if (start >= from - kOneSecond / 2) return start;
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return reserved;
}

// For now 10:07:40 on 15 March: earliest 10:08, proposed 10:10, latest 15 April 10:06. An earliest
// of 10:50 proposes minute 60, which becomes 11:00.
ReservationWindow reservationWindow(double now) {
    const CalendarTime minute = splitDayNumber(wholeMinute(now));
    ReservationWindow w;
    w.earliest = makeDayNumber(minute.year, minute.month, minute.day, minute.hour, minute.minute + 1);
    const CalendarTime e = splitDayNumber(w.earliest);
    w.proposed = makeDayNumber(e.year, e.month, e.day, e.hour, (e.minute / 10 + 1) * 10);

    const int nextYear = minute.month == 12 ? minute.year + 1 : minute.year;
    const int nextMonth = minute.month == 12 ? 1 : minute.month + 1;
    // On 31 January the next month has no 31st, so the latest start is minute -1 of 1 March, that
    // is 23:59 on the last day of February.
    if (minute.day <= daysInMonth(nextYear, nextMonth)) {
        w.latest = makeDayNumber(nextYear, nextMonth, minute.day, minute.hour, minute.minute - 1);
    } else {
        // Next month has no such day: up to the end of next month.
        w.latest = makeDayNumber(nextYear, nextMonth + 1, 1, 0, -1);
    }
    return w;
}

double estimatedRecordingEnd(const LoggerStatus& request, double now, std::optional<double> reservedStart) {
    // A request without an interval gives 0, and so an end equal to the start.
    const double value = request.recordInterval.value_or(0);
    const double interval =
        request.recordIntervalUnit == IntervalUnit::Minutes ? value * kOneMinute : value * kOneSecond;
    const int points = request.model.maximumRecordCount();
    // A reservation takes its first record at the start, so 30000 points at 1 s end 29999 s later;
    // counting from now adds one more interval.
    if (reservedStart) return *reservedStart + (points - 1) * interval;
    return now + points * interval;
}

std::vector<int> intervalChoices(IntervalUnit unit, const LoggerModel& model) {
    if (unit == IntervalUnit::Minutes) return {kMinuteChoices.begin(), kMinuteChoices.end()};
    std::vector<int> seconds;
    // A missing minimum counts as 1 and a fractional one rounds up; a minimum of 5 gives the 55
    // values 5 to 59.
    const int first = std::max(1, static_cast<int>(std::ceil(model.minimumIntervalSeconds().value_or(1))));
    for (int s = first; s <= kLastSecondChoice; ++s)
        seconds.push_back(s);
    return seconds;
}

bool isIntervalChoice(IntervalUnit unit, int value, const LoggerModel& model) {
    const std::vector<int> choices = intervalChoices(unit, model);
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

std::optional<IntervalText> parseIntervalText(QStringView text) {
    // Trimmed and lowercased first, so "10 SEC" reads as 10 seconds.
    const QString t = text.trimmed().toString().toLower();
    qsizetype digits = 0;
    while (digits < t.size() && t[digits].isDigit() && t[digits].unicode() < 0x80)
        ++digits;
    // One to three digits only: "1000s" and "s" give none. The value is not checked against the
    // interval choices.
    if (digits == 0 || digits > 3) return std::nullopt;
    const QString unit = t.mid(digits).trimmed();
    IntervalText result;
    result.value = t.left(digits).toInt();
    if (unit == u"s" || unit == u"sec") {
        result.unit = IntervalUnit::Seconds;
    } else if (unit == u"m" || unit == u"min") {
        result.unit = IntervalUnit::Minutes;
    } else {
        return std::nullopt;
    }
    return result;
}

QString forbiddenNameCharacterList() {
    QString list;
    for (const char16_t c : std::u16string_view(kForbiddenNameCharacters)) {
        if (!list.isEmpty()) list += QLatin1Char(' ');
        list += QChar(c);
    }
    return list;
}

NameCheck checkRecognitionName(QStringView name) {
    // The whole name is scanned for forbidden characters before any single-byte test. A forbidden
    // character is therefore reported even when an earlier character has no single byte. Length is
    // not checked here, and an empty name passes.
    for (const QChar c : name) {
        if (std::u16string_view(kForbiddenNameCharacters).find(c.unicode()) != std::u16string_view::npos)
            return {NameFault::Forbidden, c};
    }
    for (const QChar c : name) {
        if (!singleByteOf(c)) return {NameFault::NotSingleByte, c};
    }
    return {};
}

std::array<unsigned char, 4> recognitionNameBytes(QStringView name) {
    std::array<unsigned char, 4> bytes{' ', ' ', ' ', ' '};
    // "AB" becomes A, B and two spaces; "ABCDE" is cut to ABCD.
    for (qsizetype i = 0; i < name.size() && i < kRecognitionNameLength; ++i)
        bytes[static_cast<std::size_t>(i)] = singleByteOf(name[i]).value_or(' ');
    return bytes;
}

std::optional<QString> recognitionNameOfBytes(const std::array<unsigned char, 4>& bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return decodeCp932(raw);
}

void roundAlarmsForSending(LoggerStatus& request, int tempMode) {
    // In Fahrenheit mode the °F views are rounded and written back through their setters;
    // otherwise the Celsius fields are rounded directly. For example, 25.5 gives 26 and -2.5 gives
    // -3, and an absent alarm stays absent.
    if (tempMode == 1) {
        if (const auto f = request.alarmUpperFahrenheit())
            request.setAlarmUpperFahrenheit(roundHalfAway(*f, 0));
        if (const auto f = request.alarmLowerFahrenheit())
            request.setAlarmLowerFahrenheit(roundHalfAway(*f, 0));
        return;
    }
    if (request.alarmUpperCelsius) request.alarmUpperCelsius = roundHalfAway(*request.alarmUpperCelsius, 0);
    if (request.alarmLowerCelsius) request.alarmLowerCelsius = roundHalfAway(*request.alarmLowerCelsius, 0);
}

void setReservation(LoggerStatus& request, double start) {
    request.reservedStart = start;
    // The interval is copied as it stands at this call, so the request's interval must be set
    // before the call for the reservation to carry it.
    request.reservedInterval = request.recordInterval;
    request.reservedIntervalUnit = request.recordIntervalUnit;
}

} // namespace talix
