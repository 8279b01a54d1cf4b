// The simulated logger's answers, command by command: each case runs its setup
// lines on a fresh logger at a fixed time, then checks one request's reply bytes.
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace talix::sim::test {
namespace {

// One row of the command table: the setup lines run first and must not be refused, then the
// request's reply must match byte for byte, including the echoed code and the closing CR.
struct CommandCase {
    const char* name;
    std::vector<std::string> setup;
    std::string request;
    std::string reply;
};

// Counts of 12.0 V: bipolar (alone) 0x4EB9, unipolar (power case) 0x628E.
const CommandCase kCommandCases[] = {
    {"model_and_version", {}, "00 ", "00 MT710-V-3012\r"},
    {"read_without_space", {}, "00", "00 MT710-V-3012\r"},
    {"clock_runs_with_pc_clock", {}, "02 ", "02 180B050D0709\r"},
    {"clock_set_then_read", {"01 190C1F173B3B"}, "02 ", "02 190C1F173B3B\r"},
    {"clock_set_acknowledged", {}, "01 190C1F173B3B", "01\r"},
    {"interval_default", {}, "12 ", "12 000A\r"},
    {"start_sets_interval", {"11 0105"}, "12 ", "12 0105\r"},
    {"start_acknowledged", {}, "11 0105", "11\r"},
    {"start_date_never_recorded", {}, "13 ", "13 000101000000\r"},
    {"start_date_is_start_time", {"11 0105"}, "13 ", "13 180B050D0709\r"},
    {"start_date_on_set_clock", {"01 190101000000", "11 0001"}, "13 ", "13 190101000000\r"},
    {"reservation_default", {}, "15 ", "15 010000000A\r"},
    {"reservation_time_kept", {"14 0A0B0C"}, "15 ", "15 0A0B0C000A\r"},
    {"reservation_with_interval", {"14 0A0B0C", "16 0102"}, "15 ", "15 0A0B0C0102\r"},
    {"reservation_time_acknowledged", {}, "14 0A0B0C", "14\r"},
    {"reservation_interval_acknowledged", {"14 0A0B0C"}, "16 0102", "16\r"},
    {"stop_when_idle", {}, "17 ", "17\r"},
    {"alarm_upper", {"18 8000"}, "1A ", "1A 8000\r"},
    {"alarm_lower", {"19 1234"}, "1B ", "1B 1234\r"},
    {"alarm_default_off", {}, "1A ", "1A 0000\r"},
    {"alarm_acknowledged", {}, "18 8000", "18\r"},
    {"interval_only", {"1C 010F"}, "12 ", "12 010F\r"},
    {"interval_only_acknowledged", {}, "1C 010F", "1C\r"},
    {"block_after_start", {"11 0001"}, "21 00010003", "21 4EB9,FFFF,FFFF,\r"},
    {"block_single_record", {"11 0001"}, "21 00010001", "21 4EB9,\r"},
    {"pointer_empty", {}, "23 ", "23 0000\r"},
    {"pointer_in_bytes", {"11 0001"}, "23 ", "23 0002\r"},
    {"measured_alone", {}, "31 ", "31 4EB9\r"},
    {"measured_with_power_case", {"60 01"}, "31 ", "31 628E\r"},
    {"second_channel_absent", {}, "32 ", "32 0000\r"},
    {"flags_stopped", {}, "42 ", "42 00\r"},
    {"flags_recording", {"11 0001"}, "42 ", "42 01\r"},
    {"flags_reserved", {"14 0A0B0C", "16 0102"}, "42 ", "42 04\r"},
    {"flags_recording_and_reserved", {"11 0001", "14 0A0B0C", "16 0102"}, "42 ", "42 05\r"},
    {"recorded_mode_default", {}, "44 ", "44 0000\r"},
    {"recorded_mode_loop", {"43 01", "11 0001"}, "44 ", "44 0100\r"},
    {"mode_setting_waits_for_start", {"43 01"}, "44 ", "44 0000\r"},
    {"mode_setting", {"43 01"}, "50 ", "50 01\r"},
    {"mode_setting_default", {}, "50 ", "50 00\r"},
    {"mode_acknowledged", {}, "43 00", "43\r"},
    {"battery_three_volts", {}, "45 ", "45 03B9\r"},
    {"name_default_blank", {}, "47 ", "47 20202020\r"},
    {"name_set", {"46 41424344"}, "47 ", "47 41424344\r"},
    {"name_acknowledged", {}, "46 41424344", "46\r"},
    {"downloaded_default", {}, "49 ", "49 00\r"},
    {"downloaded_marked", {"48 01"}, "49 ", "49 01\r"},
    {"downloaded_cleared_by_start", {"48 01", "11 0001"}, "49 ", "49 00\r"},
    {"mark_acknowledged", {}, "48 01", "48\r"},
    {"usage_now", {"60 01"}, "61 ", "61 1\r"},
    {"usage_now_default_alone", {}, "61 ", "61 0\r"},
    {"usage_recorded_waits_for_start", {"60 01"}, "62 ", "62 0\r"},
    {"usage_recorded_taken_at_start", {"60 01", "11 0001"}, "62 ", "62 1\r"},
    {"usage_acknowledged", {}, "60 01", "60\r"},
    {"recording_with_power_case", {"60 01", "11 0001"}, "21 00010001", "21 628E,\r"},
};

// The fixture adds nothing; each test takes its row from kCommandCases through GetParam.
class EngineCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EngineCommand, Replies) {
    const CommandCase& c = GetParam();
    // Each row gets its own engine, so nothing carries over between rows, and every clock reading
    // without a clock setting is the fixed time's 180B050D0709.
    LoggerEngine engine = constantInputEngine();
    for (const std::string& line : c.setup) {
        const std::string reply = engine.handleLine(line);
        // Setup replies are checked only for "ERR", so any acknowledgement passes. ASSERT ends the
        // case at a refused setup line and names it, rather than reporting a wrong final reply.
        ASSERT_EQ(reply.find("ERR"), std::string::npos) << line;
    }
    // The comparison is exact. A read must echo its code, one space, the field and a single CR. A
    // setting such as "01 190C1F173B3B" is answered by its code and CR alone.
    EXPECT_EQ(engine.handleLine(c.request), c.reply);
}

// The generator uses each row's name as the test name, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EngineCommand, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One request that must be refused. The expected reply is the echoed code, or the lone character
// for a one-character line, then CR, "ERR" and CR.
struct RefusalCase {
    const char* name;
    std::string request;
    std::string reply;
};

// The refusals cover impossible field values (month 13, 30 February, hour 24, day 0 or 32, minute
// 60), wrong lengths, lower-case or non-hex digits, a parameter on a read code, and block ranges
// that start at 0, run backwards or end past record 0x7530 = 30000.
const RefusalCase kRefusalCases[] = {
    {"unknown_code", "99 ", "99\rERR\r"},
    {"read_with_parameter", "02 00", "02\rERR\r"},
    {"no_space_after_code", "02X", "02\rERR\r"},
    {"single_character", "X", "X\rERR\r"},
    {"clock_month_13", "01 180D050D0709", "01\rERR\r"},
    {"clock_30_february", "01 18021E000000", "01\rERR\r"},
    {"clock_hour_24", "01 180B05180000", "01\rERR\r"},
    {"clock_lower_case", "01 180b050d0709", "01\rERR\r"},
    {"clock_short", "01 180B050D07", "01\rERR\r"},
    {"interval_unit_2", "11 0201", "11\rERR\r"},
    {"interval_value_0", "11 0100", "11\rERR\r"},
    {"interval_short", "11 01", "11\rERR\r"},
    {"reservation_day_32", "14 200000", "14\rERR\r"},
    {"reservation_day_0", "14 000000", "14\rERR\r"},
    {"reservation_minute_60", "14 01003C", "14\rERR\r"},
    {"reservation_interval_0", "16 0000", "16\rERR\r"},
    {"stop_with_parameter", "17 00", "17\rERR\r"},
    {"alarm_short", "18 800", "18\rERR\r"},
    {"interval_only_value_0", "1C 0000", "1C\rERR\r"},
    {"block_from_0", "21 00000001", "21\rERR\r"},
    {"block_backwards", "21 00020001", "21\rERR\r"},
    {"block_past_memory", "21 00017531", "21\rERR\r"},
    {"block_short", "21 0001", "21\rERR\r"},
    {"mode_02", "43 02", "43\rERR\r"},
    {"name_short", "46 414243", "46\rERR\r"},
    {"name_not_hex", "46 4142434G", "46\rERR\r"},
    {"mark_not_hex", "48 0X", "48\rERR\r"},
    {"usage_02", "60 02", "60\rERR\r"},
};

class EngineRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Everything the PC reads in a status read, as one text.
std::string statusReplies(LoggerEngine& engine) {
    // Collects every read reply into one string, so a change to any readable field shows up as a
    // difference between two snapshots.
    std::string all;
    for (const char* code : {"02 ", "12 ", "13 ", "15 ", "1A ", "1B ", "23 ", "42 ", "44 ", "45 ", "47 ",
                             "49 ", "50 ", "61 ", "62 "}) {
        // Each reply ends in CR, so the fields of neighbouring codes cannot run together in the
        // joined text.
        all += engine.handleLine(code);
    }
    return all;
}

// Snapshots before and after the refused request must be equal. The reads themselves must leave
// the state alone. The clock field stays equal because advanceTo is never called here.
TEST_P(EngineRefusal, RefusesAndChangesNothing) {
    const RefusalCase& c = GetParam();
    LoggerEngine engine = constantInputEngine();
    const std::string before = statusReplies(engine);
    EXPECT_EQ(engine.handleLine(c.request), c.reply);
    EXPECT_EQ(statusReplies(engine), before);
}

INSTANTIATE_TEST_SUITE_P(Table, EngineRefusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty line is answered with nothing at all, unlike the single character "X", which is refused
// with ERR.
TEST(Engine, EmptyLineGetsNoReply) {
    LoggerEngine engine = constantInputEngine();
    EXPECT_EQ(engine.handleLine(""), "");
}

// Setting the clock keeps its offset from the PC clock, so two PC seconds later it reads 23:59:59
// + 2 s = 00:00:01 of the next year, crossing month and year: 1A0101000001.
TEST(Engine, ClockKeepsItsOffsetAsThePcClockRuns) {
    LoggerEngine engine = constantInputEngine();
    engine.handleLine("01 190C1F173B3B"); // 2025/12/31 23:59:59
    engine.advanceTo(afterSeconds(t0(), 2));
    EXPECT_EQ(engine.handleLine("02 "), "02 1A0101000001\r"); // 2026/01/01 00:00:01
}

// Moving the PC time an hour back leaves the clock at the fixed time's reading rather than an hour
// earlier.
TEST(Engine, PcClockGoingBackIsIgnored) {
    LoggerEngine engine = constantInputEngine();
    engine.advanceTo(afterSeconds(t0(), -3600));
    EXPECT_EQ(engine.handleLine("02 "), "02 180B050D0709\r");
}

// 0x7530 = 30000 records, each four hex digits and a comma, plus "21 " and the CR: 3 + 150000 + 1
// = 150004 bytes. No recording was started, so every record reads FFFF.
TEST(Engine, WholeMemoryCanBeReadInOneBlock) {
    LoggerEngine engine = constantInputEngine();
    const std::string reply = engine.handleLine("21 00017530");
    EXPECT_EQ(reply.size(), 3 + 30000 * 5 + 1u);
    // The last six bytes show the final record is unrecorded and that the reply keeps a comma
    // after the last record before the CR.
    EXPECT_EQ(reply.substr(reply.size() - 6), "FFFF,\r");
}

} // namespace
} // namespace talix::sim::test
