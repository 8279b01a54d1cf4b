#pragma once
// The simulated logger's protocol: takes one complete command line (without its
// carriage return) and gives the reply bytes. Time is told, never read: the
// owner calls advanceTo() with the PC clock before each line, which also writes
// the records that fell due, so tests can run days in microseconds.
//
// Replies:
// - reads:     code, space, data field, CR        ("02 180B050D0709\r")
// - settings:  code, CR                           ("01\r")
// - refusals:  code, CR, "ERR", CR                ("1C\rERR\r")
// A refusal is given for unknown codes, parameters of the wrong length, non-hex
// or lower-case fields and values out of range; the command changes nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/command_line.h"
#include "sim/logger_state.h"
#include "sim/recorder.h"

namespace talix::sim {

class LoggerEngine {
public:
    // Without a source the input follows a SupplyVoltageProfile with a fixed seed.
    explicit LoggerEngine(LoggerState state = {}, Recorder::SignalSource source = {});

    // Moves the PC clock to the day number (ignored when it would go back) and
    // brings recording up to it.
    void advanceTo(double pcDayNumber);

    // The reply to a command line; empty for an empty line (a stray CR gets no answer).
    std::string handleLine(std::string_view line);

    static std::string refusal(std::string_view code);

    const LoggerState& state() const { return m_state; }
    LoggerState& state() { return m_state; }
    std::int64_t pcSecond() const { return m_pcSecond; }
    std::int64_t loggerSecond() const { return m_pcSecond + m_state.clockOffsetSeconds; }

private:
    std::string dispatch(const CommandLine& command);
    std::string readReply(const CommandLine& command) const;
    std::string setting(const CommandLine& command);
    std::string settingRecording(const CommandLine& command);
    std::string blockReply(const CommandLine& command) const;
    std::string dateTimeField(std::int64_t loggerSecond) const;
    int stateFlags() const;

    LoggerState m_state;
    Recorder m_recorder;
    std::int64_t m_pcSecond = 0;
};

} // namespace talix::sim
