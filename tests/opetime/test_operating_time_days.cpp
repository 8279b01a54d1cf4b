// Day range, threshold rule and daily operating hours of the operating-time model.
#include "core/format.h"
#include "ope_time_test_data.h"
#include "opetime/operating_time.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using talix::DataSet;
using talix::OperatingTime;
using talix::test::at;
using talix::test::day0;
using talix::test::Sample;
using talix::test::voltageRecord;

namespace {

constexpr double kHourTolerance = 1e-4;

std::vector<double> hoursPerDay(const OperatingTime& model) {
    std::vector<double> hours;
    for (int j = 0; j < model.dayCount(); ++j)
        hours.push_back(model.oneDay(j)->gData().hours());
    return hours;
}

} // namespace

TEST(OpeTimeThreshold, StartsAt13AndFollowsThePeakOfChannel1) {
    EXPECT_EQ(OperatingTime().threshold(), 13.0);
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
            samples.push_back({at(0, static_cast<int>(i)), c.volts[i]});
        OperatingTime model;
        model.setThreshold(99.0);
        model.setInitThreshold(*voltageRecord(samples));
        EXPECT_EQ(model.threshold(), c.expected) << c.volts.size() << " samples";
    }
}

TEST(OpeTimeThreshold, RecordWithoutValueChannelKeeps13) {
    DataSet data;
    data.times.append(at(0, 10));
    data.runMarkers.append(1);
    OperatingTime model;
    model.setInitThreshold(data);
    EXPECT_EQ(model.threshold(), 13.0);
}

TEST(OpeTimeDays, DayRangeCoversEveryCalendarDayOfTheRecord) {
    const struct {
        const char* name;
        std::vector<double> times;
        int startOffset, endOffset, count;
    } cases[] = {
        {"one sample", {at(0, 10)}, 0, 0, 1},
        {"within one day", {at(0, 0), at(0, 23, 59, 59)}, 0, 0, 1},
        {"23:50 to 00:10 two days later", {at(0, 23, 50), at(1, 12), at(2, 0, 10)}, 0, 2, 3},
        {"ends exactly at midnight", {at(0, 22), at(1, 0)}, 0, 1, 2},
        {"115 days", {at(0, 1), at(114, 23)}, 0, 114, 115},
    };
    for (const auto& c : cases) {
        std::vector<Sample> samples;
        for (double t : c.times)
            samples.push_back({t, 12.0});
        const auto data = voltageRecord(samples);
        EXPECT_EQ(OperatingTime::startDay(*data), day0() + c.startOffset) << c.name;
        EXPECT_EQ(OperatingTime::endDay(*data), day0() + c.endOffset) << c.name;
        EXPECT_EQ(OperatingTime::dayCount(*data), c.count) << c.name;

        OperatingTime model;
        model.setDataSet(*data);
        ASSERT_EQ(model.dayCount(), c.count) << c.name;
        for (int j = 0; j < c.count; ++j) {
            EXPECT_EQ(model.oneDay(j)->date(), day0() + c.startOffset + j) << c.name;
            EXPECT_EQ(model.oneDay(j)->dateEnd(), day0() + c.startOffset + j + 1) << c.name;
        }
        EXPECT_EQ(model.oneDay(c.count), nullptr) << c.name;
        EXPECT_EQ(model.oneDay(-1), nullptr) << c.name;
    }
}

TEST(OpeTimeDays, EmptyRecordHasNoDays) {
    DataSet data;
    OperatingTime model;
    model.setDataSet(data);
    EXPECT_EQ(OperatingTime::dayCount(data), 0);
    EXPECT_EQ(model.dayCount(), 0);
    EXPECT_EQ(model.oneDay(0), nullptr);
    EXPECT_EQ(model.accumulationOperatingTime(), 0.0);
}

