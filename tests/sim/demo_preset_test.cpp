// The demo logger as the PC downloads it: 30 days at 1 minute wrapped once, the
// newest 30000 minutes of an engine's supply voltage.
#include "sim/demo_preset.h"
#include "sim/hex_field.h"
#include "sim/second_number.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace talix::sim::test {
namespace {

struct DownloadedPoint {
    std::int64_t second; // PC-computed record time
    double volts;
};

// Reads the memory in blocks of 1000 and puts it in time order, as the PC does.
std::vector<DownloadedPoint> download(LoggerEngine& engine) {
    // 30,000 records, read as 30 blocks of 1,000 with the first and last record numbers as four
    // hex digits each.
    constexpr int kMax = 30000;
    std::vector<unsigned> counts;
    for (int first = 1; first <= kMax; first += 1000) {
        const std::string reply = engine.handleLine("21 " + hex(first, 4) + hex(first + 999, 4));
        // Each count is four hex digits plus one separator, starting after the three-character
        // echo of the command.
        for (std::size_t at = 3; at + 5 <= reply.size(); at += 5)
            counts.push_back(*parseHexField(reply.substr(at, 4)));
    }
    // The "23" reply counts bytes, so halving it gives the record position.
    const int pointer = static_cast<int>(*parseHexField(engine.handleLine("23 ").substr(3, 4))) / 2;
    const int loops = static_cast<int>(*parseHexField(engine.handleLine("44 ").substr(5, 2)));
    const bool powerCase = engine.handleLine("62 ") == "62 1\r";
    // Six two-digit hex fields follow: years after 2000, month, day, hour, minute and second.
    const std::string start = engine.handleLine("13 ").substr(3, 12);
    int f[6];
    for (int i = 0; i < 6; ++i)
        f[i] = static_cast<int>(*parseHexField(start.substr(2 * i, 2)));
    const std::int64_t startSecond = secondNumber(makeDayNumber(2000 + f[0], f[1], f[2], f[3], f[4], f[5]));

    std::vector<DownloadedPoint> points;
    for (int i = 0; i < kMax; ++i) {
        // Positions after the pointer were written on the previous pass, so they come first; with
        // the pointer at 13200, the first point is position 13201 and the last is 13200.
        const int position = (pointer + i) % kMax + 1; // oldest first after a wrap
        const int passes = position > pointer ? loops - 1 : loops;
        // With L passes, position 13201 gets index 13200 + 30000(L-1) and position 13200 gets
        // 13199 + 30000L, which puts 29,999 minutes between the first and last points.
        const std::int64_t index = position + std::int64_t{kMax} * passes - 1;
        points.push_back({startSecond + index * 60,
                          decodedVolts(counts[static_cast<std::size_t>(position - 1)], powerCase)});
    }
    return points;
}

// Minutes at or above 13 V per calendar day, for the days fully inside the download.
std::map<std::int64_t, int> runningMinutesPerFullDay(const std::vector<DownloadedPoint>& points) {
    std::map<std::int64_t, int> minutes;
    std::map<std::int64_t, int> samples;
    for (const DownloadedPoint& p : points) {
        // Integer division groups seconds into days on the same scale as secondNumber.
        const std::int64_t day = p.second / kSecondsPerDay;
        ++samples[day];
        minutes[day] += p.volts >= 13.0 ? 1 : 0;
    }
    std::map<std::int64_t, int> full;
    for (const auto& [day, count] : samples) {
        // Only days with all 1,440 minutes count, so the partial days at both ends of the download
        // are dropped.
        if (count == 1440) full[day] = minutes[day];
    }
    return full;
}

class DemoPresetTest : public ::testing::Test {
protected:
    LoggerEngine demo = DemoPreset::build(t0());
};

TEST_F(DemoPresetTest, WrappedOnceAndStillRecording) {
    EXPECT_EQ(demo.handleLine("44 "), "44 0101\r");
    EXPECT_EQ(demo.handleLine("23 "), "23 6720\r"); // pointer 13200, in bytes
    EXPECT_EQ(demo.handleLine("42 "), "42 01\r");
    EXPECT_EQ(demo.handleLine("12 "), "12 0101\r");
    EXPECT_EQ(demo.handleLine("50 "), "50 01\r");
    EXPECT_EQ(demo.handleLine("62 "), "62 1\r");
    EXPECT_EQ(demo.handleLine("47 "), "47 454E4731\r"); // ENG1
    EXPECT_EQ(demo.handleLine("49 "), "49 00\r");
    // 43199 minutes before 13:07 on 5 November 2024: 13:08 on 6 October.
    EXPECT_EQ(demo.handleLine("13 "), "13 180A060D0800\r");
    EXPECT_EQ(demo.handleLine("02 "), "02 180B050D0709\r");
}

TEST_F(DemoPresetTest, NewestRecordIsTheLastWholeMinute) {
    const std::vector<DownloadedPoint> points = download(demo);
    EXPECT_EQ(points.back().second, secondNumber(makeDayNumber(2024, 11, 5, 13, 7, 0)));
    // 30,000 records one minute apart span 29,999 minutes.
    EXPECT_EQ(points.back().second - points.front().second, 29999 * 60);
}

TEST_F(DemoPresetTest, KeepsRecordingAtTheMinuteUntilStopped) {
    demo.advanceTo(makeDayNumber(2024, 11, 5, 13, 9, 0));
    EXPECT_EQ(demo.handleLine("23 "), "23 6724\r"); // two more records
    // After "17" the pointer stays put even a day later.
    demo.handleLine("17 ");
    demo.advanceTo(makeDayNumber(2024, 11, 6));
    EXPECT_EQ(demo.handleLine("23 "), "23 6724\r");
    EXPECT_EQ(demo.handleLine("42 "), "42 00\r");
}

TEST_F(DemoPresetTest, VoltagesStayInTheRestingAndRunningBands) {
    for (const DownloadedPoint& p : download(demo)) {
        const bool resting = p.volts >= 12.3 && p.volts <= 12.5;
        // The 0.001 margin tolerates rounding in decodedVolts at the band edges.
        const bool running = p.volts >= 13.8 - 0.001 && p.volts <= 14.4 + 0.001;
        ASSERT_TRUE(resting || running) << p.volts << " V at second " << p.second;
    }
}

TEST_F(DemoPresetTest, MostDaysRunForHoursAndSomeDaysStayIdle) {
    const std::map<std::int64_t, int> days = runningMinutesPerFullDay(download(demo));
    ASSERT_GE(days.size(), 19u);
    int idle = 0;
    int running = 0;
    for (const auto& [day, minutes] : days) {
        if (minutes == 0) ++idle;
        if (minutes >= 60) ++running;
        EXPECT_LE(minutes, 15 * 60) << "day " << day;
    }
    EXPECT_GE(idle, 2);
    // Integer arithmetic, e.g. 20 full days require at least 13 running days.
    EXPECT_GE(running, days.size() * 2 / 3);
}

TEST_F(DemoPresetTest, RunsLastOneToFiveHours) {
    const std::vector<DownloadedPoint> points = download(demo);
    int runLength = 0;
    int runs = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].volts >= 13.0) {
            ++runLength;
            continue;
        }
        if (runLength > 0 &&
            i > static_cast<std::size_t>(runLength)) { // skip a run cut by the download's start
            ++runs;
            EXPECT_GE(runLength, 60);
            EXPECT_LE(runLength, 300);
        }
        runLength = 0;
    }
    EXPECT_GE(runs, 15);
}

TEST(DemoPreset, SameDaysWhateverTheDate) {
    LoggerEngine a = DemoPreset::build(makeDayNumber(2024, 11, 5, 13, 7, 9));
    LoggerEngine b = DemoPreset::build(makeDayNumber(2025, 6, 20, 13, 7, 9));
    const auto daysA = runningMinutesPerFullDay(download(a));
    const auto daysB = runningMinutesPerFullDay(download(b));
    // Days are compared by their order, not by their keys, since the two dates give different day
    // numbers.
    ASSERT_EQ(daysA.size(), daysB.size());
    auto itB = daysB.begin();
    for (const auto& [day, minutes] : daysA) {
        EXPECT_EQ(minutes, itB->second) << "day " << day;
        ++itB;
    }
}

TEST(DemoPreset, SameMemoryForTheSameTime) {
    // Building twice from the same time must give identical memory.
    EXPECT_EQ(DemoPreset::build(t0()).state().memory, DemoPreset::build(t0()).state().memory);
}

} // namespace
} // namespace talix::sim::test
