/*
 * Converts day numbers and seconds, counted from 1899-12-30 00:00, to the archive's text forms and
 * back.
 */
#include "archive/archive_texts.h"

#include "archive/archive.h"
#include "archive/archived_points.h"
#include "core/day_time.h"

#include <cmath>

namespace talix {

QDate dateOfDayNumber(std::int64_t day) {
    return QDate(1899, 12, 30).addDays(day);
}

std::int64_t dayNumberOfDate(QDate date) {
    return QDate(1899, 12, 30).daysTo(date);
}

QString dayText(std::int64_t dayNumber) {
    return dateOfDayNumber(dayNumber).toString(QStringLiteral("yyyy-MM-dd"));
}

// Example: second 90061 is day 1 with 3661 left, giving "1899-12-31 01:01:01"; floor division puts
// second -1 at "1899-12-29 23:59:59".
QString secondText(std::int64_t second) {
    const std::int64_t day = dayOfSecond(second);
    const std::int64_t rest = second - day * kSecondsPerDay;
    return QStringLiteral("%1 %2:%3:%4")
        .arg(dayText(day))
        .arg(rest / 3600, 2, 10, QLatin1Char('0'))
        .arg(rest / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

std::optional<std::int64_t> secondOfText(const QString& text) {
    const auto day = parseGeneralDate(QStringView(text));
    if (!day) return std::nullopt;
    // The parsed day value, with its fraction, is rounded to the nearest whole second.
    return std::llround(*day * kSecondsPerDay);
}

} // namespace talix
