// The reduced trace and the point search: every pixel column keeps its minimum
// and maximum, runs are never joined, the pyramid of the values changes
// nothing, and the readout finds the nearest point.
#include "support/graph_test_data.h"
#include "graph/graph_point_index.h"
#include "graph/graph_trace.h"
#include "graph/graph_value_pyramid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

namespace talix {
namespace {

using test::makeDataSet;

struct Built {
    std::unique_ptr<DataSet> data;
    GraphPointIndex index;
};

std::unique_ptr<Built> build(const std::vector<double>& times, const std::vector<double>& values,
                             const std::vector<double>& markers = {}) {
    auto b = std::make_unique<Built>();
    b->data = makeDataSet(times, {{11, values}}, markers);
    b->index.reset(b->data.get());
    return b;
}

GraphTrace reduce(const Built& b, double left, double right, double columnWidth) {
    return reduceTrace(b.index, b.data->channel(1).series(), {left, right, left, columnWidth});
}

std::set<std::size_t> vertices(const GraphTrace& trace) {
    std::set<std::size_t> all;
    for (const auto& line : trace.lines)
        all.insert(line.begin(), line.end());
    return all;
}

// Every pixel column of the data area keeps a point of its smallest and of its
// largest value, and nothing outside the visible points but one point on each side.
void expectNoExtremeLost(const Built& b, const GraphTrace& trace, double left, double right, double width) {
    const std::set<std::size_t> drawn = vertices(trace);
    struct Column {
        double low = INFINITY;
        double high = -INFINITY;
    };
    std::map<long long, Column> columns;
    const auto& values = b.data->channel(1).series();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double t = b.index.time(i);
        if (t < left || t > right) continue;
        Column& c = columns[static_cast<long long>(std::floor((t - left) / width))];
        c.low = std::min(c.low, values.value(i));
        c.high = std::max(c.high, values.value(i));
    }
    std::map<long long, Column> seen;
    for (std::size_t i : drawn) {
        const double t = b.index.time(i);
        if (t < left || t > right) continue;
        Column& c = seen[static_cast<long long>(std::floor((t - left) / width))];
        c.low = std::min(c.low, values.value(i));
        c.high = std::max(c.high, values.value(i));
    }
    ASSERT_EQ(seen.size(), columns.size());
    for (const auto& [column, extremes] : columns) {
        EXPECT_EQ(seen[column].low, extremes.low) << "column " << column;
        EXPECT_EQ(seen[column].high, extremes.high) << "column " << column;
    }
    // At most four vertices a column (the two extremes of a column split at the
    // range edges), plus the points entering and leaving the range.
    EXPECT_LE(drawn.size(), 4 * columns.size() + 2);
}

TEST(ReducedTrace, KeepsEveryColumnsExtremesAgainstABruteForceCheck) {
    std::mt19937 random(42);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::uniform_real_distribution<double> step(0.2, 1.8);
    const int n = 200000;
    std::vector<double> times;
    std::vector<double> values;
    double t = 45000.0;
    for (int i = 0; i < n; ++i) {
        t += step(random) * kOneSecond;
        times.push_back(t);
        // Single-point spikes both ways now and then.
        const double spike = (i % 9973 == 0) ? 50.0 : (i % 7919 == 0 ? -40.0 : 0.0);
        values.push_back(std::round((20.0 + 3.0 * std::sin(i / 5000.0) + noise(random) + spike) * 100) / 100);
    }
    auto b = build(times, values);
    struct Case {
        const char* name;
        double left;
        double right;
        int pixels;
    } const cases[] = {
        {"all points, dense", times.front(), times.back(), 1920},
        {"a zoomed middle part", times[50000], times[52000], 800},
        {"fewer points than pixels", times[1000], times[1400], 1920},
        {"edges between points", times[100] + 0.3 * kOneSecond, times[900] - 0.3 * kOneSecond, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double width = (c.right - c.left) / c.pixels;
        const GraphTrace trace = reduce(*b, c.left, c.right, width);
        ASSERT_EQ(trace.lines.size(), 1u);
        expectNoExtremeLost(*b, trace, c.left, c.right, width);
        const std::vector<std::size_t>& line = trace.lines.front();
        EXPECT_TRUE(std::is_sorted(line.begin(), line.end())) << "vertices in time order";
        // The line enters from the point before the range and leaves to the one after it.
        const GraphPointIndex::Range visible = b->index.visibleRange(c.left, c.right);
        EXPECT_EQ(trace.startPoint, visible.start);
        EXPECT_EQ(trace.endPoint, visible.end);
        EXPECT_EQ(line.front(), static_cast<std::size_t>(std::max(visible.start - 2, 0)));
        EXPECT_EQ(line.back(), static_cast<std::size_t>(std::min(visible.end, n - 1)));
    }
}

TEST(ReducedTrace, TenThousandPointsInOneColumnGiveItsMinimumAndMaximumInTimeOrder) {
    std::vector<double> times{45000.0};
    std::vector<double> values{0.0};
    for (int i = 0; i < 10000; ++i) {
        times.push_back(45000.5 + i * 1e-9);
        values.push_back(i == 7000 ? -9.0 : (i == 3000 ? 9.0 : std::sin(i)));
    }
    times.push_back(45001.0);
    values.push_back(0.0);
    auto b = build(times, values);
    const GraphTrace trace = reduce(*b, 45000.0, 45001.0, 0.01);
    ASSERT_EQ(trace.lines.size(), 1u);
    // First point, the column's maximum (earlier) then its minimum, the last point.
    EXPECT_EQ(trace.lines.front(), (std::vector<std::size_t>{0, 3001, 7001, 10001}));
}

TEST(ReducedTrace, ARunMarkerOneOrTwoStartsANewLineWithADot) {
    const int n = 100;
    std::vector<double> markers(n, 0.0);
    markers[0] = 1.0;
    markers[40] = 1.0; // the start of a second run
    markers[70] = 2.0;
    std::vector<double> values(n);
    for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] = 10.0 + (i % 5); // the marker points are no extremes
    auto b = build(test::minuteTimes(n), values, markers);
    // Wide columns: the marker points lie inside columns of other points.
    const GraphTrace trace = reduce(*b, b->index.time(0), b->index.time(n - 1), 7 * kOneMinute);
    ASSERT_EQ(trace.lines.size(), 3u);
    EXPECT_EQ(trace.lines[0].front(), 0u);
    EXPECT_EQ(trace.lines[1].front(), 40u);
    EXPECT_EQ(trace.lines[2].front(), 70u);
    EXPECT_LT(trace.lines[0].back(), 40u);
    EXPECT_LT(trace.lines[1].back(), 70u);
    EXPECT_EQ(trace.dots, (std::vector<std::size_t>{0, 40, 70}));
}

TEST(ReducedTrace, NothingOutsideTheDataAndALineAcrossAGap) {
    auto b = build({45000.0, 45001.0, 45010.0}, {1.0, 2.0, 3.0});
    struct Case {
        const char* name;
        double left;
        double right;
        std::vector<std::vector<std::size_t>> lines;
        int start;
        int end;
    } const cases[] = {
        {"right of all data", 45011.0, 45012.0, {}, 4, 0},
        {"left of all data", 44990.0, 44999.0, {}, 4, 0},
        {"inside the gap: the line crosses", 45002.0, 45003.0, {{1, 2}}, 4, 0},
        {"all", 45000.0, 45010.0, {{0, 1, 2}}, 1, 3},
    };
    for (const auto& c : cases) {
        const GraphTrace trace = reduce(*b, c.left, c.right, (c.right - c.left) / 100);
        EXPECT_EQ(trace.lines, c.lines) << c.name;
        EXPECT_EQ(trace.startPoint, c.start) << c.name;
        EXPECT_EQ(trace.endPoint, c.end) << c.name;
    }
}

TEST(ReducedTrace, TimesOutOfOrderAreDrawnInFileOrder) {
    auto b = build({45003.0, 45001.0, 45002.0, 45010.0}, {1.0, 2.0, 3.0, 4.0});
    EXPECT_FALSE(b->index.sorted());
    const GraphTrace trace = reduce(*b, 45001.5, 45003.0, 0.001);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines.front(), (std::vector<std::size_t>{0, 1, 2, 3}));
    // The visible points are 1 (45003) and 3 (45002): their index range.
    EXPECT_EQ(trace.startPoint, 1);
    EXPECT_EQ(trace.endPoint, 3);
}

