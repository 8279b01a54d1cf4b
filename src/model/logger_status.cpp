/*
 * Derives values and texts from a logger's status record. The record-memory helpers form a chain:
 * recordCount bounds the points, firstRecordPointer finds the oldest slot of a memory that may
 * have wrapped, and recordTime turns a slot into a date from recordStart, the loop count and
 * intervalDays. decodeDataSet walks the slots oldest first to fill the time channel. The text
 * methods turn empty fields into empty or fixed words, the alarm texts write a default limit back
 * into the record, and the temperature setting decides whether alarm limits are shown and checked
 * in Celsius or Fahrenheit.
 */
#include "model/logger_status.h"

#include "core/app_settings.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "model/raw_counts.h"
#include "model/recording_request.h"

#include <cmath>

namespace talix {
namespace {

// Interval factors of the record memory, as the logger's firmware uses them.
constexpr double kMinuteSerial = 0.000694444444444446;
constexpr double kSecondSerial = 1.15740740740741E-05;

// Empty optionals give an empty text so that a caller's unit word stands alone, e.g. an unknown
// loop count shows only the times unit.
QString plain(const std::optional<double>& v) {
    return v ? generalNumberText(*v) : QString();
}
QString plain(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}
// The word of a state or mode; empty when it is not known.
template <typename State> QString nameOf(const std::optional<State>& state) {
    return state ? displayName(*state) : QString();
}

// Interval value then the unit word ("10秒", "5分"); an empty unit adds nothing.
QString intervalText(const std::optional<double>& value, const std::optional<IntervalUnit>& unit) {
    return plain(value) + nameOf(unit);
}

// "ＯＦＦ", or the limit in the unit of the temperature setting. An empty limit
// becomes 0 in that unit (in °F mode the record then holds the Celsius of 0 °F).
QString alarmText(std::optional<AlarmState> state, std::optional<double>& celsius) {
    // Only a known Off state shows the Off word; an unknown state falls through and shows the
    // limit.
    if (state == AlarmState::Off) return displayName(AlarmState::Off);
    const bool fahrenheit = tempMode() == 1;
    if (!celsius) celsius = fahrenheit ? fahrenheitToCelsius(0.0) : 0.0;
    // The pattern "0" shows a whole number, e.g. 35 °C shows as 95 in °F mode.
    if (fahrenheit) return formatNumber(celsiusToFahrenheit(*celsius), u"0") + Texts::fahrenheitSign();
    return formatNumber(*celsius, u"0") + Texts::celsiusSign();
}

// The alarm limit as a whole number, halves away from zero.
double wholeLimit(const std::optional<double>& limit) {
    // Example: 35.5 gives 36 and -2.5 gives -3; an empty limit checks against 0.
    return roundHalfAway(limit.value_or(0.0), 0);
}

} // namespace

std::optional<double> LoggerStatus::alarmUpperFahrenheit() const {
    // An unknown Celsius limit stays unknown rather than converting a default.
    if (!alarmUpperCelsius) return std::nullopt;
    return celsiusToFahrenheit(*alarmUpperCelsius);
}

std::optional<double> LoggerStatus::alarmLowerFahrenheit() const {
    if (!alarmLowerCelsius) return std::nullopt;
    return celsiusToFahrenheit(*alarmLowerCelsius);
}

void LoggerStatus::setAlarmUpperFahrenheit(double fahrenheit) {
    alarmUpperCelsius = fahrenheitToCelsius(fahrenheit);
}

void LoggerStatus::setAlarmLowerFahrenheit(double fahrenheit) {
    alarmLowerCelsius = fahrenheitToCelsius(fahrenheit);
}

QString LoggerStatus::versionText() const {
    // An unknown version still gives a full version text.
    if (!versionNumber) return QStringLiteral("v0.00");
    // Two decimals, e.g. 1.5 gives "v1.50".
    return QLatin1Char('v') + formatNumber(*versionNumber, u"0.00");
}

void LoggerStatus::setVersionText(const QString& text) {
    // Trimming and removing every lower-case v lets " v1.23 " parse as 1.23; an upper-case V or
    // any other letter makes the parse fail.
    QString rest = text.trimmed();
    rest.remove(QLatin1Char('v'));
    bool ok = false;
    const double value = rest.trimmed().toDouble(&ok);
    // A failed or non-finite parse stores 0.0 rather than leaving the field empty, so versionText
    // then shows v0.00.
    versionNumber = ok && std::isfinite(value) ? value : 0.0;
}

std::optional<int> LoggerStatus::recordCount() const {
    const int maxPoint = model.maximumRecordCount();
    // Once the memory has looped, or the pointer runs past the model's size, every slot holds
    // data: with 8000 slots and a pointer of 9000 the count is 8000. Otherwise the pointer is the
    // count, and it is empty when unknown.
    if (loopCount.value_or(0) > 0 || memoryPointer.value_or(0) > maxPoint) return maxPoint;
    return memoryPointer;
}

double LoggerStatus::intervalDays() const {
    const double value = recordInterval.value_or(0.0);
    // Only a known Minutes unit uses the minute factor; Seconds and an unknown unit both use the
    // second factor, and an unknown value gives 0.
    return recordIntervalUnit == IntervalUnit::Minutes ? value * kMinuteSerial : value * kSecondSerial;
}

int LoggerStatus::firstRecordPointer() const {
    const int pointer = memoryPointer.value_or(0);
    // Without a completed loop, or with the pointer at or past the end, the oldest record sits in
    // slot 1; otherwise it is the slot after the newest, e.g. 301 for pointer 300.
    if (loopCount.value_or(0) < 1 || pointer >= model.maximumRecordCount()) return 1;
    return pointer + 1;
}

double LoggerStatus::recordTime(int position) const {
    const int loops = loopCount.value_or(0);
    // Slots past the pointer were written in the previous pass, so they count one loop fewer.
    const int passes = position > memoryPointer.value_or(0) ? loops - 1 : loops;
    // Example: 8000 slots, pointer 300, two loops: slot 301 gives index 301 + 8000 - 1 = 8300, and
    // slot 300 gives 300 + 16000 - 1 = 16299, the newest record.
    const double index = position + static_cast<double>(model.maximumRecordCount()) * passes - 1;
    return recordStart.value_or(0.0) + intervalDays() * index;
}

std::unique_ptr<DataSet> LoggerStatus::decodeDataSet(const RawCounts& raw, UsageMode mode) const {
    std::unique_ptr<DataSet> data = model.decodeDataSet(raw, mode);
    if (!data) return data;
    const int points = recordCount().value_or(0);
    // Without a count or a start date the time and marker channels stay empty.
    if (points > 0 && recordStart) {
        const int maxPoint = model.maximumRecordCount();
        data->times.reserve(points);
        data->runMarkers.reserve(points);
        for (int i = 1; i <= points; ++i) {
            int position = firstRecordPointer() - 1 + i;
            // Wraps at the memory end: with 8000 slots and first slot 301, i = 7701 gives 8001,
            // which becomes slot 1.
            if (position > maxPoint) position -= maxPoint;
            data->times.append(recordTime(position));
            // Only the first point gets the marker 1.0; every later point gets 0.0.
            data->runMarkers.append(i == 1 ? 1.0 : 0.0);
        }
    }
    return data;
}

void LoggerStatus::checkAlarms(DataSet& data) const {
    const bool fahrenheit = tempMode() == 1;
    const int upperChannel = model.alarmUpperDataNumber();
    // Data numbers are 1-based channel numbers, so 0 or a number above the channel count skips the
    // check, as does a state that is not known to be On.
    if (upperChannel > 0 && upperChannel <= data.channelCount() && alarmUpperState == AlarmState::On) {
        // The limit follows the temperature setting, e.g. 35 °C is checked as 95 in °F mode.
        const auto limit = fahrenheit ? alarmUpperFahrenheit() : alarmUpperCelsius;
        data.channel(upperChannel).checkUpperAlarm(wholeLimit(limit));
    }
    const int lowerChannel = model.alarmLowerDataNumber();
    if (lowerChannel > 0 && lowerChannel <= data.channelCount() && alarmLowerState == AlarmState::On) {
        const auto limit = fahrenheit ? alarmLowerFahrenheit() : alarmLowerCelsius;
        data.channel(lowerChannel).checkLowerAlarm(wholeLimit(limit));
    }
}

LoggerStatus LoggerStatus::deepCopy() const {
    LoggerStatus copy = *this;
    // The copy shares the analysis pointer until this reset, which clears only the copy's pointer;
    // the original keeps its analysis.
    copy.operatingTime.reset();
    return copy;
}

QString LoggerStatus::recognitionNameText() const {
    return recognitionName.value_or(QString());
}

QString LoggerStatus::recordModeText() const {
    return nameOf(recordModeSetting);
}

QString LoggerStatus::recordIntervalText() const {
    return intervalText(recordInterval, recordIntervalUnit);
}

QString LoggerStatus::reservedIntervalText() const {
    return intervalText(reservedInterval, reservedIntervalUnit);
}

QString LoggerStatus::recordedDataIntervalText() const {
    return intervalText(recordedDataInterval, recordedDataIntervalUnit);
}

QString LoggerStatus::loopCountText() const {
    return plain(loopCount) + Texts::timesUnit();
}

QString LoggerStatus::recordCountText() const {
    return plain(recordCount()) + Texts::pointUnit();
}

QString LoggerStatus::operationStateText() const {
    // A registered reservation is shown in place of the operation state.
    if (reservationState == ReservationState::Registered) return displayName(ReservationState::Registered);
    return nameOf(operationState);
}

QString LoggerStatus::batteryVoltageText() const {
    // An unknown voltage still shows the V unit on its own.
    if (!batteryVoltage) return QStringLiteral("V");
    return formatNumber(*batteryVoltage, Texts::oneDecimalPattern()) + QLatin1Char('V');
}

QString LoggerStatus::recordStartText() const {
    if (!recordStart) return Texts::noRecord();
    return formatDate(*recordStart, Texts::dateTimePattern());
}

QString LoggerStatus::firstDataTimeText() const {
    // recordTime uses a start of 0 when the start date is unknown, so this text shows a date
    // rather than the no-record word.
    return formatDate(recordTime(firstRecordPointer()), Texts::dateTimePattern());
}

QString LoggerStatus::lastDataTimeText() const {
    // The newest record sits at the memory pointer; an unknown pointer uses slot 0.
    return formatDate(recordTime(memoryPointer.value_or(0)), Texts::dateTimePattern());
}

QString LoggerStatus::reservedStartText() const {
    if (!reservedStart) return Texts::notRegistered();
    // The logger keeps day, hour and minute; its clock tells which date they stand for
    // (at most a month ahead: month and day name it).
    if (!clock) return formatDate(*reservedStart, Texts::dayHourMinutePattern());
    return formatDate(reservedStartAfter(*reservedStart, *clock), Texts::reservedStartPattern());
}

QString LoggerStatus::maximumRecordCountText() const {
    return QLatin1Char('(') + formatNumber(model.maximumRecordCount(), u"0,000") + Texts::pointTimeSuffix() +
           QLatin1Char(')');
}

QString LoggerStatus::alarmUpperText() {
    return alarmText(alarmUpperState, alarmUpperCelsius);
}

QString LoggerStatus::alarmLowerText() {
    return alarmText(alarmLowerState, alarmLowerCelsius);
}

QString dataFormCaption(const DataSet& data) {
    const LoggerStatus* status = data.status().get();
    // File data is captioned with the record's others text in quotes; without a status record the
    // quotes are empty.
    if (data.origin() == DataSet::kFile) {
        const QString file = status ? status->others.value_or(QString()) : QString();
        return data.originName() + QStringLiteral(" - \"") + file + QLatin1Char('"');
    }
    // Other data is captioned with the recognition name and the first record time; a missing
    // status record leaves the name empty.
    const QString name = status ? status->recognitionNameText() : QString();
    return data.originName() + QStringLiteral(" - ") + Texts::recognitionNameLabel() + QLatin1Char(':') +
           name + QLatin1Char(' ') + Texts::firstRecordTimeLabel() + QLatin1Char(':') +
           data.firstRecordTimeText();
}

} // namespace talix
