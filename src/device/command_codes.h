#pragma once
// The command codes of the logger's wire protocol, shared by the device layer
// and the logger simulator. A code is two characters; it converts to QString
// and std::string and compares with both.
#include <QLatin1String>
#include <QString>

#include <string>
#include <string_view>

namespace talix {

class CommandCode {
public:
    explicit constexpr CommandCode(const char (&text)[3]) : m_text{text[0], text[1]} {}

    constexpr std::string_view view() const { return {m_text, 2}; }
    QLatin1String latin1() const { return QLatin1String(m_text, 2); }
    operator QString() const { return latin1(); }
    operator std::string() const { return std::string(view()); }

    friend bool operator==(const QString& text, CommandCode code) { return text == code.latin1(); }
    friend bool operator==(std::string_view text, CommandCode code) { return text == code.view(); }
    friend bool operator==(const CommandCode&, const CommandCode&) = default;

private:
    char m_text[2];
};

namespace wire {

// Reads: the reply carries the value after the echoed code.
inline constexpr CommandCode kReadModel{"00"}; // model name and firmware version
inline constexpr CommandCode kReadClock{"02"};
inline constexpr CommandCode kReadInterval{"12"};
inline constexpr CommandCode kReadRecordStart{"13"};
inline constexpr CommandCode kReadReservation{"15"}; // reserved start and interval
inline constexpr CommandCode kReadAlarmUpper{"1A"};
inline constexpr CommandCode kReadAlarmLower{"1B"};
inline constexpr CommandCode kReadRecords{"21"}; // a block of memory positions
inline constexpr CommandCode kReadMemoryPointer{"23"};
inline constexpr CommandCode kReadFirstValue{"31"};  // real-time value
inline constexpr CommandCode kReadSecondValue{"32"}; // real-time value of two-value models
inline constexpr CommandCode kReadStateFlags{"42"};
inline constexpr CommandCode kReadRecordedMode{"44"}; // and the loop count
inline constexpr CommandCode kReadBattery{"45"};
inline constexpr CommandCode kReadRecognitionName{"47"};
inline constexpr CommandCode kReadDownloadMark{"49"};
inline constexpr CommandCode kReadRecordMode{"50"}; // the mode of the next recording
inline constexpr CommandCode kReadUsageMode{"61"};
inline constexpr CommandCode kReadRecordedUsageMode{"62"};

// Settings: the reply is the echoed code alone.
inline constexpr CommandCode kSetClock{"01"};
inline constexpr CommandCode kStartRecording{"11"}; // with its interval
inline constexpr CommandCode kSetReservedStart{"14"};
inline constexpr CommandCode kReserveRecording{"16"}; // with its interval: registers the reservation
inline constexpr CommandCode kStopRecording{"17"};    // or cancels a reservation
inline constexpr CommandCode kSetAlarmUpper{"18"};
inline constexpr CommandCode kSetAlarmLower{"19"};
inline constexpr CommandCode kSetInterval{"1C"};
inline constexpr CommandCode kSetRecordMode{"43"};
inline constexpr CommandCode kSetRecognitionName{"46"};
inline constexpr CommandCode kSetDownloadMark{"48"};
inline constexpr CommandCode kSetUsageMode{"60"};

} // namespace wire
} // namespace talix
