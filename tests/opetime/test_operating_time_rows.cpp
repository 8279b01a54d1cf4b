// Long records: the days against an independent reading of the samples, and
// rows added one by one against a full recalculation.
#include "ope_time_test_data.h"
#include "opetime/operating_time.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using talix::DataSet;
using talix::OperatingTime;
using talix::test::day0;
using talix::test::Sample;
using talix::test::voltageRecord;

namespace {

// Ascending samples at whole seconds: mostly short steps, now and then a landing
// exactly on midnight and a gap of one to three days.
std::vector<Sample> longRecord(unsigned seed, int rows) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(1, 900);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<double> volts(10.0, 16.0);
    std::vector<Sample> samples;
    long long second = 5 * 3600;
    for (int i = 0; i < rows; ++i) {
        samples.push_back(
            {day0() + static_cast<double>(second) / 86400.0, std::round(volts(random) * 100) / 100});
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
std::vector<double> expectedHours(const std::vector<Sample>& samples, double threshold) {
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

// The segments of each day straight from their definition, day by day over all
// samples in time order (rows of equal time keep their order): from 00:00 a
// segment up to each sample of the day (24:00 of the day included) holding the
// state of the sample before it, and from the last one to 24:00; neighbours of one
// state joined; a day without samples has none.
std::vector<std::vector<talix::DayBarSegment>> expectedSegments(std::vector<Sample> samples,
                                                                double threshold) {
    std::stable_sort(samples.begin(), samples.end(),
                     [](const Sample& a, const Sample& b) { return a.time < b.time; });
    const double first = std::floor(samples.front().time);
    const auto days = static_cast<std::size_t>(std::floor(samples.back().time) - first + 1);
    std::vector<std::vector<talix::DayBarSegment>> bars(days);
    const auto operating = [&](std::size_t i) { return samples[i].volts >= threshold; };
    for (std::size_t j = 0; j < days; ++j) {
        const double dayStart = first + static_cast<double>(j);
        auto& bar = bars[j];
        const auto append = [&bar](double from, double to, bool value) {
            if (!bar.empty() && bar.back().value == value)
                bar.back().endtime = to;
            else
                bar.push_back({from, to, value});
        };
        double from = dayStart;
        bool held = false;
        const auto byTime = [](const Sample& s, double t) { return s.time < t; };
        const auto first = std::lower_bound(samples.begin(), samples.end(), dayStart, byTime);
        for (auto i = static_cast<std::size_t>(first - samples.begin()); i < samples.size(); ++i) {
            const double t = samples[i].time;
            if (t > dayStart + 1) break;
            append(from, t, i > 0 && operating(i - 1));
            from = t;
            held = i + 1 < samples.size() && operating(i);
        }
        if (!bar.empty()) append(from, dayStart + 1, held);
    }
    return bars;
}

void expectSameDays(const OperatingTime& actual, const OperatingTime& expected, const std::string& where) {
    ASSERT_EQ(actual.dayCount(), expected.dayCount()) << where;
    for (int j = 0; j < expected.dayCount(); ++j) {
        const auto& a = actual.oneDay(j)->gData();
        const auto& e = expected.oneDay(j)->gData();
        EXPECT_EQ(actual.oneDay(j)->date(), expected.oneDay(j)->date()) << where << ", day " << j;
        ASSERT_EQ(a.size(), e.size()) << where << ", day " << j;
        for (int k = 0; k <= e.size(); ++k) {
            EXPECT_EQ(a.segment(k)->starttime, e.segment(k)->starttime) << where << ", day " << j;
            EXPECT_EQ(a.segment(k)->endtime, e.segment(k)->endtime) << where << ", day " << j;
            EXPECT_EQ(a.segment(k)->value, e.segment(k)->value) << where << ", day " << j << ":" << k;
        }
        EXPECT_EQ(a.hours(), e.hours()) << where << ", day " << j;
    }
}

std::unique_ptr<DataSet> rows(const std::vector<Sample>& samples, std::size_t from, std::size_t to,
                              bool withKind) {
    return voltageRecord(std::vector<Sample>(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                             samples.begin() + static_cast<std::ptrdiff_t>(to)),
                         withKind);
}

} // namespace

TEST(OpeTimeLongRecord, DailyHoursMatchTheSamples) {
    for (const unsigned seed : {1U, 2U, 3U}) {
        const auto samples = longRecord(seed, 20000);
        const auto data = voltageRecord(samples);
        OperatingTime model;
        model.setDataSet(*data);
        const auto expected = expectedHours(samples, model.threshold());
        ASSERT_EQ(model.dayCount(), static_cast<int>(expected.size())) << "seed " << seed;
        for (int j = 0; j < model.dayCount(); ++j)
            EXPECT_NEAR(model.oneDay(j)->gData().hours(), expected[static_cast<std::size_t>(j)], 1e-3)
                << "seed " << seed << ", day " << j;
    }
}

// The days are built in one pass over the samples; each must still be what the
// day's own samples make it: also with rows out of order, rows of equal time and
// samples on midnight, which belong to two days.
TEST(OpeTimeLongRecord, EveryDaysSegmentsAreThoseOfItsOwnSamples) {
    // A short record, and one long enough for its days to be calculated in halves.
    for (const auto& [seed, rows] :
         {std::pair{4U, 6000}, std::pair{5U, OperatingTime::kSamplesForTwoThreads + 4000}}) {
        auto samples = longRecord(seed, rows);
        std::mt19937 random(seed);
        for (std::size_t i = 1; i < samples.size(); i += 1 + random() % 40)
            samples[i].time = samples[i - 1].time; // equal times
        for (const bool shuffled : {false, true}) {
            if (shuffled) std::shuffle(samples.begin(), samples.end(), random);
            const auto data = voltageRecord(samples);
            OperatingTime model;
            model.setDataSet(*data);
            const auto expected = expectedSegments(samples, model.threshold());
            const std::string where = "seed " + std::to_string(seed) + (shuffled ? ", shuffled" : "");
            ASSERT_EQ(model.dayCount(), static_cast<int>(expected.size())) << where;
            for (int j = 0; j < model.dayCount(); ++j) {
                const auto& bar = model.oneDay(j)->gData();
                const auto& e = expected[static_cast<std::size_t>(j)];
                ASSERT_EQ(bar.size(), static_cast<int>(e.size()) - 1) << where << ", day " << j;
                for (int k = 0; k <= bar.size(); ++k) {
                    const auto& s = e[static_cast<std::size_t>(k)];
                    EXPECT_EQ(bar.segment(k)->starttime, s.starttime) << where << ", day " << j << ":" << k;
                    EXPECT_EQ(bar.segment(k)->endtime, s.endtime) << where << ", day " << j << ":" << k;
                    EXPECT_EQ(bar.segment(k)->value, s.value) << where << ", day " << j << ":" << k;
                }
            }
        }
    }
}

TEST(OpeTimeAddedRows, MatchAFullRecalculation) {
    const auto samples = longRecord(7, 1500);
    const struct {
        const char* name;
        std::size_t firstRows;
        std::size_t block; // rows per append
    } cases[] = {
        {"one sample at a time from the first", 1, 1},
        {"blocks of 37 rows", 100, 37},
        {"one block with the rest", 700, 1500},
    };
    for (const auto& c : cases) {
        const auto data = rows(samples, 0, c.firstRows, true);
        OperatingTime incremental;
        incremental.setDataSet(*data);
        incremental.oneDay(0)->setRef(QStringLiteral("初日"));
        for (std::size_t from = c.firstRows; from < samples.size(); from += c.block) {
            const auto added = rows(samples, from, std::min(samples.size(), from + c.block), false);
            data->append(*added);
            incremental.takeAddedRows(*data, added->size());
        }
        OperatingTime full;
        full.setDataSet(*data);
        expectSameDays(incremental, full, c.name);
        EXPECT_EQ(incremental.oneDay(0)->ref(), QStringLiteral("初日")) << c.name;
    }
}

// Rows that go back in time are not what the quick path expects: it falls back to
// the full recalculation. The last row moves the start day back, so day objects
// that held samples before now stand for days without any and must come out empty.
TEST(OpeTimeAddedRows, RowsOutOfOrderFallBackToFullRecalculation) {
    const double d = day0();
    const auto data = voltageRecord({{d + 3.5, 14.0}, {d + 4.5, 14.0}});
    OperatingTime incremental;
    incremental.setDataSet(*data);
    for (const auto& rows : {std::vector<Sample>{{d + 4.25, 12.0}}, std::vector<Sample>{{d + 0.5, 14.0}}}) {
        const auto added = voltageRecord(rows);
        data->append(*added);
        incremental.takeAddedRows(*data, added->size());
        OperatingTime full;
        full.setDataSet(*data);
        expectSameDays(incremental, full, "out of order");
    }
    ASSERT_EQ(incremental.dayCount(), 5);
    EXPECT_EQ(incremental.oneDay(1)->gData().size(), -1);
    EXPECT_EQ(incremental.oneDay(1)->gData().hours(), 0.0F);
}
