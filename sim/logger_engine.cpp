/*
 * Answers protocol lines from a LoggerState and a Recorder. handleLine parses a line, and dispatch
 * routes it by code: block reads go to blockReply, plain settings to setting, and start, reserve,
 * stop and interval to settingRecording. Bare codes go to readReply. Time moves only through
 * advanceTo, which keeps a PC second that never goes back and has the Recorder write the records
 * due up to it. The logger's clock is that second plus the state's offset.
 */
#include "sim/logger_engine.h"

#include "core/day_time.h"
#include "device/command_codes.h"
#include "sim/hex_field.h"
#include "sim/raw_count.h"
#include "sim/second_number.h"
#include "sim/supply_voltage_profile.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace talix::sim {

namespace {

// Seed of the default supply-voltage profile, so that runs without a chosen source give the same
// readings.
constexpr std::uint64_t kDefaultSeed = 7;
// A battery voltage below this sets bit 0x08 of the state flags.
constexpr double kLowBatteryVolts = 2.5;

std::string reply(std::string_view code, std::string_view data) {
    std::string out(code);
    out += ' ';
    out += data;
    out += '\r';
    return out;
}

std::string acknowledge(std::string_view code) {
    std::string out(code);
    out += '\r';
    return out;
}

// The UUVV field is hex: unit 00 or 01, then value 01..FF. "0105" is 5 minutes, while "0200" fails
// on both unit and value.
std::optional<RecordingInterval> parseInterval(std::string_view field) {
    if (field.size() != 4) return std::nullopt;
    const auto unit = parseHexField(field.substr(0, 2));
    const auto value = parseHexField(field.substr(2, 2));
    if (!unit || !value || *unit > 1 || *value < 1) return std::nullopt;
    return RecordingInterval{static_cast<int>(*unit), static_cast<int>(*value)};
}

std::string intervalField(const RecordingInterval& interval) {
    return hex(static_cast<std::uint32_t>(interval.unit), 2) +
           hex(static_cast<std::uint32_t>(interval.value), 2);
}

// "00" or "01"; anything else is not a flag.
std::optional<bool> parseFlag(std::string_view field) {
    if (field == "00") return false;
    if (field == "01") return true;
    return std::nullopt;
}

// YYMMDDhhmmss of a date that exists, as a logger-clock second.
std::optional<std::int64_t> parseDateTime(std::string_view field) {
    // Each pair is hexadecimal like every other field, so year 24 is sent as "18" and month 11 as
    // "0B". The ranges are then checked on those values.
    if (field.size() != 12) return std::nullopt;
    int f[6] = {};
    for (int i = 0; i < 6; ++i) {
        const auto v = parseHexField(field.substr(static_cast<std::size_t>(2 * i), 2));
        if (!v) return std::nullopt;
        f[i] = static_cast<int>(*v);
    }
    if (f[0] > 99 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] > 23 || f[4] > 59 || f[5] > 59) {
        return std::nullopt;
    }
    const CalendarTime wanted{2000 + f[0], f[1], f[2], f[3], f[4], f[5]};
    const double dayNumber = makeDayNumber(wanted);
    if (splitDayNumber(dayNumber) != wanted) return std::nullopt; // 31 April and the like
    return secondNumber(dayNumber);
}

// An engine's supply voltage, with a fixed seed, when nobody chose an input.
Recorder::SignalSource defaultSource() {
    return [profile = SupplyVoltageProfile(kDefaultSeed, 0.0)](double day) { return profile.volts(day); };
}

} // namespace

// An empty source is replaced by the default before the Recorder gets it, so the Recorder always
// has a callable source.
LoggerEngine::LoggerEngine(LoggerState state, Recorder::SignalSource source)
    : m_state(std::move(state)), m_recorder(source ? std::move(source) : defaultSource()) {}

void LoggerEngine::advanceTo(double pcDayNumber) {
    // max keeps the PC second from going back. A call for an earlier day leaves it as it is, and
    // advance then gets the same second again.
    m_pcSecond = std::max(m_pcSecond, secondNumber(pcDayNumber));
    m_recorder.advance(m_state, m_pcSecond);
}

std::string LoggerEngine::refusal(std::string_view code) {
    std::string out(code);
    out += "\rERR\r";
    return out;
}

std::string LoggerEngine::handleLine(std::string_view line) {
    if (line.empty()) return {};
    const auto command = parseCommandLine(line);
    // A line that does not parse is refused under its first two characters, or fewer if it is
    // shorter, so "0" gives "0\rERR\r".
    if (!command) return refusal(line.substr(0, std::min<std::size_t>(2, line.size())));
    return dispatch(*command);
}