// The reduction through the pyramid of the values against the one pass over
// the points: the same lines, dots, visible points and statistics (the sum
// adds the same values in another order: equal up to rounding).
void expectSameReduction(const GraphTrace& pyramid, const GraphTrace& scanned) {
    EXPECT_EQ(pyramid.lines, scanned.lines);
    EXPECT_EQ(pyramid.dots, scanned.dots);
    EXPECT_EQ(pyramid.startPoint, scanned.startPoint);
    EXPECT_EQ(pyramid.endPoint, scanned.endPoint);
    const RangeStatistics& a = pyramid.visible;
    const RangeStatistics& b = scanned.visible;
    EXPECT_EQ(a.minAt, b.minAt);
    EXPECT_EQ(a.maxAt, b.maxAt);
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
    EXPECT_EQ(a.count, b.count);
    EXPECT_NEAR(a.sum, b.sum, 1e-9 * (1.0 + std::abs(b.sum)));
}

// No line joins points on both sides of the start of a run.
void expectRunsApart(const GraphTrace& trace, const std::vector<std::size_t>& runStarts) {
    for (const auto& line : trace.lines)
        for (std::size_t start : runStarts)
            EXPECT_TRUE(line.front() >= start || line.back() < start)
                << "a line from " << line.front() << " to " << line.back() << " crosses the run start "
                << start;
}

