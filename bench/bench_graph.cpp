// Full redraws of one graph at scale, in an image 1600 x 400 pixels, all points
// shown. Three records are drawn in turns: 1,000,000 points, 10,000,000 points
// over the same span (the same picture: what the number of points alone
// costs), and 10,000,000 points over ten times the span (another picture, with
// more to paint). Prints for each:
// - the full drawing through the min/max pyramid of the values, and the same
//   drawing reducing the trace by one pass over the points;
// - the anchor, measured in the same run on the same data and plot size: a
//   QCustomPlot graph's replot (Debian's libqcustomplot-dev; without it the
//   anchor is skipped), and the ratio;
// - the pyramid's build time and memory, and two checks: the trace through
//   the pyramid equals the one-pass trace, and no column loses a spike;
// - and what the full drawings of 10,000,000 points cost against 1,000,000.
// Real-time samples: bench_graph_realtime. Never fails on a number.
#include "bench_environment.h"
#include "core/day_time.h"
#include "data/data_set.h"
#include "graph/graph_label_cache.h"
#include "graph/graph_point_index.h"
#include "graph/graph_renderer.h"
#include "graph/graph_trace.h"
#include "graph/time_axis.h"
#include "graph/value_axes.h"

#include <QApplication>

#include "qcustomplot_anchor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <vector>

using namespace talix;

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 400;
constexpr double kTargetRatio = 0.3;

template <typename Fn> double timeMs(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Fn> double medianMs(int runs, Fn&& fn) {
    fn(); // warm up fonts and caches
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timeMs(fn));
    return median(times);
}

// A temperature record: a daily wave, noise, and single-point spikes up and
// down that a careless reduction would lose, `rate` points a second. The same
// span at ten times the rate draws the same picture from ten times the points.
struct Record {
    int points = 0;
    int rate = 1; // points a second
    const char* what = "";
};

double timeOf(int i, int rate) {
    return makeDayNumber(2024, 1, 10) + i * kOneSecond / rate;
}

std::unique_ptr<DataSet> makeRecord(const Record& record) {
    const int points = record.points;
    const int rate = record.rate;
    auto data = std::make_unique<DataSet>();
    Channel channel;
    channel.kind.setNumber(ChannelKind::kTemperatureC);
    channel.reserve(points);
    data->times.reserve(points);
    data->runMarkers.reserve(points);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.3);
    double secondNoise = 0.0;
    for (int i = 0; i < points; ++i) {
        data->times.append(timeOf(i, rate));
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
        // The noise and the spikes of one second stay for its points: what changes with
        // the rate is the number of points, not what they draw.
        const int second = i / rate;
        const bool onSecond = i % rate == 0;
        if (onSecond) secondNoise = noise(random);
        const double spike =
            !onSecond ? 0.0 : (second % 104729 == 0 ? 30.0 : (second % 130363 == 0 ? -30.0 : 0.0));
        channel.append(std::round((20.0 + 5.0 * std::sin(i / (13751.0 * rate)) + secondNoise + spike) * 100) /
                       100);
    }
    data->addChannel(std::move(channel));
    return data;
}

// Every pixel column keeps a point of its minimum and of its maximum.
bool noSpikeLost(const GraphTrace& trace, const GraphPointIndex& index, const ChunkedSeries& values,
                 const GraphTraceRequest& r) {
    struct Extremes {
        double low = INFINITY;
        double high = -INFINITY;
    };
    auto column = [&](double t) {
        return static_cast<long long>(std::floor((t - r.columnOrigin) / r.columnWidth));
    };
    std::map<long long, Extremes> all;
    std::map<long long, Extremes> drawn;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double t = index.time(i);
        if (t < r.left || t > r.right) continue;
        Extremes& e = all[column(t)];
        e.low = std::min(e.low, values.value(i));
        e.high = std::max(e.high, values.value(i));
    }
    std::set<std::size_t> vertices;
    for (const auto& line : trace.lines)
        vertices.insert(line.begin(), line.end());
    for (std::size_t i : vertices) {
        const double t = index.time(i);
        if (t < r.left || t > r.right) continue;
        Extremes& e = drawn[column(t)];
        e.low = std::min(e.low, values.value(i));
        e.high = std::max(e.high, values.value(i));
    }
    if (all.size() != drawn.size()) return false;
    for (const auto& [c, e] : all)
        if (drawn[c].low != e.low || drawn[c].high != e.high) return false;
    return true;
}