std::string LoggerEngine::dispatch(const CommandLine& command) {
    const std::string& c = command.code;
    if (c == wire::kReadRecords) return blockReply(command);
    if (c == wire::kSetClock || c == wire::kSetReservedStart || c == wire::kSetAlarmUpper ||
        c == wire::kSetAlarmLower || c == wire::kSetRecordMode || c == wire::kSetRecognitionName ||
        c == wire::kSetDownloadMark || c == wire::kSetUsageMode) {
        return setting(command);
    }
    if (c == wire::kStartRecording || c == wire::kReserveRecording || c == wire::kStopRecording ||
        c == wire::kSetInterval)
        return settingRecording(command);
    // Read commands take no parameter. Any text after the code is refused here, so readReply only
    // ever sees bare codes.
    if (!command.parameter.empty()) return refusal(c);
    return readReply(command);
}

std::string LoggerEngine::dateTimeField(std::int64_t loggerSecond) const {
    const CalendarTime t = splitDayNumber(dayNumberOfSecond(loggerSecond));
    std::string out;
    // The year is cut to two digits and kept non-negative for negative years by the +100 and %100.
    // Each field then goes out as two hex digits, so 2024 gives "18".
    for (const int v : {((t.year % 100) + 100) % 100, t.month, t.day, t.hour, t.minute, t.second}) {
        appendHex(out, static_cast<std::uint32_t>(v), 2);
    }
    return out;
}

int LoggerEngine::stateFlags() const {
    // Bits 0 and 1 come straight from OperatingState (Recording 1, Paused 2). Then come 0x04 for a
    // reservation, 0x08 for a low battery and 0x10 for a recording ended by low battery. Recording
    // with a reservation gives 0x05.
    int flags = static_cast<int>(m_state.operation);
    if (m_state.reservation.registered) flags |= 0x04;
    if (m_state.batteryVolts < kLowBatteryVolts) flags |= 0x08;
    if (m_state.recordingEndedByLowBattery) flags |= 0x10;
    return flags;
}

std::string LoggerEngine::readReply(const CommandLine& command) const {
    const std::string& c = command.code;
    const LoggerState& s = m_state;
    const auto hexOf = [](auto value, int width) { return hex(static_cast<std::uint32_t>(value), width); };
    if (c == wire::kReadModel) return reply(c, s.modelName + s.versionDigits);
    if (c == wire::kReadClock) return reply(c, dateTimeField(loggerSecond()));
    if (c == wire::kReadInterval) return reply(c, intervalField(s.interval));
    if (c == wire::kReadRecordStart) return reply(c, dateTimeField(s.recStartLoggerSecond));
    if (c == wire::kReadReservation) {
        const Reservation& r = s.reservation;
        return reply(c, hexOf(r.day, 2) + hexOf(r.hour, 2) + hexOf(r.minute, 2) + intervalField(r.interval));
    }
    if (c == wire::kReadAlarmUpper) return reply(c, hexOf(s.alarmUpper, 4));
    if (c == wire::kReadAlarmLower) return reply(c, hexOf(s.alarmLower, 4));
    // The pointer counts records but the reply counts bytes, so pointer 13200 gives 26400 =
    // 0x6720. At most 30000 records make 60000 bytes, which fits in four digits.
    if (c == wire::kReadMemoryPointer) return reply(c, hexOf(s.memoryPointer * LoggerState::kOneDataSize, 4));
    // The present input is given as a raw count at the logger's current second and present usage
    // mode, not as a stored record.
    if (c == wire::kReadFirstValue)
        return reply(c, hexOf(m_recorder.countAt(loggerSecond(), s.usageModeNow), 4));
    if (c == wire::kReadSecondValue) return reply(c, "0000"); // a 2-byte model has no second channel
    if (c == wire::kReadStateFlags) return reply(c, hexOf(stateFlags(), 2));
    // There are two fields: the recorded-mode flag, then the loop count. Loop mode after one wrap
    // gives "0101".
    if (c == wire::kReadRecordedMode)
        return reply(c, std::string(s.loopRecorded ? "01" : "00") + hexOf(s.loopCount, 2));
    if (c == wire::kReadBattery) return reply(c, hexOf(batteryCountOfVolts(s.batteryVolts), 4));
    if (c == wire::kReadRecognitionName) {
        std::string field;
        // Each of the four name bytes goes out as two hex digits, so a name of four spaces gives
        // "20202020".
        for (const unsigned char ch : s.name)
            appendHex(field, ch, 2);
        return reply(c, field);
    }
    if (c == wire::kReadDownloadMark) return reply(c, s.downloaded ? "01" : "00");
    if (c == wire::kReadRecordMode) return reply(c, s.loopSetting ? "01" : "00");
    if (c == wire::kReadUsageMode) return reply(c, s.usageModeNow == UsageMode::PowerCase ? "1" : "0");
    if (c == wire::kReadRecordedUsageMode)
        return reply(c, s.usageModeRecorded == UsageMode::PowerCase ? "1" : "0");
    return refusal(c);
}