// A file line with an empty time reads as day number 0 (1899): the span then does
// not fit the 16-bit day count, and the model holds no days instead of failing.
TEST(OpeTimeDays, SpanBeyondA16BitCountGivesNoDays) {
    const auto tooLong = voltageRecord({{0.0, 14.0}, {at(0, 10), 14.0}});
    EXPECT_EQ(OperatingTime::dayCount(*tooLong), 0);
    OperatingTime model;
    model.setDataSet(*tooLong);
    EXPECT_EQ(model.dayCount(), 0);

    const double start = day0();
    const auto longest = voltageRecord({{start, 14.0}, {start + 32766.5, 12.0}});
    EXPECT_EQ(OperatingTime::dayCount(*longest), 32767);
}

TEST(OpeTimeDays, DailyHoursAreASampleAndHoldReading) {
    const struct {
        const char* name;
        std::vector<Sample> samples;
        double threshold;
        std::vector<double> hours;
    } cases[] = {
        {"10 minutes above, then below", {{at(0, 10), 14.0}, {at(0, 10, 10), 12.0}}, 13.0, {1.0 / 6.0}},
        {"exactly at the threshold counts", {{at(0, 10), 13.0}, {at(0, 10, 10), 12.0}}, 13.0, {1.0 / 6.0}},
        {"just below the threshold", {{at(0, 10), 12.99}, {at(0, 10, 10), 14.0}}, 13.0, {0.0}},
        {"the last sample holds nothing", {{at(0, 10), 12.0}, {at(0, 10, 10), 14.0}}, 13.0, {0.0}},
        {"a single sample holds nothing", {{at(0, 10), 14.0}}, 13.0, {0.0}},
        {"nothing before the first sample",
         {{at(0, 6), 14.0}, {at(0, 7), 14.0}, {at(0, 8), 1.0}},
         13.0,
         {2.0}},
        {"a 24 V system against 26 V",
         {{at(0, 1), 27.0}, {at(0, 2), 25.9}, {at(0, 3), 26.0}, {at(0, 5), 0.0}},
         26.0,
         {3.0}},
        {"running across midnight",
         {{at(0, 23), 14.0}, {at(1, 1), 14.0}, {at(1, 2), 12.0}, {at(1, 3), 12.0}},
         13.0,
         {1.0, 2.0}},
        {"a sample exactly at midnight belongs to both days",
         {{at(0, 22), 14.0}, {at(1, 0), 14.0}, {at(1, 3), 12.0}, {at(1, 4), 12.0}},
         13.0,
         {2.0, 3.0}},
        {"the last sample at midnight", {{at(0, 22), 14.0}, {at(1, 0), 14.0}}, 13.0, {2.0, 0.0}},
        // A day without samples stays empty; the next day's first stretch holds the
        // state of the last sample before it, however old.
        {"a whole day without samples",
         {{at(0, 12), 14.0}, {at(2, 12), 12.0}, {at(2, 13), 12.0}},
         13.0,
         {12.0, 0.0, 12.0}},
    };
    for (const auto& c : cases) {
        const auto data = voltageRecord(c.samples);
        OperatingTime model;
        model.setThreshold(c.threshold);
        model.setDataSet(*data);
        const auto hours = hoursPerDay(model);
        ASSERT_EQ(hours.size(), c.hours.size()) << c.name;
        double total = 0.0;
        for (std::size_t j = 0; j < hours.size(); ++j) {
            EXPECT_NEAR(hours[j], c.hours[j], kHourTolerance) << c.name << ", day " << j;
            total += c.hours[j];
        }
        EXPECT_NEAR(model.accumulationOperatingTime(), total, kHourTolerance) << c.name;
    }
}

// The table, the header, talix-cli and the printouts show hours with one decimal:
// halves round away from zero on the operating minutes / 60, not on a binary
// approximation just below them.
TEST(OpeTimeDays, HoursRoundOnTheMinutesAsMeant) {
    const struct {
        int minutes;
        const char* shown;
    } cases[] = {
        {0, "0.0"},
        {3, "0.1"},
        {9, "0.2"},
        {33, "0.6"},
        {57, "1.0"},
        {87, "1.5"},
        {819, "13.7"},
        {13 * 60 + 21, "13.4"},
        {22 * 60 + 57, "23.0"},
        {60, "1.0"},
    };
    for (const auto& c : cases) {
        const auto data =
            voltageRecord({{at(0, 0, 30), 14.0}, {at(0, 0, 30 + c.minutes), 12.0}, {at(0, 23, 59), 12.0}});
        OperatingTime model;
        model.setDataSet(*data);
        ASSERT_EQ(model.dayCount(), 1);
        EXPECT_EQ(talix::formatNumber(model.oneDay(0)->gData().hours(), u"0.0"), QString::fromLatin1(c.shown))
            << c.minutes << " minutes";
        EXPECT_EQ(model.oneDay(0)->gData().operatingSeconds(), c.minutes * 60LL);
        EXPECT_EQ(model.accumulationOperatingTime(), model.oneDay(0)->gData().hours());
    }
}

