// Day range, threshold rule and daily operating hours of the operating-time model.
#include "ope_time_test_data.h"
#include "opetime/ope_time.h"

#include <gtest/gtest.h>

using talix::Class_AllData;
using talix::Class_OpeTime;
using talix::test::At;
using talix::test::Day0;
using talix::test::Sample;
using talix::test::VoltageRecord;

namespace {

// 1e-4 hours is about a third of a second, slack for hours held in single precision.
constexpr double kHourTolerance = 1e-4;

// Day j of the model lands at index j, so the vector lines up with the expected hours of each
// case.
std::vector<float> HoursPerDay(const Class_OpeTime& model) {
    std::vector<float> hours;
    for (int j = 0; j < model.DayCount(); ++j)
        hours.push_back(model.GetOneDay(j)->G_Data().GetOpeTime());
    return hours;
}

} // namespace

// Peaks above 20 V give 26, any other peak gives 13; setting 99 first shows that SetInitThreshold
// overwrites an earlier threshold even when there is no peak.
TEST(OpeTimeThreshold, StartsAt13AndFollowsThePeakOfChannel1) {
    EXPECT_EQ(Class_OpeTime().Threshold(), 13.0);
    const struct {
        std::vector<double> volts;
        double expected;
    } cases[] = {
        {{12.0, 20.0, 14.0}, 13.0}, // a peak of exactly 20 V is still a 12 V system
        {{12.0, 20.1}, 26.0},       {{27.5}, 26.0},
        {{-3.0, -1.0}, 13.0},       {{}, 13.0}, // no points: no peak to go by
    };
    for (const auto& c : cases) {
        std::vector<Sample> samples;
        for (std::size_t i = 0; i < c.volts.size(); ++i)
            samples.push_back({At(0, static_cast<int>(i)), c.volts[i]});
        Class_OpeTime model;
        model.setThreshold(99.0);
        model.SetInitThreshold(*VoltageRecord(samples));
        EXPECT_EQ(model.Threshold(), c.expected) << c.volts.size() << " samples";
    }
}

// Times and run markers but no channel: there is no peak, and the threshold stays 13.
TEST(OpeTimeThreshold, RecordWithoutValueChannelKeeps13) {
    Class_AllData data;
    data.RecDate.AddOneData(At(0, 10));
    data.DataType.AddOneData(1);
    Class_OpeTime model;
    model.SetInitThreshold(data);
    EXPECT_EQ(model.Threshold(), 13.0);
}

// Start and end are the whole day numbers of the first and last sample, and count is end - start +
// 1; 23:50 on day 0 to 00:10 on day 2 gives 0, 2 and 3 days.
TEST(OpeTimeDays, DayRangeCoversEveryCalendarDayOfTheRecord) {
    const struct {
        const char* name;
        std::vector<double> times;
        int startOffset, endOffset, count;
    } cases[] = {
        {"one sample", {At(0, 10)}, 0, 0, 1},
        {"within one day", {At(0, 0), At(0, 23, 59, 59)}, 0, 0, 1},
        {"23:50 to 00:10 two days later", {At(0, 23, 50), At(1, 12), At(2, 0, 10)}, 0, 2, 3},
        {"ends exactly at midnight", {At(0, 22), At(1, 0)}, 0, 1, 2},
        {"115 days", {At(0, 1), At(114, 23)}, 0, 114, 115},
    };
    for (const auto& c : cases) {
        std::vector<Sample> samples;
        for (double t : c.times)
            samples.push_back({t, 12.0});
        const auto data = VoltageRecord(samples);
        EXPECT_EQ(Class_OpeTime::GetStartDay(*data), Day0() + c.startOffset) << c.name;
        EXPECT_EQ(Class_OpeTime::GetEndDay(*data), Day0() + c.endOffset) << c.name;
        EXPECT_EQ(Class_OpeTime::DayCount(*data), c.count) << c.name;

        Class_OpeTime model;
        model.SetData(*data);
        ASSERT_EQ(model.DayCount(), c.count) << c.name;
        for (int j = 0; j < c.count; ++j) {
            // Day j covers [start + j, start + j + 1), with the end at the next midnight.
            EXPECT_EQ(model.GetOneDay(j)->date_(), Day0() + c.startOffset + j) << c.name;
            EXPECT_EQ(model.GetOneDay(j)->Date_End(), Day0() + c.startOffset + j + 1) << c.name;
        }
        // An index past either end gives nullptr, not the nearest day.
        EXPECT_EQ(model.GetOneDay(c.count), nullptr) << c.name;
        EXPECT_EQ(model.GetOneDay(-1), nullptr) << c.name;
    }
}

