// Recording over accelerated time: records fall due at the interval, the memory
// wraps or fills, reservations start on time, and every record holds the input
// at the time the PC will give it.
#include "sim/hex_field.h"
#include "sim/raw_count.h"
#include "sim/second_number.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

namespace talix::sim::test {
namespace {

// An input that changes every second, so a record taken at the wrong time shows.
double ramp(double dayNumber) {
    // Steps 0.01 V every second and repeats every 3000 s, so records taken at different seconds
    // within a cycle hold different counts.
    return static_cast<double>(secondNumber(dayNumber) % 3000) / 100.0; // 0 .. 29.99 V
}

LoggerEngine rampEngine() {
    // Starts from a default LoggerState with the ramp as input, and sets the PC time to t0 before
    // any command.
    LoggerEngine engine(LoggerState{}, ramp);
    engine.advanceTo(t0());
    return engine;
}

int pointer(LoggerEngine& engine) {
    // The "23 " reply is "23 " followed by four hex digits of byte count. substr(3, 4) takes those
    // digits, and dividing by 2 gives the number of records.
    return static_cast<int>(*parseHexField(engine.handleLine("23 ").substr(3, 4))) / 2;
}

TEST(Recording, RecordsFallDueAtTheInterval) {
    LoggerEngine engine = rampEngine();
    // 000A is 10 seconds. The first record is taken at once, so the pointer is 1 until 10 s. By 95
    // s there are records at 0, 10, ..., 90, ten of them: 20 bytes = 0x14.
    engine.handleLine("11 000A"); // 10 seconds; the first record at once
    EXPECT_EQ(pointer(engine), 1);
    engine.advanceTo(afterSeconds(t0(), 9));
    EXPECT_EQ(pointer(engine), 1);
    engine.advanceTo(afterSeconds(t0(), 10));
    EXPECT_EQ(pointer(engine), 2);
    engine.advanceTo(afterSeconds(t0(), 95));
    EXPECT_EQ(engine.handleLine("23 "), "23 0014\r"); // 10 records, 20 bytes
}

TEST(Recording, RecordsHoldTheInputAtTheirOwnTimeHoweverTimeAdvances) {
    // One engine advances in 13-second steps, the other jumps straight to 5000 s. Their memories
    // must be equal, so each record is computed at its own due time, not when advanceTo is called.
    // Records at 0, 7, ..., 4998 give 5000 / 7 + 1 = 715.
    LoggerEngine stepped = rampEngine();
    LoggerEngine jumped = rampEngine();
    stepped.handleLine("11 0007");
    jumped.handleLine("11 0007");
    for (int s = 1; s <= 5000; s += 13)
        stepped.advanceTo(afterSeconds(t0(), s));
    stepped.advanceTo(afterSeconds(t0(), 5000));
    jumped.advanceTo(afterSeconds(t0(), 5000));
    ASSERT_EQ(stepped.state().memoryPointer, 5000 / 7 + 1);
    EXPECT_EQ(stepped.state().memory, jumped.state().memory);
    const std::int64_t start = secondNumber(t0());
    // These are the first, second, a middle and the last (at 4998 s) records. Record k holds the
    // ramp at start + 7k seconds.
    for (int k : {0, 1, 500, 714}) {
        EXPECT_EQ(stepped.state().memory[static_cast<std::size_t>(k)],
                  countOfVolts(ramp(dayNumberOfSecond(start + 7 * k)), UsageMode::Alone))
            << "record " << k + 1;
    }
}

// One wrap row: loop mode on or off, the number of one-second records, then the expected pointer
// (in records), loop count and recording flag.
struct WrapCase {
    const char* name;
    bool loop;
    int records;
    int pointer;
    int loopCount;
    bool recording;
};

// The memory holds 30000 records. Looping wraps the pointer to 1 and adds one to the loop count:
// 30001 records give pointer 1, count 1. After the fourth wrap the pass that fills the memory
// again stops recording at 5 × 30000 = 150000. One-time mode stops at 30000.
const WrapCase kWrapCases[] = {
    {"loop_first", true, 1, 1, 0, true},
    {"loop_just_full", true, 30000, 30000, 0, true},
    {"loop_first_wrap", true, 30001, 1, 1, true},
    {"loop_second_pass_full", true, 60000, 30000, 1, true},
    {"loop_second_wrap", true, 60001, 1, 2, true},
    {"loop_fourth_wrap", true, 120001, 1, 4, true},
    {"loop_stops_full_after_fourth_wrap", true, 150000, 30000, 4, false},
    {"loop_stays_stopped", true, 200000, 30000, 4, false},
    {"one_time_not_yet_full", false, 29999, 29999, 0, true},
    {"one_time_stops_full", false, 30000, 30000, 0, false},
    {"one_time_stays_stopped", false, 40000, 30000, 0, false},
};

class RecordingWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(RecordingWrap, PointerLoopCountAndState) {
    const WrapCase& c = GetParam();
    LoggerEngine engine = constantInputEngine();
    // The mode is set before the start because the start takes the mode, as
    // mode_setting_waits_for_start shows.
    engine.handleLine(c.loop ? "43 01" : "43 00");
    engine.handleLine("11 0001"); // 1 second
    // Records fall at 0, 1, ..., n − 1 seconds, so advancing to records − 1 s yields exactly
    // c.records records.
    engine.advanceTo(afterSeconds(t0(), c.records - 1));
    EXPECT_EQ(pointer(engine), c.pointer);
    EXPECT_EQ(engine.handleLine("44 "),
              std::string("44 ") + (c.loop ? "01" : "00") + hex(c.loopCount, 2) + "\r");
    EXPECT_EQ(engine.handleLine("42 "), c.recording ? "42 01\r" : "42 00\r");
}

INSTANTIATE_TEST_SUITE_P(Table, RecordingWrap, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Recording, WrappedMemoryHoldsTheNewestRecords) {
    LoggerEngine engine = rampEngine();
    engine.handleLine("43 01");
    engine.handleLine("11 0001");
    // 43200 = 30000 + 13200: one wrap, then 13200 records of the second pass.
    engine.advanceTo(afterSeconds(t0(), 43199)); // 43200 records: loop count 1, pointer 13200
    ASSERT_EQ(engine.state().loopCount, 1);
    ASSERT_EQ(engine.state().memoryPointer, 13200);
    const std::int64_t start = secondNumber(t0());
    // Position p holds record number p + 30000 * passes - 1 (counted from 0), passes
    // being one less for the positions after the pointer: the PC's time rule.
    for (int p : {1, 13200, 13201, 30000}) {
        // With p = 13200, index 43199 is the newest record. With p = 13201, index 13200 is the
        // oldest still kept, from the first pass. p = 1 gives 30000 and p = 30000 gives 29999.
        const int passes = p > 13200 ? 0 : 1;
        const std::int64_t index = p + 30000 * passes - 1;
        EXPECT_EQ(engine.state().memory[static_cast<std::size_t>(p - 1)],
                  countOfVolts(ramp(dayNumberOfSecond(start + index)), UsageMode::Alone))
            << "position " << p;
    }
}

// Stopping after 100 records freezes the pointer while time runs on, and keeps the downloaded
// mark. A new start resets the pointer to 1, clears the mark, and clears old records, so record 2
// reads FFFF again.
TEST(Recording, StopFreezesTheMemoryAndStartBeginsAfresh) {
    LoggerEngine engine = constantInputEngine();
    engine.handleLine("11 0001");
    engine.advanceTo(afterSeconds(t0(), 99));
    engine.handleLine("48 01");
    EXPECT_EQ(engine.handleLine("17 "), "17\r");
    engine.advanceTo(afterSeconds(t0(), 500));
    EXPECT_EQ(pointer(engine), 100);
    EXPECT_EQ(engine.handleLine("42 "), "42 00\r");
    EXPECT_EQ(engine.handleLine("49 "), "49 01\r");
    engine.handleLine("11 0001");
    EXPECT_EQ(pointer(engine), 1);
    EXPECT_EQ(engine.handleLine("49 "), "49 00\r");
    EXPECT_EQ(engine.handleLine("21 00010002"), "21 4EB9,FFFF,\r");
}

// The number of records follows PC time, not the logger clock: 110 at 109 s and 120 at 119 s,
// whichever way the clock was set. The start date keeps the clock reading from the moment
// recording began.
TEST(Recording, SettingTheClockNeitherAddsNorDropsRecords) {
    LoggerEngine engine = constantInputEngine();
    engine.handleLine("11 0001");
    engine.advanceTo(afterSeconds(t0(), 99));
    engine.handleLine("01 180B050E0709"); // one hour ahead
    engine.advanceTo(afterSeconds(t0(), 109));
    EXPECT_EQ(pointer(engine), 110);
    EXPECT_EQ(engine.handleLine("13 "), "13 180B050D0709\r");
    engine.handleLine("01 180B050C0709"); // back again, an hour behind the first setting
    engine.advanceTo(afterSeconds(t0(), 119));
    EXPECT_EQ(pointer(engine), 120);
}

// The interval-only command is refused while recording and leaves the interval at 0001. After a
// stop the same command is accepted.
TEST(Recording, IntervalOnlyIsRefusedWhileRecording) {
    LoggerEngine engine = constantInputEngine();
    engine.handleLine("11 0001");
    EXPECT_EQ(engine.handleLine("1C 0105"), "1C\rERR\r");
    EXPECT_EQ(engine.handleLine("12 "), "12 0001\r");
    engine.handleLine("17 ");
    EXPECT_EQ(engine.handleLine("1C 0105"), "1C\r");
    EXPECT_EQ(engine.handleLine("12 "), "12 0105\r");
}

// The PC time at registration, the DDhhmm reservation text, and the calendar time recording must
// start.
struct ReservationCase {
    const char* name;
    CalendarTime registeredAt;
    std::string reservation; // "14" parameter DDhhmm
    CalendarTime startsAt;
};

// A reservation falls on day DD of the current month when that minute is still ahead. At 13:07:09
// the minute 13:07 has passed, so it moves to the next month. A day the next month lacks moves on
// until a month has it: day 31 from November gives 31 December. 2024 has 29 February.
const ReservationCase kReservationCases[] = {
    {"later_today", {2024, 11, 5, 13, 7, 9}, "050E00", {2024, 11, 5, 14, 0, 0}},
    {"next_day", {2024, 11, 5, 13, 7, 9}, "060000", {2024, 11, 6, 0, 0, 0}},
    {"time_passed_today_goes_to_next_month", {2024, 11, 5, 13, 7, 9}, "050D00", {2024, 12, 5, 13, 0, 0}},
    {"same_minute_goes_to_next_month", {2024, 11, 5, 13, 7, 9}, "050D07", {2024, 12, 5, 13, 7, 0}},
    {"day_31_skips_a_short_month", {2024, 11, 5, 13, 7, 9}, "1F0000", {2024, 12, 31, 0, 0, 0}},
    {"day_30_skips_february", {2025, 2, 10, 8, 0, 0}, "1E0800", {2025, 3, 30, 8, 0, 0}},
    {"leap_day", {2024, 2, 10, 8, 0, 0}, "1D0800", {2024, 2, 29, 8, 0, 0}},
    {"over_the_year_end", {2024, 12, 31, 23, 59, 0}, "010000", {2025, 1, 1, 0, 0, 0}},
};

class RecordingReservation : public ::testing::TestWithParam<ReservationCase> {};

TEST_P(RecordingReservation, StartsAtItsDayHourAndMinute) {
    const ReservationCase& c = GetParam();
    // No clock setting is made, so the logger clock follows the PC time and the reservation is
    // read in PC time.
    LoggerEngine engine(LoggerState{}, [](double) { return 12.0; });
    const double registered = makeDayNumber(c.registeredAt);
    const double due = makeDayNumber(c.startsAt);
    engine.advanceTo(registered);
    ASSERT_EQ(engine.handleLine("14 " + c.reservation), "14\r");
    ASSERT_EQ(engine.handleLine("16 0001"), "16\r");
    EXPECT_EQ(engine.handleLine("42 "), "42 04\r");
    // One second before the due time the logger is still only reserved with no records. Five
    // seconds after it, records at 0 to 5 s give 6.
    engine.advanceTo(afterSeconds(due, -1));
    EXPECT_EQ(engine.handleLine("42 "), "42 04\r");
    EXPECT_EQ(pointer(engine), 0);
    engine.advanceTo(afterSeconds(due, 5));
    EXPECT_EQ(engine.handleLine("42 "), "42 01\r");
    EXPECT_EQ(pointer(engine), 6); // records at 0..5 seconds after the reserved start
    std::string start;
    // The expected start date uses the reserved fields with a two-digit year and seconds 0.
    for (int v :
         {c.startsAt.year % 100, c.startsAt.month, c.startsAt.day, c.startsAt.hour, c.startsAt.minute, 0}) {
        start += hex(static_cast<std::uint32_t>(v), 2);
    }
    EXPECT_EQ(engine.handleLine("13 "), "13 " + start + "\r");
    EXPECT_EQ(engine.handleLine("12 "), "12 0001\r");
}

INSTANTIATE_TEST_SUITE_P(Table, RecordingReservation, ::testing::ValuesIn(kReservationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records every second from 13:07:09 give 3171 by 3170 s, with both flags set (05). At 14:00 the
// reservation takes over with fresh memory and a 10-second interval: records at 0, 10 and 20 s
// give 3 by 25 s later.
TEST(Recording, ReservationReplacesTheRunningRecordingWhenItComesDue) {
    LoggerEngine engine = rampEngine();
    engine.handleLine("11 0001");
    engine.handleLine("14 050E00"); // 14:00, 3171 seconds after T0
    engine.handleLine("16 000A");
    engine.advanceTo(afterSeconds(t0(), 3170));
    EXPECT_EQ(pointer(engine), 3171);
    EXPECT_EQ(engine.handleLine("42 "), "42 05\r");
    engine.advanceTo(afterSeconds(t0(), 3171 + 25));
    EXPECT_EQ(pointer(engine), 3);
    EXPECT_EQ(engine.handleLine("12 "), "12 000A\r");
    EXPECT_EQ(engine.handleLine("42 "), "42 01\r");
}

// The first stop cancels only the reservation and recording goes on (42 01), reaching 4001 records
// at 4000 s. A second stop then stops recording.
TEST(Recording, StopCancelsAReservationBeforeItStopsRecording) {
    LoggerEngine engine = constantInputEngine();
    engine.handleLine("11 0001");
    engine.handleLine("14 050E00");
    engine.handleLine("16 0001");
    EXPECT_EQ(engine.handleLine("17 "), "17\r");
    EXPECT_EQ(engine.handleLine("42 "), "42 01\r");
    engine.advanceTo(afterSeconds(t0(), 4000)); // past the cancelled 14:00
    EXPECT_EQ(pointer(engine), 4001);
    EXPECT_EQ(engine.handleLine("17 "), "17\r");
    EXPECT_EQ(engine.handleLine("42 "), "42 00\r");
}

// Starting at once drops the reservation: past 14:00 the interval is still 0005 (5 s). At 4000 s
// the pointer reads 4000 / 5 + 1 = 801.
TEST(Recording, StartNowDropsAReservation) {
    LoggerEngine engine = constantInputEngine();
    engine.handleLine("14 050E00");
    engine.handleLine("16 0001");
    engine.handleLine("11 0005");
    EXPECT_EQ(engine.handleLine("42 "), "42 01\r");
    engine.advanceTo(afterSeconds(t0(), 4000));
    EXPECT_EQ(engine.handleLine("12 "), "12 0005\r");
    EXPECT_EQ(pointer(engine), 801);
}

} // namespace
} // namespace talix::sim::test