// Random values on a coarse step (many ties), a plateau, and run starts
// scattered, some on and next to block edges of the pyramid.
struct RandomRecord {
    std::vector<double> times;
    std::vector<double> values;
    std::vector<double> markers;
};

RandomRecord randomRecord(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(-20, 20);
    std::uniform_real_distribution<double> step(0.1, 2.0);
    std::uniform_int_distribution<int> runStart(0, 4000);
    RandomRecord r;
    double t = 45000.0;
    for (int i = 0; i < n; ++i) {
        t += step(random) * kOneSecond;
        r.times.push_back(t);
        r.values.push_back(i >= 20000 && i < 26000 ? 3.0 : level(random) * 0.5);
        const bool start = i == 0 || runStart(random) == 0 || i == 4096 || i == 8191 || i == 12353;
        r.markers.push_back(start ? (i % 2 == 0 ? 1.0 : 2.0) : 0.0);
    }
    return r;
}

TEST(ReducedTrace, ThroughThePyramidEqualsOnePassOverThePoints) {
    const int n = 60000;
    const RandomRecord r = randomRecord(n, 5);
    auto scanned = build(r.times, r.values, r.markers);
    auto pyramid = build(r.times, r.values, r.markers);
    pyramid->index.followValues(pyramid->data->channel(1).series());
    ASSERT_NE(pyramid->index.pyramidOf(pyramid->data->channel(1).series()), nullptr);
    EXPECT_EQ(scanned->index.pyramidOf(scanned->data->channel(1).series()), nullptr);
    const std::vector<double>& t = r.times;
    struct Case {
        const char* name;
        double left;
        double right;
        int pixels;
    } const cases[] = {
        {"all points, dense", t.front(), t.back(), 1600},
        {"all points, some 300 to a column", t.front(), t.back(), 200},
        {"all points, few columns", t.front(), t.back(), 7},
        {"one column holds all", t.front(), t.back(), 1},
        {"the plateau of equal values", t[19000], t[27000], 100},
        {"a zoomed part", t[30000], t[34000], 900},
        {"fewer points than pixels", t[1000], t[1400], 1920},
        {"edges between points", t[100] + 0.05 * kOneSecond, t[50000] - 0.05 * kOneSecond, 333},
        {"from before the first point", t.front() - 1.0, t[40000], 640},
        {"past the last point", t[10000], t.back() + 0.5, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double width = (c.right - c.left) / c.pixels;
        const GraphTrace expected = reduce(*scanned, c.left, c.right, width);
        const GraphTrace trace = reduce(*pyramid, c.left, c.right, width);
        expectSameReduction(trace, expected);
        expectRunsApart(trace, pyramid->index.runStarts());
    }
}

TEST(ReducedTrace, ThroughThePyramidTakesInAppendedPointsAsOnePassDoes) {
    // Points appended across the edges of blocks and levels of the pyramid,
    // into a window kept as it was; the kept trace taken further and a new
    // reduction through the pyramid both equal a new pass over the points.
    const RandomRecord r = randomRecord(9000, 11);
    const std::size_t first = 1000;
    auto slice = [&](std::size_t from, std::size_t to) {
        auto part = [](const std::vector<double>& v, std::size_t a, std::size_t b) {
            return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(a),
                                       v.begin() + static_cast<std::ptrdiff_t>(b));
        };
        return test::makeDataSet(part(r.times, from, to), {{11, part(r.values, from, to)}},
                                 part(r.markers, from, to));
    };
    Built b;
    b.data = slice(0, first);
    b.index.reset(b.data.get());
    b.index.followValues(b.data->channel(1).series());
    const GraphTraceRequest request{r.times.front(), r.times.back(), r.times.front(),
                                    (r.times.back() - r.times.front()) / 500};
    GraphTrace kept = reduceTrace(b.index, b.data->channel(1).series(), request);
    std::size_t size = first;
    for (const std::size_t to : {1023, 1024, 1025, 1100, 2047, 2049, 4095, 4097, 4098, 8192, 9000}) {
        SCOPED_TRACE(to);
        b.data->append(*slice(size, static_cast<std::size_t>(to)));
        size = static_cast<std::size_t>(to);
        b.index.update();
        GraphPointIndex scanning;
        scanning.reset(b.data.get());
        const ChunkedSeries& values = b.data->channel(1).series();
        const GraphTrace expected = reduceTrace(scanning, values, request);
        std::vector<std::size_t> changed;
        ASSERT_TRUE(extendTrace(kept, b.index, values, request, changed));
        expectSameReduction(kept, expected);
        expectSameReduction(reduceTrace(b.index, values, request), expected);
    }
}