TEST(OpeTimeDays, EmptyRecordHasNoDays) {
    Class_AllData data;
    Class_OpeTime model;
    model.SetData(data);
    EXPECT_EQ(Class_OpeTime::DayCount(data), 0);
    EXPECT_EQ(model.DayCount(), 0);
    EXPECT_EQ(model.GetOneDay(0), nullptr);
    EXPECT_EQ(model.AccumulationOpeTime(), 0.0F);
}

// A file line with an empty time reads as day number 0 (1899): the span then does
// not fit the 16-bit day count, and the model holds no days instead of failing.
TEST(OpeTimeDays, SpanBeyondA16BitCountGivesNoDays) {
    const auto tooLong = VoltageRecord({{0.0, 14.0}, {At(0, 10), 14.0}});
    EXPECT_EQ(Class_OpeTime::DayCount(*tooLong), 0);
    Class_OpeTime model;
    model.SetData(*tooLong);
    EXPECT_EQ(model.DayCount(), 0);

    const double start = Day0();
    // start + 32766.5 lies on day 32766, so the count is 32767, the largest signed 16-bit value.
    const auto longest = VoltageRecord({{start, 14.0}, {start + 32766.5, 12.0}});
    EXPECT_EQ(Class_OpeTime::DayCount(*longest), 32767);
}

// In the 24 V case, 01:00 at 27 V holds 1 h and 03:00 at exactly 26 V holds 2 h, while 25.9 V
// holds nothing: 3 h in all.
TEST(OpeTimeDays, DailyHoursAreASampleAndHoldReading) {
    const struct {
        const char* name;
        std::vector<Sample> samples;
        double threshold;
        std::vector<double> hours;
    } cases[] = {
        {"10 minutes above, then below", {{At(0, 10), 14.0}, {At(0, 10, 10), 12.0}}, 13.0, {1.0 / 6.0}},
        {"exactly at the threshold counts", {{At(0, 10), 13.0}, {At(0, 10, 10), 12.0}}, 13.0, {1.0 / 6.0}},
        {"just below the threshold", {{At(0, 10), 12.99}, {At(0, 10, 10), 14.0}}, 13.0, {0.0}},
        {"the last sample holds nothing", {{At(0, 10), 12.0}, {At(0, 10, 10), 14.0}}, 13.0, {0.0}},
        {"a single sample holds nothing", {{At(0, 10), 14.0}}, 13.0, {0.0}},
        {"nothing before the first sample",
         {{At(0, 6), 14.0}, {At(0, 7), 14.0}, {At(0, 8), 1.0}},
         13.0,
         {2.0}},
        {"a 24 V system against 26 V",
         {{At(0, 1), 27.0}, {At(0, 2), 25.9}, {At(0, 3), 26.0}, {At(0, 5), 0.0}},
         26.0,
         {3.0}},
        {"running across midnight",
         {{At(0, 23), 14.0}, {At(1, 1), 14.0}, {At(1, 2), 12.0}, {At(1, 3), 12.0}},
         13.0,
         {1.0, 2.0}},
        {"a sample exactly at midnight belongs to both days",
         {{At(0, 22), 14.0}, {At(1, 0), 14.0}, {At(1, 3), 12.0}, {At(1, 4), 12.0}},
         13.0,
         {2.0, 3.0}},
        {"the last sample at midnight", {{At(0, 22), 14.0}, {At(1, 0), 14.0}}, 13.0, {2.0, 0.0}},
        // A day without samples stays empty; the next day's first stretch holds the
        // state of the last sample before it, however old.
        {"a whole day without samples",
         {{At(0, 12), 14.0}, {At(2, 12), 12.0}, {At(2, 13), 12.0}},
         13.0,
         {12.0, 0.0, 12.0}},
    };
    for (const auto& c : cases) {
        const auto data = VoltageRecord(c.samples);
        Class_OpeTime model;
        // The threshold is set before SetData so the hours are counted against it.
        model.setThreshold(c.threshold);
        model.SetData(*data);
        const auto hours = HoursPerDay(model);
        ASSERT_EQ(hours.size(), c.hours.size()) << c.name;
        double total = 0.0;
        for (std::size_t j = 0; j < hours.size(); ++j) {
            EXPECT_NEAR(hours[j], c.hours[j], kHourTolerance) << c.name << ", day " << j;
            total += c.hours[j];
        }
        // The accumulated total is the sum of the day hours.
        EXPECT_NEAR(model.AccumulationOpeTime(), total, kHourTolerance) << c.name;
    }
}

