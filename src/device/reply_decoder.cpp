#include "device/reply_decoder.h"

#include "core/day_time.h"
#include "core/numbers.h"
#include "device/reply_field.h"
#include "model/hard_status.h"
#include "model/sensirion_conversion.h"

#include <array>

namespace talix {

namespace {

struct ReportedModel {
    const char* name;
    int model;
};
// Model names as the logger reports them, and the model index of each.
constexpr std::array<ReportedModel, 1> kReportedModels{{{"MT710-V-30", 0}}};

using Field = std::optional<std::uint32_t>;

Field Hex(const QString& data, int first, int last) {
    return HexField(data, first, last);
}

bool CharsAre(const QString& data, int first, const char* text) {
    return QStringView(data).mid(first - 1, 2) == QLatin1String(text);
}

bool DecodeModel(const QString& data, Class_HardStatus& work, Class_HardStatus& probe) {
    for (const ReportedModel& row : kReportedModels) {
        const QLatin1String name(row.name);
        const qsizetype at = data.indexOf(name);
        if (at < 0) continue;
        work.HARDSTAT_MODEL.Model = row.model;
        probe = work.GetDeepCopy();
        const qsizetype digits = at + name.size();
        const Field major = HexField(data, static_cast<int>(digits) + 1, static_cast<int>(digits) + 1);
        const Field minor = HexField(data, static_cast<int>(digits) + 2, static_cast<int>(digits) + 2);
        if (!major || !minor) return false;
        work.HARDSTAT_VERSION_VAL = static_cast<double>(*major * 100 + *minor) / 100.0;
        return true;
    }
    return false;
}

std::optional<double> DecodeDateTime(const QString& data) {
    const Field year = Hex(data, 1, 2), month = Hex(data, 3, 4), day = Hex(data, 5, 6);
    const Field hour = Hex(data, 7, 8), minute = Hex(data, 9, 10), second = Hex(data, 11, 12);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*year >= 100 || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    return MakeDayNumber(static_cast<int>(*year) + 2000, static_cast<int>(*month), static_cast<int>(*day),
                         static_cast<int>(*hour), static_cast<int>(*minute), static_cast<int>(*second));
}

struct Interval {
    int unit;
    int value;
};

std::optional<Interval> DecodeInterval(const QString& data, int first) {
    const Field value = Hex(data, first + 2, first + 3);
    if (!value || *value < 1 || *value > 255) return std::nullopt;
    return Interval{CharsAre(data, first, "01") ? 1 : 0, static_cast<int>(*value)};
}

bool DecodeReservation(const QString& data, Class_HardStatus& work) {
    const Field day = Hex(data, 1, 2), hour = Hex(data, 3, 4), minute = Hex(data, 5, 6);
    if (!day || !hour || !minute) return false;
    const std::optional<Interval> interval = DecodeInterval(data, 7);
    if (!interval || *day < 1 || *day > 31 || *hour > 23 || *minute > 59) return false;
    // Only day, hour and minute carry meaning; the month is a fixed December.
    work.HARDSTAT_RESERVE_REC_START_DATE = MakeDayNumber(
        1999, 12, static_cast<int>(*day), static_cast<int>(*hour), static_cast<int>(*minute), 0);
    work.HARDSTAT_RESERVE_REC_INTERVAL_UNIT = interval->unit;
    work.HARDSTAT_RESERVE_REC_INTERVAL_VAL = interval->value;
    return true;
}

bool DecodeAlarm(const QString& data, std::optional<int>& status, std::optional<double>& celsius) {
    if (data.contains(QLatin1String("\rERR"))) return false;
    const Field v = Hex(data, 1, 4);
    if (!v) return false;
    status = (*v & 0x8000) ? 2 : 3;
    if (data.contains(QLatin1String("0000"))) return true;
    celsius = IntFloor(SensirionTemperatureFromCount(*v & 0x7FFF) + 0.5);
    return true;
}

bool DecodeStateFlags(const QString& data, Class_HardStatus& work) {
    const Field f = Hex(data, 1, 2);
    if (!f) return false;
    const unsigned operation = *f & 3;
    if (operation == 3) return false;
    work.HARDSTAT_STATE_OF_OPERATION = operation == 0 ? 4 : (operation == 1 ? 5 : 6);
    work.HARDSTAT_STATE_OF_RESERVATION = (*f & 4) ? 8 : 7;
    work.HARDSTAT_STATE_OF_BATTERY = (*f & 8) ? 10 : 9;
    work.HARDSTAT_STATE_OF_RECODE = (*f & 16) ? 12 : 11;
    return true;
}

bool DecodeRecordedMode(const QString& data, Class_HardStatus& work) {
    const Field loops = Hex(data, 3, 4);
    if (!loops) return false;
    if (CharsAre(data, 1, "01")) {
        work.HARDSTAT_REC_MODE_RECORDED = 14;
        work.HARDSTAT_LOOP_COUNT = *loops > 4 ? 0 : static_cast<int>(*loops);
    } else {
        work.HARDSTAT_REC_MODE_RECORDED = 13;
        work.HARDSTAT_LOOP_COUNT = 0;
    }
    return true;
}

bool DecodeRecognitionName(const QString& data, Class_HardStatus& work) {
    QString name;
    for (int i = 0; i < 4; ++i) {
        const Field byte = Hex(data, 2 * i + 1, 2 * i + 2);
        if (!byte || *byte == 0) return false;
        name += QChar(static_cast<char16_t>(*byte));
    }
    work.HARDSTAT_RECOGNITION_NAME = name;
    return true;
}

} // namespace

bool ParseReply(const QString& code, const QString& reply, Class_HardStatus& work, Class_HardStatus& probe) {
    const QString data = ReplyDataField(reply);
    const Class_HardModel& model = probe.HARDSTAT_MODEL;
    if (code == QLatin1String("00")) return DecodeModel(data, work, probe);
    if (code == QLatin1String("02") || code == QLatin1String("13")) {
        const std::optional<double> when = DecodeDateTime(data);
        if (!when) return false;
        if (code == QLatin1String("02")) {
            work.HARDSTAT_CLOCK = *when;
        } else {
            work.HARDSTAT_REC_START_DATE = *when;
            if (model.RecStartDateTimeMinusOneSecond()) *work.HARDSTAT_REC_START_DATE -= kOneSecond;
        }
        return true;
    }
    if (code == QLatin1String("12")) {
        const std::optional<Interval> interval = DecodeInterval(data, 1);
        if (!interval) return false;
        work.HARDSTAT_REC_INTERVAL_UNIT = interval->unit;
        work.HARDSTAT_REC_INTERVAL_VAL = interval->value;
        return true;
    }
    if (code == QLatin1String("15")) return DecodeReservation(data, work);
    if (code == QLatin1String("1A")) {
        if (model.AlarmUpperDataNumber() <= 0) return false;
        return DecodeAlarm(data, work.HARDSTAT_ALARM_UPPER_BOUND_STATUS,
                           work.HARDSTAT_ALARM_UPPER_BOUND_VAL_C);
    }
    if (code == QLatin1String("1B")) {
        if (!model.AlarmLowerEnabled()) return false;
        return DecodeAlarm(data, work.HARDSTAT_ALARM_LOWER_BOUND_STATUS,
                           work.HARDSTAT_ALARM_LOWER_BOUND_VAL_C);
    }
    if (code == QLatin1String("23")) {
        const Field address = Hex(data, 1, 4);
        const int bytesPerRecord = model.OneDataSize();
        if (!address || bytesPerRecord <= 0) return false;
        work.HARDSTAT_REC_MEMORY_POINTER = static_cast<int>(*address) / bytesPerRecord;
        return true;
    }
    if (code == QLatin1String("42")) return DecodeStateFlags(data, work);
    if (code == QLatin1String("44")) return DecodeRecordedMode(data, work);
    if (code == QLatin1String("45")) {
        const Field v = Hex(data, 1, 4);
        if (!v) return false;
        const double volts = *v * 1.225 / 1023 * 2.63;
        work.HARDSTAT_VOLTAGE_OF_BATTERY = IntFloor(volts * 10 + 0.5) / 10;
        return true;
    }
    if (code == QLatin1String("47")) return DecodeRecognitionName(data, work);
    if (code == QLatin1String("49")) {
        const Field flag = Hex(data, 1, 2);
        if (!flag) return false;
        work.HARDSTAT_DOWNLOAD_FLAG = *flag != 0 ? 16 : 15;
        return true;
    }
    if (code == QLatin1String("50")) {
        work.HARDSTAT_REC_MODE_NOW_SETTING = CharsAre(data, 1, "01") ? 14 : 13;
        return true;
    }
    if (code == QLatin1String("61") || code == QLatin1String("62")) {
        const int mode = LeadingNumber(data) > 0 ? 1 : 2;
        (code == QLatin1String("61") ? work.TalixMode_Now : work.TalixMode_RecData) = mode;
        return true;
    }
    return false;
}

std::optional<std::int32_t> RealTimeValue(const QString& reply) {
    const std::optional<std::uint32_t> value = HexNumber(ReplyDataField(reply));
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

} // namespace talix