// Settings that do not touch the recording in progress.
std::string LoggerEngine::setting(const CommandLine& command) {
    const std::string& c = command.code;
    const std::string& p = command.parameter;
    LoggerState& s = m_state;
    if (c == wire::kSetClock) {
        const auto second = parseDateTime(p);
        if (!second) return refusal(c);
        // Only the offset from the PC second is stored, so the set time goes on advancing with the
        // PC clock through advanceTo.
        s.clockOffsetSeconds = *second - m_pcSecond;
    } else if (c == wire::kSetReservedStart) {
        if (p.size() != 6) return refusal(c);
        const auto day = parseHexField(p.substr(0, 2));
        const auto hour = parseHexField(p.substr(2, 2));
        const auto minute = parseHexField(p.substr(4, 2));
        // The day is checked only against 1..31 here, not against the length of any month.
        if (!day || !hour || !minute || *day < 1 || *day > 31 || *hour > 23 || *minute > 59)
            return refusal(c);
        s.reservation.day = static_cast<int>(*day);
        s.reservation.hour = static_cast<int>(*hour);
        s.reservation.minute = static_cast<int>(*minute);
    } else if (c == wire::kSetAlarmUpper || c == wire::kSetAlarmLower) {
        const auto value = p.size() == 4 ? parseHexField(p) : std::nullopt;
        if (!value) return refusal(c);
        (c == wire::kSetAlarmUpper ? s.alarmUpper : s.alarmLower) = static_cast<std::uint16_t>(*value);
    } else if (c == wire::kSetRecordMode || c == wire::kSetUsageMode) {
        const auto flag = parseFlag(p);
        if (!flag) return refusal(c);
        if (c == wire::kSetRecordMode) {
            s.loopSetting = *flag;
        } else {
            s.usageModeNow = *flag ? UsageMode::PowerCase : UsageMode::Alone;
        }
    } else if (c == wire::kSetRecognitionName) {
        // Eight hex digits give the four name bytes. The name is replaced only after all four
        // parse, so a bad pair leaves the old name.
        if (p.size() != 8) return refusal(c);
        std::array<unsigned char, 4> name{};
        for (std::size_t i = 0; i < name.size(); ++i) {
            const auto byte = parseHexField(std::string_view(p).substr(2 * i, 2));
            if (!byte) return refusal(c);
            name[i] = static_cast<unsigned char>(*byte);
        }
        s.name = name;
    } else if (c == wire::kSetDownloadMark) {
        const auto value = p.size() == 2 ? parseHexField(p) : std::nullopt;
        if (!value) return refusal(c);
        // Any nonzero byte counts as downloaded, "02" as well as "01", unlike the strict 00/01
        // flags parsed by parseFlag.
        s.downloaded = *value != 0;
    }
    return acknowledge(c);
}

// Settings that start, stop or reschedule recording.
std::string LoggerEngine::settingRecording(const CommandLine& command) {
    const std::string& c = command.code;
    LoggerState& s = m_state;
    if (c == wire::kStopRecording) {
        if (!command.parameter.empty()) return refusal(c);
        // While a reservation is registered, a stop only cancels it; a second stop then stops the
        // recording itself.
        if (s.reservation.registered) {
            s.reservation.registered = false; // cancels the plan, a running recording goes on
        } else {
            s.operation = OperatingState::Stopped;
        }
        return acknowledge(c);
    }
    const auto interval = parseInterval(command.parameter);
    if (!interval) return refusal(c);
    if (c == wire::kStartRecording) {
        m_recorder.start(s, m_pcSecond, *interval);
        m_recorder.advance(s, m_pcSecond); // the first record is taken at the start
    } else if (c == wire::kReserveRecording) {
        const RecordingInterval previous = s.reservation.interval;
        s.reservation.interval = *interval;
        // The new interval is put in the state before registerReservation, and the previous one is
        // restored when it refuses, so a refused reservation leaves the interval unchanged.
        if (!m_recorder.registerReservation(s, m_pcSecond)) {
            s.reservation.interval = previous;
            return refusal(c);
        }
    } else { // "1C": changing the interval under a running recording would misplace its records in time
        // Only a stopped logger takes a new interval; a paused recording refuses it too.
        if (s.operation != OperatingState::Stopped) return refusal(c);
        s.interval = *interval;
    }
    return acknowledge(c);
}

std::string LoggerEngine::blockReply(const CommandLine& command) const {
    const auto range = parseBlockRange(command.parameter);
    // The range is 1-based, inclusive and within 1..kRecMaxPoint, so 1..1000 is block b1. Reversed
    // ranges and positions past 30000 are refused.
    if (!range || range->first < 1 || range->first > range->last || range->last > LoggerState::kRecMaxPoint) {
        return refusal(command.code);
    }
    std::string data;
    // Each record takes four hex digits and a comma, so five bytes per record; 1000 records
    // reserve 5000 bytes.
    data.reserve(static_cast<std::size_t>(range->last - range->first + 1) * 5);
    for (int position = range->first; position <= range->last; ++position) {
        // Positions are 1-based while memory is 0-based, and erased slots read as FFFF.
        appendHex(data, m_state.memory[static_cast<std::size_t>(position - 1)], 4);
        data += ',';
    }
    return reply(command.code, data);
}

} // namespace talix::sim