TEST(ValuePyramid, StatisticsOfAnyRunEqualThoseOfItsPoints) {
    // Ranges of every length and alignment against one pass over the points,
    // while points are appended one by one over the edges of several levels.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> level(-3, 3); // many ties: the first point must win
    ChunkedSeries values;
    GraphValuePyramid pyramid(values);
    EXPECT_EQ(pyramid.over(0, 0).count, 0u);
    for (int size = 1; size <= 1100; ++size) {
        values.push_back(level(random));
        pyramid.update();
        if (size % 64 != 0 && size % 64 != 1 && size != 1100) continue;
        std::uniform_int_distribution<int> point(0, size);
        for (int k = 0; k < 50; ++k) {
            std::size_t from = static_cast<std::size_t>(point(random));
            std::size_t to = static_cast<std::size_t>(point(random));
            if (from > to) std::swap(from, to);
            const RangeStatistics expected = RangeStatistics::over(values, from, to);
            const RangeStatistics s = pyramid.over(from, to);
            ASSERT_EQ(s.count, expected.count) << from << ".." << to;
            ASSERT_EQ(s.minAt, expected.minAt) << from << ".." << to;
            ASSERT_EQ(s.maxAt, expected.maxAt) << from << ".." << to;
            ASSERT_EQ(s.min, expected.min);
            ASSERT_EQ(s.max, expected.max);
            ASSERT_EQ(s.sum, expected.sum) << "small whole numbers add up exactly in any order";
            const RangeStatistics e = pyramid.extremes(from, to);
            ASSERT_EQ(e.count, expected.count) << from << ".." << to;
            ASSERT_EQ(e.minAt, expected.minAt) << from << ".." << to;
            ASSERT_EQ(e.maxAt, expected.maxAt) << from << ".." << to;
        }
    }
    // Blocks of 64 points and up: well under a fifth of the values' eight bytes a point.
    EXPECT_LT(pyramid.memoryBytes(), values.size() * 8 / 5 + 4096);
}

TEST(ValuePyramid, ExtremesOfAnyRunEqualThoseOfItsPointsWithNaNAndInfinities) {
    // Stretches of their own kind (ties only, NaN only, infinities, a lone
    // spike) between noise, so that whole blocks and the points around them
    // hold the extremes by turns; the extremes and their first points must be
    // those of one pass over the points whichever part is read.
    std::mt19937 random(8);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> stretch(1, 150);
    const double kinds[] = {NAN, INFINITY, -INFINITY, 0.0, -0.0, 7.0, -7.0};
    ChunkedSeries values;
    while (values.size() < 70000) {
        const int kind = pick(random);
        const int n = stretch(random);
        for (int k = 0; k < n; ++k) {
            if (kind < 60)
                values.push_back(pick(random) % 9 - 4); // noise with ties
            else
                values.push_back(kinds[kind % 7]);
        }
    }
    GraphValuePyramid pyramid(values);
    std::uniform_int_distribution<std::size_t> point(0, values.size());
    // Runs within a few blocks, and runs over many levels, whose edges go down
    // through every level of the pyramid.
    std::uniform_int_distribution<std::size_t> shortLength(0, 700);
    std::uniform_int_distribution<std::size_t> longLength(0, 40000);
    for (int k = 0; k < 20000; ++k) {
        const std::size_t from = point(random);
        const std::size_t to = std::min(values.size(), from + (k % 2 ? shortLength : longLength)(random));
        const RangeStatistics expected = RangeStatistics::over(values, from, to);
        const RangeStatistics s = pyramid.extremes(from, to);
        ASSERT_EQ(s.count, expected.count) << from << ".." << to;
        // Where every value is NaN or -inf (+inf), the largest (smallest) is
        // -inf (+inf) as when no value compares: its point may be either.
        if (expected.min != INFINITY) {
            ASSERT_EQ(s.minAt, expected.minAt) << from << ".." << to;
        }
        if (expected.max != -INFINITY) {
            ASSERT_EQ(s.maxAt, expected.maxAt) << from << ".." << to;
        }
        ASSERT_EQ(s.min, expected.min) << from << ".." << to;
        ASSERT_EQ(s.max, expected.max) << from << ".." << to;
    }
}