// A file may hold its lines in any order (the list shows them so); the hours are
// those of the samples in time order, never below 0 or above 24 a day.
TEST(OpeTimeDays, RowsOutOfTimeOrderCountAsInTimeOrder) {
    const auto hoursOf = [](const std::vector<Sample>& samples) {
        OperatingTime model;
        model.setDataSet(*voltageRecord(samples));
        return hoursPerDay(model);
    };
    EXPECT_EQ(hoursOf({{at(0, 12), 14.0}, {at(0, 8), 14.0}, {at(0, 10), 10.0}}), std::vector<double>{2.0});

    const std::vector<Sample> inOrder = {{at(0, 6), 14.0},  {at(0, 9, 30), 12.0}, {at(0, 22), 14.0},
                                         {at(1, 1), 14.0},  {at(1, 2), 12.0},     {at(1, 13), 14.0},
                                         {at(1, 14), 12.0}, {at(2, 7), 14.0},     {at(2, 8, 45), 12.0}};
    const std::vector<double> expected = hoursOf(inOrder);
    ASSERT_EQ(expected, (std::vector<double>{3.5 + 2.0, 3.0, 1.75}));
    const std::vector<std::vector<int>> orders = {
        {8, 7, 6, 5, 4, 3, 2, 1, 0}, {4, 0, 8, 2, 6, 1, 5, 3, 7}, {1, 0, 2, 3, 4, 5, 6, 8, 7}};
    for (const auto& order : orders) {
        std::vector<Sample> shuffled;
        for (int i : order)
            shuffled.push_back(inOrder[static_cast<std::size_t>(i)]);
        const std::vector<double> hours = hoursOf(shuffled);
        EXPECT_EQ(hours, expected) << "order starting " << order[0] << order[1] << order[2];
        for (double h : hours) {
            EXPECT_GE(h, 0.0);
            EXPECT_LE(h, 24.0);
        }
    }
}

// Times changed in place after they were appended (the rows then no longer
// known to be in time order) are read in their new order.
TEST(OpeTimeDays, TimesChangedInPlaceAreReadInTheirNewOrder) {
    const auto data = voltageRecord({{at(0, 8), 14.0}, {at(0, 9), 12.0}, {at(0, 10), 12.0}});
    data->times.setValueAt(1, at(0, 11)); // the operating row now comes last
    OperatingTime model;
    model.setDataSet(*data);
    EXPECT_EQ(hoursPerDay(model), std::vector<double>{0.0});
}

// Real-time samples are appended in time order; one that is earlier than the
// last makes the model read the whole record in time order again.
TEST(OpeTimeDays, AnAppendedEarlierSampleIsPlacedByItsTime) {
    const auto data = voltageRecord({{at(0, 8), 14.0}, {at(0, 9), 12.0}, {at(0, 12), 12.0}});
    OperatingTime model;
    model.setDataSet(*data);
    ASSERT_EQ(hoursPerDay(model), std::vector<double>{1.0});
    data->append(*voltageRecord({{at(0, 10), 14.0}, {at(0, 13), 12.0}}, false));
    model.takeAddedRows(*data, 2);
    EXPECT_EQ(hoursPerDay(model), std::vector<double>{1.0 + 2.0});
}

// The hold crosses run boundaries: a run marker in the middle of a record does not
// end the previous sample's state.
TEST(OpeTimeDays, RunMarkersDoNotCutTheHold) {
    const auto data = voltageRecord({{at(0, 8), 14.0}, {at(0, 9), 12.0}, {at(0, 10), 12.0}});
    data->runMarkers.setValueAt(2, 1);
    OperatingTime model;
    model.setDataSet(*data);
    EXPECT_NEAR(model.oneDay(0)->gData().hours(), 1.0, kHourTolerance);
}

