#include "device/command_line_builder.h"

#include "core/day_time.h"
#include "core/numbers.h"
#include "model/hard_status.h"
#include "model/sensirion_conversion.h"

#include <cstdint>

namespace talix {

QString BuildCommandLine(const QString& code, const QString& parameter) {
    return code + QLatin1Char(' ') + parameter + QLatin1Char('\r');
}

QString HexDigits(long long value, int width) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    QString digits = QString::number(bits, 16).toUpper();
    if (digits.size() > width) return digits.right(width);
    return digits.rightJustified(width, QLatin1Char('0'));
}

QString ClockParameter(double dayNumber) {
    const CalendarTime t = SplitDayNumber(dayNumber);
    return H2(t.year % 100) + H2(t.month) + H2(t.day) + H2(t.hour) + H2(t.minute) + H2(t.second);
}

QString IntervalParameter(const Class_HardStatus& request) {
    const QString unit =
        request.HARDSTAT_REC_INTERVAL_UNIT == 1 ? QStringLiteral("01") : QStringLiteral("00");
    return unit + H2(RoundHalfEven(request.HARDSTAT_REC_INTERVAL_VAL.value_or(0)));
}

QString ReservationParameter(const Class_HardStatus& request) {
    const CalendarTime t = SplitDayNumber(request.HARDSTAT_RESERVE_REC_START_DATE.value_or(0));
    return H2(t.day) + H2(t.hour) + H2(t.minute);
}

QString AlarmParameter(double celsius, int alarmStatus) {
    int count = RoundHalfEven(SensirionCountFromTemperature(celsius));
    if (alarmStatus == 2) count |= 0x8000;
    return H4(count);
}

QString AlarmUpperParameter(const Class_HardStatus& request) {
    return AlarmParameter(request.HARDSTAT_ALARM_UPPER_BOUND_VAL_C.value_or(0),
                          request.HARDSTAT_ALARM_UPPER_BOUND_STATUS.value_or(3));
}

QString AlarmLowerParameter(const Class_HardStatus& request) {
    return AlarmParameter(request.HARDSTAT_ALARM_LOWER_BOUND_VAL_C.value_or(0),
                          request.HARDSTAT_ALARM_LOWER_BOUND_STATUS.value_or(3));
}

QString RecModeParameter(const Class_HardStatus& request) {
    return request.HARDSTAT_REC_MODE_NOW_SETTING == 14 ? QStringLiteral("01") : QStringLiteral("00");
}

QString RecoNameParameter(const QString& name) {
    const QString four = name.leftJustified(4, QLatin1Char(' '), true);
    QString out;
    for (const QChar c : four)
        out += H2(c.unicode());
    return out;
}

QString TalixModeParameter(const Class_HardStatus& request) {
    return request.TalixMode_Now == 1 ? QStringLiteral("01") : QStringLiteral("00");
}

QString BlockParameter(int first, int last) {
    return H4(first) + H4(last);
}

} // namespace talix