// The hold crosses run boundaries: a run marker in the middle of a record does not
// end the previous sample's state.
TEST(OpeTimeDays, RunMarkersDoNotCutTheHold) {
    const auto data = VoltageRecord({{At(0, 8), 14.0}, {At(0, 9), 12.0}, {At(0, 10), 12.0}});
    // Row 2 (10:00) is marked as a run start; the 08:00 hold up to 09:00 still counts as 1 hour.
    data->DataType.ChangeBaseValue(2, 1);
    Class_OpeTime model;
    model.SetData(*data);
    EXPECT_NEAR(model.GetOneDay(0)->G_Data().GetOpeTime(), 1.0, kHourTolerance);
}

// Without a channel the times still make two days, but no row operates.
TEST(OpeTimeDays, RecordWithoutValueChannelCountsNothing) {
    Class_AllData data;
    for (double t : {At(0, 8), At(0, 9), At(1, 9)}) {
        data.RecDate.AddOneData(t);
        data.DataType.AddOneData(0);
    }
    Class_OpeTime model;
    model.SetData(data);
    ASSERT_EQ(model.DayCount(), 2);
    EXPECT_EQ(model.AccumulationOpeTime(), 0.0F);
}

// Case 2: the 22:00 sample at 14 V holds across midnight, giving day 1 a zero-length operating
// segment at 00:00; the 07:00 sample, the last one, holds nothing, so the day ends not operating.
TEST(OpeTimeSegments, SamplesBoundSegmentsAndNeighboursOfOneStateJoin) {
    using Segments = std::vector<talix::Class_OpeTime_OneGData>;
    const std::vector<Sample> acrossMidnight = {
        {At(0, 22), 14.0}, {At(1, 0), 12.0}, {At(1, 6), 14.0}, {At(1, 7), 14.0}};
    const struct {
        const char* name;
        std::vector<Sample> samples;
        int day;
        Segments segments;
    } cases[] = {
        {"before the first sample, 22:00 to midnight, and the empty stretch the midnight sample bounds",
         acrossMidnight,
         0,
         {{At(0, 0), At(0, 22), false}, {At(0, 22), At(1, 0), true}, {At(1, 0), At(1, 0), false}}},
        {"the midnight sample bounds an empty first segment; the last sample holds nothing",
         acrossMidnight,
         1,
         {{At(1, 0), At(1, 0), true},
          {At(1, 0), At(1, 6), false},
          {At(1, 6), At(1, 7), true},
          {At(1, 7), At(2, 0), false}}},
        {"three samples above the threshold make one operating segment",
         {{At(0, 9), 12.0},
          {At(0, 10), 14.0},
          {At(0, 10, 10), 15.0},
          {At(0, 10, 20), 13.0},
          {At(0, 10, 30), 12.0},
          {At(0, 11), 12.0}},
         0,
         {{At(0, 0), At(0, 10), false}, {At(0, 10), At(0, 10, 30), true}, {At(0, 10, 30), At(1, 0), false}}},
    };
    for (const auto& c : cases) {
        const auto data = VoltageRecord(c.samples);
        Class_OpeTime model;
        model.SetData(*data);
        const auto& g = model.GetOneDay(c.day)->G_Data();
        // Size() is the last segment index, one less than the count, and -1 when a day holds no
        // segment.
        ASSERT_EQ(g.Size(), static_cast<int>(c.segments.size()) - 1) << c.name;
        for (int k = 0; k <= g.Size(); ++k) {
            const auto* s = g.GetOneGData(k);
            const auto& e = c.segments[static_cast<std::size_t>(k)];
            EXPECT_DOUBLE_EQ(s->Starttime, e.Starttime) << c.name << ", segment " << k;
            EXPECT_DOUBLE_EQ(s->Endtime, e.Endtime) << c.name << ", segment " << k;
            EXPECT_EQ(s->Value, e.Value) << c.name << ", segment " << k;
        }
        // Indices just outside 0..Size() give nullptr.
        EXPECT_EQ(g.GetOneGData(-1), nullptr) << c.name;
        EXPECT_EQ(g.GetOneGData(g.Size() + 1), nullptr) << c.name;
    }
}
