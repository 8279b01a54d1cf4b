// Long records: the day search against an independent reading of the samples, and
// rows added one by one against a full recalculation.
#include "ope_time_test_data.h"
#include "opetime/ope_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using talix::Class_AllData;
using talix::Class_OpeTime;
using talix::test::Day0;
using talix::test::Sample;
using talix::test::VoltageRecord;

namespace {

// Ascending samples at whole seconds: mostly short steps, now and then a landing
// exactly on midnight and a gap of one to three days.
std::vector<Sample> LongRecord(unsigned seed, int rows) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(1, 900);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<double> volts(10.0, 16.0);
    std::vector<Sample> samples;
    long long second = 5 * 3600;
    for (int i = 0; i < rows; ++i) {
        samples.push_back(
            {Day0() + static_cast<double>(second) / 86400.0, std::round(volts(random) * 100) / 100});
        const int p = percent(random);
        if (p == 0)
            second += 86400LL * (1 + percent(random) % 3);
        else if (p < 3)
            second = (second / 86400 + 1) * 86400;
        else
            second += step(random);
    }
    return samples;
}

// Hours per day read straight from the samples: each sample's state holds until the
// next sample; a day counts only the stretches it shares with them and only when at
// least one sample falls on it (00:00 of the next day included).
std::vector<double> ExpectedHours(const std::vector<Sample>& samples, double threshold) {
    const double first = std::floor(samples.front().time);
    const auto days = static_cast<std::size_t>(std::floor(samples.back().time) - first + 1);
    std::vector<bool> hasSample(days, false);
    for (const auto& s : samples) {
        const auto d = static_cast<std::size_t>(std::floor(s.time) - first);
        hasSample[d] = true;
        if (s.time == std::floor(s.time) && d > 0) hasSample[d - 1] = true;
    }
    std::vector<double> hours(days, 0.0);
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        if (samples[i].volts < threshold) continue;
        const double from = samples[i].time;
        const double to = samples[i + 1].time;
        for (double d = std::floor(from); d <= std::floor(to) && d - first < static_cast<double>(days); ++d) {
            const auto j = static_cast<std::size_t>(d - first);
            const double overlap = std::min(to, d + 1) - std::max(from, d);
            if (hasSample[j] && overlap > 0) hours[j] += overlap * 24.0;
        }
    }
    return hours;
}

void ExpectSameDays(const Class_OpeTime& actual, const Class_OpeTime& expected, const std::string& where) {
    ASSERT_EQ(actual.DayCount(), expected.DayCount()) << where;
    for (int j = 0; j < expected.DayCount(); ++j) {
        const auto& a = actual.GetOneDay(j)->G_Data();
        const auto& e = expected.GetOneDay(j)->G_Data();
        EXPECT_EQ(actual.GetOneDay(j)->date_(), expected.GetOneDay(j)->date_()) << where << ", day " << j;
        ASSERT_EQ(a.Size(), e.Size()) << where << ", day " << j;
        for (int k = 0; k <= e.Size(); ++k) {
            EXPECT_EQ(a.GetOneGData(k)->Starttime, e.GetOneGData(k)->Starttime) << where << ", day " << j;
            EXPECT_EQ(a.GetOneGData(k)->Endtime, e.GetOneGData(k)->Endtime) << where << ", day " << j;
            EXPECT_EQ(a.GetOneGData(k)->Value, e.GetOneGData(k)->Value) << where << ", day " << j << ":" << k;
        }
        EXPECT_EQ(a.GetOpeTime(), e.GetOpeTime()) << where << ", day " << j;
    }
}

std::unique_ptr<Class_AllData> Rows(const std::vector<Sample>& samples, std::size_t from, std::size_t to,
                                    bool withKind) {
    return VoltageRecord(std::vector<Sample>(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                             samples.begin() + static_cast<std::ptrdiff_t>(to)),
                         withKind);
}

} // namespace

TEST(OpeTimeLongRecord, DailyHoursMatchTheSamples) {
    for (const unsigned seed : {1U, 2U, 3U}) {
        const auto samples = LongRecord(seed, 20000);
        const auto data = VoltageRecord(samples);
        Class_OpeTime model;
        model.SetData(*data);
        const auto expected = ExpectedHours(samples, model.Threshold());
        ASSERT_EQ(model.DayCount(), static_cast<int>(expected.size())) << "seed " << seed;
        for (int j = 0; j < model.DayCount(); ++j)
            EXPECT_NEAR(model.GetOneDay(j)->G_Data().GetOpeTime(), expected[static_cast<std::size_t>(j)],
                        1e-3)
                << "seed " << seed << ", day " << j;
    }
}

TEST(OpeTimeAddedRows, MatchAFullRecalculation) {
    const auto samples = LongRecord(7, 1500);
    const struct {
        const char* name;
        std::size_t firstRows;
        std::size_t block; // rows per DataAdd
    } cases[] = {
        {"one sample at a time from the first", 1, 1},
        {"blocks of 37 rows", 100, 37},
        {"one block with the rest", 700, 1500},
    };
    for (const auto& c : cases) {
        const auto data = Rows(samples, 0, c.firstRows, true);
        Class_OpeTime incremental;
        incremental.SetData(*data);
        incremental.GetOneDay(0)->setRef(QStringLiteral("初日"));
        for (std::size_t from = c.firstRows; from < samples.size(); from += c.block) {
            const auto added = Rows(samples, from, std::min(samples.size(), from + c.block), false);
            data->DataAdd(*added);
            incremental.SetDataAdded(*data, added->Size());
        }
        Class_OpeTime full;
        full.SetData(*data);
        ExpectSameDays(incremental, full, c.name);
        EXPECT_EQ(incremental.GetOneDay(0)->Ref(), QStringLiteral("初日")) << c.name;
    }
}

// Rows that go back in time are not what the quick path expects: it falls back to
// the full recalculation. The last row moves the start day back, so day objects
// that held samples before now stand for days without any and must come out empty.
TEST(OpeTimeAddedRows, RowsOutOfOrderFallBackToFullRecalculation) {
    const double d = Day0();
    const auto data = VoltageRecord({{d + 3.5, 14.0}, {d + 4.5, 14.0}});
    Class_OpeTime incremental;
    incremental.SetData(*data);
    for (const auto& rows : {std::vector<Sample>{{d + 4.25, 12.0}}, std::vector<Sample>{{d + 0.5, 14.0}}}) {
        const auto added = VoltageRecord(rows);
        data->DataAdd(*added);
        incremental.SetDataAdded(*data, added->Size());
        Class_OpeTime full;
        full.SetData(*data);
        ExpectSameDays(incremental, full, "out of order");
    }
    ASSERT_EQ(incremental.DayCount(), 5);
    EXPECT_EQ(incremental.GetOneDay(1)->G_Data().Size(), -1);
    EXPECT_EQ(incremental.GetOneDay(1)->G_Data().GetOpeTime(), 0.0F);
}
