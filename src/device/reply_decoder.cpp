/*
 * Decodes the logger's text replies into status records. parseReply picks a decoder by command
 * code, and each decoder reads hex fields at 1-based character positions of the reply's data
 * field, checks their ranges and writes the fields its reply carries. The probe record keeps the
 * model found by the model reply. The alarm, memory pointer and record-start decodes consult that
 * model. realTimeValue turns a real-time reading reply into a signed number.
 */
#include "device/reply_decoder.h"

#include "core/day_time.h"
#include "core/numbers.h"
#include "device/command_codes.h"
#include "device/reply_field.h"
#include "model/logger_status.h"
#include "model/recording_request.h"
#include "model/sensirion_conversion.h"

#include <array>

namespace talix {

namespace {

using Field = std::optional<std::uint32_t>;

// Fields are given as first and last 1-based positions, so (1, 2) is the first two characters.
Field hex(const QString& data, int first, int last) {
    return hexField(data, first, last);
}

bool charsAre(const QString& data, int first, const char* text) {
    // Compares exactly two characters starting at 1-based position first; a shorter tail compares
    // unequal.
    return QStringView(data).mid(first - 1, 2) == QLatin1String(text);
}

// The model whose reported name the reply holds, then the firmware version in
// the two hex digits after that name.
bool decodeModel(const QString& data, LoggerStatus& work, LoggerStatus& probe) {
    const std::span<const ModelDescriptor> models = modelDescriptors();
    for (std::size_t index = 0; index < models.size(); ++index) {
        // Descriptors without a reported name cannot be matched and are skipped; the first listed
        // name found anywhere in the data decides the model index.
        if (models[index].reportedName == nullptr) continue;
        const QLatin1String name(models[index].reportedName);
        const qsizetype at = data.indexOf(name);
        if (at < 0) continue;
        work.model.model = static_cast<std::int32_t>(index);
        // The probe copy is taken after the model index is set and before the version is read, so
        // probe carries the model that parseReply consults later. On a version failure, both
        // records already hold the new model.
        probe = work.deepCopy();
        const qsizetype digits = at + name.size();
        // digits is the 0-based index after the name, so + 1 is its 1-based position: a name at
        // index 0 of length 4 puts the major digit at position 5 and the minor at 6.
        const Field major = hexField(data, static_cast<int>(digits) + 1, static_cast<int>(digits) + 1);
        const Field minor = hexField(data, static_cast<int>(digits) + 2, static_cast<int>(digits) + 2);
        if (!major || !minor) return false;
        // Each part is one hex digit: major 1 and minor 0xA give (100 + 10) / 100 = 1.10.
        work.versionNumber = static_cast<double>(*major * 100 + *minor) / 100.0;
        return true;
    }
    return false;
}

std::optional<double> decodeDateTime(const QString& data) {
    // Each field is two hex digits, and the year counts from 2000, so "18" is 24 and gives 2024.
    const Field year = hex(data, 1, 2), month = hex(data, 3, 4), day = hex(data, 5, 6);
    const Field hour = hex(data, 7, 8), minute = hex(data, 9, 10), second = hex(data, 11, 12);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // These checks only bound each field on its own; day 31 passes for every month.
    if (*year >= 100 || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    return makeDayNumber(static_cast<int>(*year) + 2000, static_cast<int>(*month), static_cast<int>(*day),
                         static_cast<int>(*hour), static_cast<int>(*minute), static_cast<int>(*second));
}

struct Interval {
    IntervalUnit unit;
    int value;
};

std::optional<Interval> decodeInterval(const QString& data, int first) {
    // Characters first..first+1 select the unit and first+2..first+3 hold the count; "0105" means
    // 5 minutes, any other unit code means seconds, and a count of 0 is rejected.
    const Field value = hex(data, first + 2, first + 3);
    if (!value || *value < 1 || *value > 255) return std::nullopt;
    return Interval{charsAre(data, first, "01") ? IntervalUnit::Minutes : IntervalUnit::Seconds,
                    static_cast<int>(*value)};
}

bool decodeReservation(const QString& data, LoggerStatus& work) {
    const Field day = hex(data, 1, 2), hour = hex(data, 3, 4), minute = hex(data, 5, 6);
    if (!day || !hour || !minute) return false;
    // The interval follows the three time fields, at positions 7 to 10.
    const std::optional<Interval> interval = decodeInterval(data, 7);
    if (!interval || *day < 1 || *day > 31 || *hour > 23 || *minute > 59) return false;
    // Only day, hour and minute carry meaning; the month is a fixed December.
    work.reservedStart = makeDayNumber(1999, 12, static_cast<int>(*day), static_cast<int>(*hour),
                                       static_cast<int>(*minute), 0);
    work.reservedIntervalUnit = interval->unit;
    work.reservedInterval = interval->value;
    return true;
}

bool decodeAlarm(const QString& data, std::optional<AlarmState>& state, std::optional<double>& celsius) {
    // An error reply is rejected before its characters can be read as hex.
    if (data.contains(QLatin1String("\rERR"))) return false;
    const Field v = hex(data, 1, 4);
    if (!v) return false;
    // Bit 15 carries the alarm flag and bits 0 to 14 carry the sensor count, so 0x8000 | n is an
    // active alarm.
    state = (*v & 0x8000) ? AlarmState::On : AlarmState::Off;
    // Where "0000" appears anywhere in the data, only the state is set and celsius keeps its
    // earlier value.
    if (data.contains(QLatin1String("0000"))) return true;
    // The converted temperature is rounded to the nearest whole degree by flooring after adding
    // 0.5.
    celsius = intFloor(sensirionTemperatureFromCount(*v & 0x7FFF) + 0.5);
    return true;
}

bool decodeStateFlags(const QString& data, LoggerStatus& work) {
    const Field f = hex(data, 1, 2);
    if (!f) return false;
    // Bits 0-1 hold the operation, with 3 invalid; bits 2, 3 and 4 are independent flags. 0x0D
    // gives Recording, a registered reservation, low battery and no abnormal end.
    const unsigned operation = *f & 3;
    if (operation == 3) return false;
    work.operationState = operation == 0   ? OperationState::Stopped
                          : operation == 1 ? OperationState::Recording
                                           : OperationState::Paused;
    work.reservationState = (*f & 4) ? ReservationState::Registered : ReservationState::None;
    work.batteryState = (*f & 8) ? BatteryState::Low : BatteryState::Normal;
    work.recordingEndState =
        (*f & 16) ? RecordingEndState::EndedByLowBattery : RecordingEndState::NoAbnormality;
    return true;
}

bool decodeRecordedMode(const QString& data, LoggerStatus& work) {
    const Field loops = hex(data, 3, 4);
    if (!loops) return false;
    if (charsAre(data, 1, "01")) {
        work.recordedMode = RecordMode::Loop;
        // A loop count above 4 is stored as 0, and one-time mode always stores 0.
        work.loopCount = *loops > 4 ? 0 : static_cast<int>(*loops);
    } else {
        work.recordedMode = RecordMode::OneTime;
        work.loopCount = 0;
    }
    return true;
}

// Four bytes of code page 932 text: ASCII and half-width katakana as the
// application writes them, or whatever another program wrote in that code page.
bool decodeRecognitionName(const QString& data, LoggerStatus& work) {
    std::array<unsigned char, 4> bytes{};
    for (int i = 0; i < 4; ++i) {
        const Field byte = hex(data, 2 * i + 1, 2 * i + 2);
        // A zero byte or a non-hex pair rejects the whole name, and recognitionNameOfBytes may
        // still refuse the four bytes.
        if (!byte || *byte == 0) return false;
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(*byte);
    }
    const std::optional<QString> name = recognitionNameOfBytes(bytes);
    if (!name) return false;
    work.recognitionName = *name;
    return true;
}

} // namespace

// Returns false for an unknown code, an alarm the model disables, or any field that fails its
// checks.
bool parseReply(const QString& code, const QString& reply, LoggerStatus& work, LoggerStatus& probe) {
    const QString data = replyDataField(reply);
    // model is probe's, so every model-dependent decode below uses the model set by the last model
    // reply.
    const LoggerModel& model = probe.model;
    if (code == wire::kReadModel) return decodeModel(data, work, probe);
    if (code == wire::kReadClock || code == wire::kReadRecordStart) {
        const std::optional<double> when = decodeDateTime(data);
        if (!when) return false;
        if (code == wire::kReadClock) {
            work.clock = *when;
        } else {
            work.recordStart = *when;
            // For models that need it, the decoded start is moved back one second.
            if (model.recordStartDateTimeMinusOneSecond()) *work.recordStart -= kOneSecond;
        }
        return true;
    }
    if (code == wire::kReadInterval) {
        const std::optional<Interval> interval = decodeInterval(data, 1);
        if (!interval) return false;
        work.recordIntervalUnit = interval->unit;
        work.recordInterval = interval->value;
        return true;
    }
    if (code == wire::kReadReservation) return decodeReservation(data, work);
    if (code == wire::kReadAlarmUpper) {
        if (model.alarmUpperDataNumber() <= 0) return false;
        return decodeAlarm(data, work.alarmUpperState, work.alarmUpperCelsius);
    }
    if (code == wire::kReadAlarmLower) {
        if (!model.alarmLowerEnabled()) return false;
        return decodeAlarm(data, work.alarmLowerState, work.alarmLowerCelsius);
    }
    if (code == wire::kReadMemoryPointer) {
        const Field address = hex(data, 1, 4);
        const int bytesPerRecord = model.oneDataSize();
        if (!address || bytesPerRecord <= 0) return false;
        // Integer division turns a byte address into a record count: 0x0100 with 4-byte records
        // gives 64, and a partial record is dropped.
        work.memoryPointer = static_cast<int>(*address) / bytesPerRecord;
        return true;
    }
    if (code == wire::kReadStateFlags) return decodeStateFlags(data, work);
    if (code == wire::kReadRecordedMode) return decodeRecordedMode(data, work);
    if (code == wire::kReadBattery) {
        const Field v = hex(data, 1, 4);
        if (!v) return false;
        const double volts = *v * 1.225 / 1023 * 2.63;
        work.batteryVoltage = intFloor(volts * 10 + 0.5) / 10;
        return true;
    }
    if (code == wire::kReadRecognitionName) return decodeRecognitionName(data, work);
    if (code == wire::kReadDownloadMark) {
        const Field flag = hex(data, 1, 2);
        if (!flag) return false;
        // Any nonzero flag counts as downloaded.
        work.downloadState = *flag != 0 ? DownloadState::Downloaded : DownloadState::NotDownloaded;
        return true;
    }
    if (code == wire::kReadRecordMode) {
        // There is no hex check here, so any data not starting with "01" reads as one-time.
        work.recordModeSetting = charsAre(data, 1, "01") ? RecordMode::Loop : RecordMode::OneTime;
        return true;
    }
    if (code == wire::kReadUsageMode || code == wire::kReadRecordedUsageMode) {
        // Both usage codes share this decoding and differ only in the field written; a leading
        // number above 0 means WithPowerCase.
        const UsageMode mode = leadingNumber(data) > 0 ? UsageMode::WithPowerCase : UsageMode::Alone;
        (code == wire::kReadUsageMode ? work.usageMode : work.recordedUsageMode) = mode;
        return true;
    }
    return false;
}

std::optional<std::int32_t> realTimeValue(const QString& reply) {
    const std::optional<std::uint32_t> value = hexNumber(replyDataField(reply));
    // A data field that does not parse as hex gives no value; otherwise the 32-bit result is
    // reinterpreted as signed.
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace talix