TEST(PointIndex, DecidesTheOrderOnceAndFollowsAppendedPoints) {
    auto data = makeDataSet({1.0, 2.0, 2.0}, {{11, {0, 0, 0}}});
    GraphPointIndex index;
    index.reset(data.get());
    EXPECT_TRUE(index.sorted()) << "equal times keep the order";
    auto later = makeDataSet({3.0}, {{11, {0}}}, {1.0});
    data->append(*later);
    index.update();
    EXPECT_EQ(index.size(), 4);
    EXPECT_TRUE(index.sorted());
    EXPECT_EQ(index.runStarts(), (std::vector<std::size_t>{0, 3}));
    auto earlier = makeDataSet({0.5}, {{11, {0}}}, {0.0});
    data->append(*earlier);
    index.update();
    EXPECT_FALSE(index.sorted());
}

TEST(PointIndex, SearchFromAGuessFindsTheFirstTimeAtOrAfter) {
    // Times 0, 1, 1, 1, 2, ..., 9: a run of equal times.
    auto data = makeDataSet({0, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {});
    GraphPointIndex index;
    index.reset(data.get());
    struct Case {
        double t;
        std::size_t from;
        std::size_t to;
        std::size_t hint;
        std::size_t found;
    } const cases[] = {
        {1.0, 0, 12, 0, 1},  {1.0, 0, 12, 11, 1}, {1.0, 0, 12, 2, 1},   {1.5, 0, 12, 12, 4},
        {5.0, 0, 12, 8, 7},  {5.0, 0, 12, 7, 7},  {9.5, 0, 12, 3, 12},  {-1.0, 0, 12, 6, 0},
        {-1.0, 3, 12, 9, 3}, {9.0, 3, 9, 4, 9},   {4.0, 5, 12, 100, 6}, {6.5, 0, 12, 0, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.lowerBoundNear(c.t, c.from, c.to, c.hint), c.found)
            << c.t << " in [" << c.from << ", " << c.to << ") from " << c.hint;
        EXPECT_EQ(index.lowerBound(c.t, c.from, c.to), c.found);
    }
}

struct NearestCase {
    const char* name;
    double t;
    double left;
    double right;
    int point;
};

TEST(PointIndex, NearestPointForTheReadout) {
    // Points 1..4 at 10, 20, 30 and 40.
    auto data = makeDataSet({10.0, 20.0, 30.0, 40.0}, {});
    GraphPointIndex index;
    index.reset(data.get());
    const NearestCase cases[] = {
        {"exactly midway gives the earlier point", 25.0, 0.0, 50.0, 2},
        {"nearer to the later point", 26.0, 0.0, 50.0, 3},
        {"nearer to the earlier point", 24.0, 0.0, 50.0, 2},
        {"on a point", 30.0, 0.0, 50.0, 3},
        {"after the last point", 45.0, 0.0, 50.0, 4},
        {"before the first point", 5.0, 0.0, 50.0, 1},
        {"the point before lies left of the range", 23.0, 22.0, 50.0, 3},
        {"the point after lies right of the range", 27.0, 0.0, 28.0, 2},
        {"the mouse left of the range", 15.0, 16.0, 50.0, 0},
        {"the mouse right of the range", 35.0, 0.0, 34.0, 0},
        {"no point in the range", 55.0, 50.0, 60.0, 0},
        {"range before all points", 5.0, 0.0, 9.0, 0},
    };
    for (const NearestCase& c : cases)
        EXPECT_EQ(index.nearestPoint(c.t, c.left, c.right), c.point) << c.name;
}

TEST(PointIndex, NearestPointOfTimesOutOfOrder) {
    auto data = makeDataSet({30.0, 10.0, 20.0, 40.0}, {});
    GraphPointIndex index;
    index.reset(data.get());
    ASSERT_FALSE(index.sorted());
    const NearestCase cases[] = {
        {"nearest time", 19.0, 0.0, 50.0, 3},
        {"equal distances give the earlier point", 25.0, 0.0, 50.0, 1},
        {"only points inside the range count", 19.0, 25.0, 50.0, 0},
        {"only points inside the range count, mouse inside", 26.0, 25.0, 50.0, 1},
    };
    for (const NearestCase& c : cases)
        EXPECT_EQ(index.nearestPoint(c.t, c.left, c.right), c.point) << c.name;
}

} // namespace
} // namespace talix