TEST(OpeTimeDays, RecordWithoutValueChannelCountsNothing) {
    DataSet data;
    for (double t : {at(0, 8), at(0, 9), at(1, 9)}) {
        data.times.append(t);
        data.runMarkers.append(0);
    }
    OperatingTime model;
    model.setDataSet(data);
    ASSERT_EQ(model.dayCount(), 2);
    EXPECT_EQ(model.accumulationOperatingTime(), 0.0);
}

// Rows appended from a record without channel 1 leave the channel shorter than the
// times: the rows it lacks count as not operating, in time order or not.
TEST(OpeTimeDays, RowsBeyondChannelOneCountAsNotOperating) {
    for (const std::vector<double>& times : {std::vector<double>{at(0, 8), at(0, 9), at(0, 10), at(0, 12)},
                                             std::vector<double>{at(0, 9), at(0, 8), at(0, 12), at(0, 10)}}) {
        DataSet data;
        talix::Channel volts;
        for (const double v : {14.0, 14.0})
            volts.append(v);
        data.addChannel(std::move(volts));
        for (const double t : times) {
            data.times.append(t);
            data.runMarkers.append(0);
        }
        OperatingTime model;
        model.setDataSet(data);
        ASSERT_EQ(model.dayCount(), 1);
        // The rows of 8:00 and 9:00 operate, held up to the next row in time.
        EXPECT_EQ(hoursPerDay(model), std::vector<double>{2.0});
    }
}

TEST(OpeTimeSegments, SamplesBoundSegmentsAndNeighboursOfOneStateJoin) {
    using Segments = std::vector<talix::DayBarSegment>;
    const std::vector<Sample> acrossMidnight = {
        {at(0, 22), 14.0}, {at(1, 0), 12.0}, {at(1, 6), 14.0}, {at(1, 7), 14.0}};
    const struct {
        const char* name;
        std::vector<Sample> samples;
        int day;
        Segments segments;
    } cases[] = {
        {"before the first sample, 22:00 to midnight, and the empty stretch the midnight sample bounds",
         acrossMidnight,
         0,
         {{at(0, 0), at(0, 22), false}, {at(0, 22), at(1, 0), true}, {at(1, 0), at(1, 0), false}}},
        {"the midnight sample bounds an empty first segment; the last sample holds nothing",
         acrossMidnight,
         1,
         {{at(1, 0), at(1, 0), true},
          {at(1, 0), at(1, 6), false},
          {at(1, 6), at(1, 7), true},
          {at(1, 7), at(2, 0), false}}},
        {"three samples above the threshold make one operating segment",
         {{at(0, 9), 12.0},
          {at(0, 10), 14.0},
          {at(0, 10, 10), 15.0},
          {at(0, 10, 20), 13.0},
          {at(0, 10, 30), 12.0},
          {at(0, 11), 12.0}},
         0,
         {{at(0, 0), at(0, 10), false}, {at(0, 10), at(0, 10, 30), true}, {at(0, 10, 30), at(1, 0), false}}},
    };
    for (const auto& c : cases) {
        const auto data = voltageRecord(c.samples);
        OperatingTime model;
        model.setDataSet(*data);
        const auto& g = model.oneDay(c.day)->gData();
        ASSERT_EQ(g.size(), static_cast<int>(c.segments.size()) - 1) << c.name;
        for (int k = 0; k <= g.size(); ++k) {
            const auto* s = g.segment(k);
            const auto& e = c.segments[static_cast<std::size_t>(k)];
            EXPECT_DOUBLE_EQ(s->starttime, e.starttime) << c.name << ", segment " << k;
            EXPECT_DOUBLE_EQ(s->endtime, e.endtime) << c.name << ", segment " << k;
            EXPECT_EQ(s->value, e.value) << c.name << ", segment " << k;
        }
        EXPECT_EQ(g.segment(-1), nullptr) << c.name;
        EXPECT_EQ(g.segment(g.size() + 1), nullptr) << c.name;
    }
}
