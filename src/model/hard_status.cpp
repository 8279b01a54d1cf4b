/*
 * Derives display texts, record times and alarm checks for a logger status record from its
 * optional fields and its model. Recorded points are 1-based slots of a ring memory
 * REC_MAX_POINT() long. The loop count tells whether the memory has wrapped and the memory pointer
 * where the last write fell. RecHeadPointer, GetRecDateTime and GetAllData combine these to give
 * each kept point its time. Alarm limits are stored in Celsius and converted when read or written
 * in Fahrenheit. Empty fields become placeholder texts or zero.
 */
#include "model/hard_status.h"

#include "core/app_settings.h"
#include "core/format.h"
#include "core/lang_japanese.h"
#include "core/status_text.h"
#include "core/numbers.h"
#include "data/all_data.h"
#include "model/sensor_data.h"

#include <cmath>

namespace talix {
namespace {

// Interval factors of the record memory, as the logger's firmware uses them.
constexpr double kMinuteSerial = 0.000694444444444446;
constexpr double kSecondSerial = 1.15740740740741E-05;

// An empty optional gives an empty string, so a missing field drops out of a joined text.
QString Plain(const std::optional<double>& v) { return v ? GeneralNumberText(*v) : QString(); }
QString Plain(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
QString StatusOf(const std::optional<int>& code) { return code ? StatusText(*code) : QString(); }

// Interval value then the unit word ("10秒", "5分"); an empty unit adds nothing.
QString IntervalText(const std::optional<double>& value, const std::optional<int>& unit) {
    return Plain(value) + StatusOf(unit);
}

// "ＯＦＦ", or the limit in the unit of the temperature setting. An empty limit
// becomes 0 in that unit (in °F mode the record then holds the Celsius of 0 °F).
QString AlarmText(std::optional<int> status, std::optional<double>& celsius) {
    // Status 3 gives the OFF text whatever the limit; any other status, including an empty one,
    // shows the limit.
    if (status == 3) return Lang().Lang_OFF();
    const bool fahrenheit = GetTempMode() == 1;
    // Writes through the reference: an empty limit is filled in the record itself, which is why
    // the two alarm text getters are not const.
    if (!celsius) celsius = fahrenheit ? FahrenheitToCelsius(0.0) : 0.0;
    if (fahrenheit) return FormatNumber(CelsiusToFahrenheit(*celsius), u"0") + Lang().LANG_0010();
    return FormatNumber(*celsius, u"0") + Lang().LANG_0015();
}

// The alarm limit as a whole number, halves away from zero.
double WholeLimit(const std::optional<double>& limit) { return RoundHalfAway(limit.value_or(0.0), 0); }

} // namespace

std::optional<double> Class_HardStatus::HARDSTAT_ALARM_UPPER_BOUND_VAL_F() const {
    // An empty Celsius limit stays empty rather than converting as 0.
    if (!HARDSTAT_ALARM_UPPER_BOUND_VAL_C) return std::nullopt;
    return CelsiusToFahrenheit(*HARDSTAT_ALARM_UPPER_BOUND_VAL_C);
}

std::optional<double> Class_HardStatus::HARDSTAT_ALARM_LOWER_BOUND_VAL_F() const {
    if (!HARDSTAT_ALARM_LOWER_BOUND_VAL_C) return std::nullopt;
    return CelsiusToFahrenheit(*HARDSTAT_ALARM_LOWER_BOUND_VAL_C);
}

void Class_HardStatus::setHARDSTAT_ALARM_UPPER_BOUND_VAL_F(double fahrenheit) {
    HARDSTAT_ALARM_UPPER_BOUND_VAL_C = FahrenheitToCelsius(fahrenheit);
}

void Class_HardStatus::setHARDSTAT_ALARM_LOWER_BOUND_VAL_F(double fahrenheit) {
    HARDSTAT_ALARM_LOWER_BOUND_VAL_C = FahrenheitToCelsius(fahrenheit);
}

QString Class_HardStatus::HARDSTAT_VERSION() const {
    // An empty version shows as v0.00; otherwise 'v' followed by the number in the pattern 0.00.
    if (!HARDSTAT_VERSION_VAL) return QStringLiteral("v0.00");
    return QLatin1Char('v') + FormatNumber(*HARDSTAT_VERSION_VAL, u"0.00");
}

void Class_HardStatus::setHARDSTAT_VERSION(const QString& text) {
    // Every 'v' anywhere is removed before parsing, so " v1.23 " stores 1.23. Text that does not
    // parse, or parses to a non-finite value, stores 0, never an empty value.
    QString rest = text.trimmed();
    rest.remove(QLatin1Char('v'));
    bool ok = false;
    const double value = rest.trimmed().toDouble(&ok);
    HARDSTAT_VERSION_VAL = ok && std::isfinite(value) ? value : 0.0;
}

std::optional<int> Class_HardStatus::HARDSTAT_REC_POINT() const {
    const int maxPoint = HARDSTAT_MODEL.REC_MAX_POINT();
    // A wrapped memory (loop count above 0) or a pointer past capacity counts as full. Otherwise
    // the count is the pointer itself, empty when the pointer is. Example: loops 0, pointer 120 →
    // 120.
    if (HARDSTAT_LOOP_COUNT.value_or(0) > 0 || HARDSTAT_REC_MEMORY_POINTER.value_or(0) > maxPoint) return maxPoint;
    return HARDSTAT_REC_MEMORY_POINTER;
}

double Class_HardStatus::IntervalSerial() const {
    const double value = HARDSTAT_REC_INTERVAL_VAL.value_or(0.0);
    // Unit 1 takes the minute factor; any other unit, an empty one included, the second factor. An
    // empty value gives 0.
    return HARDSTAT_REC_INTERVAL_UNIT == 1 ? value * kMinuteSerial : value * kSecondSerial;
}

int Class_HardStatus::RecHeadPointer() const {
    const int pointer = HARDSTAT_REC_MEMORY_POINTER.value_or(0);
    // Before the first wrap, or with the pointer at or past the end, the oldest point is slot 1;
    // after a wrap it is the slot just after the last write.
    if (HARDSTAT_LOOP_COUNT.value_or(0) < 1 || pointer >= HARDSTAT_MODEL.REC_MAX_POINT()) return 1;
    return pointer + 1;
}

double Class_HardStatus::GetRecDateTime(int position) const {
    const int loops = HARDSTAT_LOOP_COUNT.value_or(0);
    // Slots after the pointer were last written on the previous pass, so they count one loop
    // fewer. Example: max 100, loops 2, pointer 30: slot 31 → index 31 + 100 − 1 = 130; slot 30 →
    // 30 + 200 − 1 = 229.
    const int passes = position > HARDSTAT_REC_MEMORY_POINTER.value_or(0) ? loops - 1 : loops;
    const double index = position + static_cast<double>(HARDSTAT_MODEL.REC_MAX_POINT()) * passes - 1;
    return HARDSTAT_REC_START_DATE.value_or(0.0) + IntervalSerial() * index;
}

std::unique_ptr<Class_AllData> Class_HardStatus::GetAllData(const Class_SensorData& raw, int usageMode) const {
    // The model's decoder supplies the values; when it returns none, none is passed on.
    std::unique_ptr<Class_AllData> data = HARDSTAT_MODEL.GetAllData(raw, usageMode);
    if (!data) return data;
    const int points = HARDSTAT_REC_POINT().value_or(0);
    // Dates are added only with a point count above 0 and a start date; otherwise the data stays
    // as the decoder left it.
    if (points > 0 && HARDSTAT_REC_START_DATE) {
        const int maxPoint = HARDSTAT_MODEL.REC_MAX_POINT();
        data->RecDate.Reserve(points);
        data->DataType.Reserve(points);
        for (int i = 1; i <= points; ++i) {
            // Walks from the head slot and wraps past the end: head 31, max 100, i = 71 → 101 →
            // slot 1.
            int position = RecHeadPointer() - 1 + i;
            if (position > maxPoint) position -= maxPoint;
            data->RecDate.AddOneData(GetRecDateTime(position));
            // Only the first point is marked with type 1.
            data->DataType.AddOneData(i == 1 ? 1.0 : 0.0);
        }
    }
    return data;
}

void Class_HardStatus::AlarmCheck(Class_AllData& data) const {
    const bool fahrenheit = GetTempMode() == 1;
    const int upperChannel = HARDSTAT_MODEL.AlarmUpperDataNumber();
    // Runs only for a channel within the data's channels and with status 2. The limit is read in
    // the current temperature unit and rounded to a whole number, an empty one as 0.
    if (upperChannel > 0 && upperChannel <= data.DataValueCount() && HARDSTAT_ALARM_UPPER_BOUND_STATUS == 2) {
        const auto limit = fahrenheit ? HARDSTAT_ALARM_UPPER_BOUND_VAL_F() : HARDSTAT_ALARM_UPPER_BOUND_VAL_C;
        data.DataValue(upperChannel).BaseValueAlarmUpperCheck(WholeLimit(limit));
    }
    const int lowerChannel = HARDSTAT_MODEL.AlarmLowerDataNumber();
    if (lowerChannel > 0 && lowerChannel <= data.DataValueCount() && HARDSTAT_ALARM_LOWER_BOUND_STATUS == 2) {
        const auto limit = fahrenheit ? HARDSTAT_ALARM_LOWER_BOUND_VAL_F() : HARDSTAT_ALARM_LOWER_BOUND_VAL_C;
        data.DataValue(lowerChannel).BaseValueAlarmLowerCheck(WholeLimit(limit));
    }
}

Class_HardStatus Class_HardStatus::GetDeepCopy() const {
    Class_HardStatus copy = *this;
    // The copy is the same record with OpeTime emptied.
    copy.OpeTime.reset();
    return copy;
}

QString Class_HardStatus::INFOMATION_RECOGNITION_NAME() const { return HARDSTAT_RECOGNITION_NAME.value_or(QString()); }

QString Class_HardStatus::INFOMATION_REC_MODE_NOW_SETTING() const { return StatusOf(HARDSTAT_REC_MODE_NOW_SETTING); }

QString Class_HardStatus::INFOMATION_REC_INTERVAL() const {
    return IntervalText(HARDSTAT_REC_INTERVAL_VAL, HARDSTAT_REC_INTERVAL_UNIT);
}

QString Class_HardStatus::INFOMATION_RESERVATION_INTERVAL() const {
    return IntervalText(HARDSTAT_RESERVE_REC_INTERVAL_VAL, HARDSTAT_RESERVE_REC_INTERVAL_UNIT);
}

QString Class_HardStatus::INFOMATION_INTERVAL_OF_REC_DATA() const {
    return IntervalText(HARDSTAT_INTERVAL_OF_REC_DATA_VAL, HARDSTAT_INTERVAL_OF_REC_DATA_UNIT);
}

QString Class_HardStatus::INFOMATION_LOOP() const { return Plain(HARDSTAT_LOOP_COUNT) + Lang().LANG_0076(); }

QString Class_HardStatus::INFOMATION_REC_POINT() const { return Plain(HARDSTAT_REC_POINT()) + Lang().Lang_POINT(); }

QString Class_HardStatus::INFOMATION_STATE_OF_OPERATION() const {
    // Reservation state 8 takes precedence over the operation state.
    if (HARDSTAT_STATE_OF_RESERVATION == 8) return Lang().Lang_RESERVING();
    return StatusOf(HARDSTAT_STATE_OF_OPERATION);
}

QString Class_HardStatus::INFOMATION_VOLTAGE_OF_BATTERY() const {
    // Without a voltage only the unit letter is shown.
    if (!HARDSTAT_VOLTAGE_OF_BATTERY) return QStringLiteral("V");
    return FormatNumber(*HARDSTAT_VOLTAGE_OF_BATTERY, Lang().LANG_0012()) + QLatin1Char('V');
}

QString Class_HardStatus::INFOMATION_REC_START_DATE() const {
    if (!HARDSTAT_REC_START_DATE) return Lang().LANG_0085();
    return FormatDate(*HARDSTAT_REC_START_DATE, Lang().LANG_0025());
}

QString Class_HardStatus::INFOMATION_REC_DATA_HEAD_DATE() const {
    return FormatDate(GetRecDateTime(RecHeadPointer()), Lang().LANG_0025());
}

QString Class_HardStatus::INFOMATION_REC_DATA_END_DATE() const {
    // An empty memory pointer dates slot 0.
    return FormatDate(GetRecDateTime(HARDSTAT_REC_MEMORY_POINTER.value_or(0)), Lang().LANG_0025());
}

QString Class_HardStatus::INFOMATION_RESERVATION_START_DATE() const {
    if (!HARDSTAT_RESERVE_REC_START_DATE) return Lang().LANG_0109();
    return FormatDate(*HARDSTAT_RESERVE_REC_START_DATE, Lang().LANG_0017());
}

QString Class_HardStatus::INFOMATION_REC_MAX_POINT() const {
    return QLatin1Char('(') + FormatNumber(HARDSTAT_MODEL.REC_MAX_POINT(), u"0,000") + Lang().LANG_0127() +
           QLatin1Char(')');
}

QString Class_HardStatus::INFOMATION_ALARM_UPPER_BOUND() {
    return AlarmText(HARDSTAT_ALARM_UPPER_BOUND_STATUS, HARDSTAT_ALARM_UPPER_BOUND_VAL_C);
}

QString Class_HardStatus::INFOMATION_ALARM_LOWER_BOUND() {
    return AlarmText(HARDSTAT_ALARM_LOWER_BOUND_STATUS, HARDSTAT_ALARM_LOWER_BOUND_VAL_C);
}

QString GetDataFormCaption(const Class_AllData& data) {
    const auto& t = Lang();
    const Class_HardStatus* status = data.HardStatus().get();
    // File data show the name from HARDSTAT_OTHERS in quotes; other data show the recognition name
    // and head date. Without a status the names are empty.
    if (data.DataFormType() == Class_AllData::kFile) {
        const QString file = status ? status->HARDSTAT_OTHERS.value_or(QString()) : QString();
        return data.GetDataFormName() + QStringLiteral(" - \"") + file + QLatin1Char('"');
    }
    const QString name = status ? status->INFOMATION_RECOGNITION_NAME() : QString();
    return data.GetDataFormName() + QStringLiteral(" - ") + t.INFOMATION_RECOGNITION_NAME() + QLatin1Char(':') + name +
           QLatin1Char(' ') + t.INFOMATION_REC_HEAD_DATE() + QLatin1Char(':') + data.INFOMATION_REC_HEAD_DATE();
}

} // namespace talix