bool sameTrace(const GraphTrace& a, const GraphTrace& b) {
    const RangeStatistics& x = a.visible;
    const RangeStatistics& y = b.visible;
    return a.lines == b.lines && a.dots == b.dots && a.startPoint == b.startPoint &&
           a.endPoint == b.endPoint && x.minAt == y.minAt && x.maxAt == y.maxAt && x.count == y.count &&
           std::abs(x.sum - y.sum) <= 1e-12 * std::abs(x.sum);
}

// One record in a graph: its data, axes and point index, drawn into an image of
// the bench's size through the pyramid (and, to compare, by one pass over the points).
class Scene {
public:
    explicit Scene(const Record& record)
        : m_data(makeRecord(record)), m_values(m_data->channel(1).series()),
          m_image(kWidth, kHeight, QImage::Format_RGB32) {
        m_date.setTimeChannel(m_data->times);
        m_axes.addAndSet(m_data->channel(1));
        m_scanning.reset(m_data.get());
        m_index.reset(m_data.get());
        buildMs = timeMs([&] { m_index.followValues(m_values); });
        pyramidBytes = m_index.pyramidOf(m_values)->memoryBytes();
        dataBytes = m_values.memoryBytes();
    }

    void draw() { GraphRenderer::draw(m_image, sources(m_index), m_labels); }
    double scanDrawMs() {
        return medianMs(5, [&] { GraphRenderer::draw(m_image, sources(m_scanning), m_labels); });
    }

    // The reduction and the painting apart, and the checks of the trace.
    void measureParts(bool checkSpikes) {
        const GraphTraceRequest request = GraphRenderer::traceRequest(m_date);
        GraphTrace trace;
        reduceMs = medianMs(31, [&] { trace = reduceTrace(m_index, m_values, request); });
        const GraphSources all = sources(m_index);
        const GraphFrame frame = GraphRenderer::scale(m_image, all);
        paintMs =
            medianMs(31, [&] { GraphRenderer::paint(m_image, all, frame, trace, m_image.rect(), m_labels); });
        same = sameTrace(trace, reduceTrace(m_scanning, m_values, request));
        noSpikeLost = !checkSpikes || ::noSpikeLost(trace, m_index, m_values, request);
        for (const auto& line : trace.lineValues)
            for (std::size_t k = 1; k < line.size(); ++k)
                if (std::isfinite(line[k]) && std::isfinite(line[k - 1]))
                    rise += std::abs(line[k] - line[k - 1]);
    }

    double buildMs = 0.0;
    std::size_t pyramidBytes = 0;
    std::size_t dataBytes = 0;
    double reduceMs = 0.0;
    double paintMs = 0.0;
    bool same = false;
    bool noSpikeLost = false;
    double rise = 0.0; // the trace's rises and falls added up, in values: what there is to paint

private:
    GraphSources sources(const GraphPointIndex& index) {
        return {m_date, *m_axes.item(1), index, m_values, m_data->channel(1).kind.title(), QFont()};
    }

    std::unique_ptr<DataSet> m_data;
    const ChunkedSeries& m_values;
    TimeAxis m_date;
    ValueAxes m_axes;
    GraphPointIndex m_scanning;
    GraphPointIndex m_index;
    QImage m_image;
    GraphLabelCache m_labels;
};

