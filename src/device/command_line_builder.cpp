/*
 * Builds command lines as code, space, parameter and carriage return, with parameters made of
 * uppercase hexadecimal digits derived from the requested logger status. A missing requested value
 * is built from 0, Off or the non-loop and non-minutes choice instead of failing.
 */
#include "device/command_line_builder.h"

#include "core/day_time.h"
#include "core/numbers.h"
#include "model/logger_status.h"
#include "model/recording_request.h"
#include "model/sensirion_conversion.h"

#include <cstdint>

namespace talix {

QString buildCommandLine(const QString& code, const QString& parameter) {
    return code + QLatin1Char(' ') + parameter + QLatin1Char('\r');
}

QString hexDigits(long long value, int width) {
    // The value is cut to 32 bits in two's complement. Digits beyond the width keep the rightmost
    // ones, and shorter results are zero-padded. Example: -1 at width 4 gives "FFFFFFFF", then
    // "FFFF"; 10 at width 2 gives "0A".
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    QString digits = QString::number(bits, 16).toUpper();
    if (digits.size() > width) return digits.right(width);
    return digits.rightJustified(width, QLatin1Char('0'));
}

QString clockParameter(double dayNumber) {
    const CalendarTime t = splitDayNumber(dayNumber);
    // Only the last two digits of the year are sent.
    return h2(t.year % 100) + h2(t.month) + h2(t.day) + h2(t.hour) + h2(t.minute) + h2(t.second);
}

QString intervalParameter(const LoggerStatus& request) {
    const QString unit =
        request.recordIntervalUnit == IntervalUnit::Minutes ? QStringLiteral("01") : QStringLiteral("00");
    return unit + h2(roundHalfEven(request.recordInterval.value_or(0)));
}

QString reservationParameter(const LoggerStatus& request) {
    // Only the day, hour and minute of the reserved start are sent, so the month and year come
    // from elsewhere.
    const CalendarTime t = splitDayNumber(request.reservedStart.value_or(0));
    return h2(t.day) + h2(t.hour) + h2(t.minute);
}

QString alarmParameter(double celsius, AlarmState state) {
    int count = roundHalfEven(sensirionCountFromTemperature(celsius));
    // The On state sets bit 15 of the count. Example: a count of 0x0123 with the alarm on becomes
    // 0x8123.
    if (state == AlarmState::On) count |= 0x8000;
    return h4(count);
}

QString alarmUpperParameter(const LoggerStatus& request) {
    return alarmParameter(request.alarmUpperCelsius.value_or(0),
                          request.alarmUpperState.value_or(AlarmState::Off));
}

QString alarmLowerParameter(const LoggerStatus& request) {
    return alarmParameter(request.alarmLowerCelsius.value_or(0),
                          request.alarmLowerState.value_or(AlarmState::Off));
}

QString recordModeParameter(const LoggerStatus& request) {
    return request.recordModeSetting == RecordMode::Loop ? QStringLiteral("01") : QStringLiteral("00");
}

QString recoNameParameter(const QString& name) {
    QString out;
    // The name's bytes are converted one at a time, in order.
    for (const unsigned char byte : recognitionNameBytes(name))
        out += h2(byte);
    return out;
}

QString talixModeParameter(const LoggerStatus& request) {
    return request.usageMode == UsageMode::WithPowerCase ? QStringLiteral("01") : QStringLiteral("00");
}

QString blockParameter(int first, int last) {
    return h4(first) + h4(last);
}

} // namespace talix