#ifdef TALIX_HAVE_QCUSTOMPLOT
std::optional<double> anchor(const Record& r) {
    const int points = r.points;
    QCustomPlot plot;
    QCPGraph* graph = talix::bench::setUpAnchorPlot(plot, QSize(kWidth, kHeight));
    const auto key = talix::bench::anchorKey;
    {
        auto record = makeRecord(r);
        QVector<double> keys(points);
        QVector<double> values(points);
        for (int i = 0; i < points; ++i) {
            keys[i] = key(record->times.value(i + 1));
            values[i] = record->channel(1).value(i + 1);
        }
        graph->setData(keys, values, true);
    }
    plot.xAxis->setRange(key(timeOf(0, r.rate)), key(timeOf(points - 1, r.rate)));
    plot.yAxis->setRange(-15.0, 55.0);
    return medianMs(points > 2000000 ? 5 : 11, [&] { plot.replot(); });
}
#else
std::optional<double> anchor(const Record&) {
    return std::nullopt;
}
#endif

} // namespace

int main(int argc, char** argv) {
    const talix::bench::BenchEnvironment environment;
    QApplication app(argc, argv);
    talix::bench::reportMissingAnchor();
    std::printf("full redraw of one graph %d x %d px, all points shown (target: <= %.1f x the anchor, "
                "10,000,000 points no dearer than 1,000,000)\n",
                kWidth, kHeight, kTargetRatio);
    // The full drawings of the records taken in turns, so that what the shared
    // machine does meanwhile falls on all of them alike.
    const Record records[] = {
        {1000000, 1, "1,000,000 points, 11.6 days at 1 s"},
        {10000000, 10, "10,000,000 points, the same 11.6 days at 0.1 s (the same picture)"},
        {10000000, 1, "10,000,000 points, 116 days at 1 s (another picture)"},
    };
    std::vector<std::unique_ptr<Scene>> scenes;
    for (const Record& record : records)
        scenes.push_back(std::make_unique<Scene>(record));
    std::vector<std::vector<double>> drawMs(scenes.size());
    for (auto& scene : scenes)
        scene->draw(); // warm up fonts and caches
    for (int round = 0; round < 101; ++round)
        for (std::size_t s = 0; s < scenes.size(); ++s)
            drawMs[s].push_back(timeMs([&] { scenes[s]->draw(); }));
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        Scene& o = *scenes[s];
        o.measureParts(records[s].points <= 1000000);
        const std::optional<double> other = anchor(records[s]);
        const double draw = median(drawMs[s]);
        std::printf("  %s\n    full redraw %.3f ms (the trace reduction %.3f ms, painting %.3f ms; the trace "
                    "rises and falls %.0f)",
                    records[s].what, draw, o.reduceMs, o.paintMs, o.rise);
        if (other) std::printf("; anchor (replot) %.3f ms; ratio %.3f", *other, draw / *other);
        std::printf("\n    one pass over the points instead of the pyramid: %.3f ms\n", o.scanDrawMs());
        std::printf("    pyramid: built in %.1f ms, %.2f MB (%.1f %% of the values' %.1f MB); trace %s%s\n",
                    o.buildMs, o.pyramidBytes / 1e6, 100.0 * o.pyramidBytes / o.dataBytes, o.dataBytes / 1e6,
                    o.same ? "equal to the one-pass trace" : "MISMATCH against the one-pass trace",
                    records[s].points <= 1000000 ? (o.noSpikeLost ? ", no spike lost" : ", SPIKE LOST") : "");
    }
    const double base = median(drawMs[0]);
    std::printf("  10,000,000 points cost %.2f x 1,000,000 in the same picture (target: <= 1); "
                "%.2f x in the 116-day picture, whose trace rises and falls %.2f x as far\n",
                median(drawMs[1]) / base, median(drawMs[2]) / base, scenes[2]->rise / scenes[0]->rise);
    return 0;
}
