// Full redraws of one graph at scale. Prints, for 1,000,000 and 10,000,000
// points shown whole in an image 1600 x 400 pixels:
// - the full drawing through the min/max pyramid of the values, and the same
//   drawing reducing the trace by one pass over the points;
// - the anchor, measured in the same run on the same data and plot size: a
//   QCustomPlot graph's replot (Debian's libqcustomplot-dev; without it the
//   anchor is skipped), and the ratio;
// - the pyramid's build time and memory, and two checks: the trace through
//   the pyramid equals the one-pass trace, and no column loses a spike;
// - and what the full drawing of 10,000,000 points costs against 1,000,000.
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

// A temperature record one second apart: a daily wave, noise, and single-point
// spikes up and down that a careless reduction would lose.
double timeOf(int i) {
    return makeDayNumber(2024, 1, 10) + i * kOneSecond;
}

std::unique_ptr<DataSet> makeRecord(int points) {
    auto data = std::make_unique<DataSet>();
    Channel channel;
    channel.kind.setNumber(ChannelKind::kTemperatureC);
    channel.reserve(points);
    data->times.reserve(points);
    data->runMarkers.reserve(points);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.3);
    for (int i = 0; i < points; ++i) {
        data->times.append(timeOf(i));
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
        const double spike = (i % 104729 == 0) ? 30.0 : (i % 130363 == 0 ? -30.0 : 0.0);
        channel.append(std::round((20.0 + 5.0 * std::sin(i / 13751.0) + noise(random) + spike) * 100) / 100);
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

struct Ours {
    double drawMs = 0.0;
    double scanDrawMs = 0.0;
    double reduceMs = 0.0;
    double paintMs = 0.0;
    double buildMs = 0.0;
    std::size_t pyramidBytes = 0;
    std::size_t dataBytes = 0;
    bool same = false;
    bool noSpikeLost = false;
};

Ours ours(const DataSet& data, bool check) {
    TimeAxis date;
    date.setTimeChannel(data.times);
    ValueAxes axes;
    axes.addAndSet(data.channel(1));
    const ChunkedSeries& values = data.channel(1).series();
    GraphPointIndex scanning;
    scanning.reset(&data);
    GraphPointIndex index;
    index.reset(&data);
    Ours o;
    o.buildMs = timeMs([&] { index.followValues(values); });
    o.pyramidBytes = index.pyramidOf(values)->memoryBytes();
    o.dataBytes = values.memoryBytes();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    GraphLabelCache labels;
    const QString title = data.channel(1).kind.title();
    const GraphSources sources{date, *axes.item(1), index, values, title, QFont()};
    const GraphSources scanSources{date, *axes.item(1), scanning, values, title, QFont()};
    o.drawMs = medianMs(31, [&] { GraphRenderer::draw(image, sources, labels); });
    o.scanDrawMs = medianMs(5, [&] { GraphRenderer::draw(image, scanSources, labels); });
    const GraphTraceRequest request = GraphRenderer::traceRequest(date);
    GraphTrace trace;
    o.reduceMs = medianMs(31, [&] { trace = reduceTrace(index, values, request); });
    const GraphFrame frame = GraphRenderer::scale(image, sources);
    o.paintMs =
        medianMs(31, [&] { GraphRenderer::paint(image, sources, frame, trace, image.rect(), labels); });
    o.same = sameTrace(trace, reduceTrace(scanning, values, request));
    o.noSpikeLost = !check || noSpikeLost(trace, index, values, request);
    return o;
}

#ifdef TALIX_HAVE_QCUSTOMPLOT
std::optional<double> anchor(int points) {
    QCustomPlot plot;
    QCPGraph* graph = talix::bench::setUpAnchorPlot(plot, QSize(kWidth, kHeight));
    const auto key = talix::bench::anchorKey;
    {
        auto record = makeRecord(points);
        QVector<double> keys(points);
        QVector<double> values(points);
        for (int i = 0; i < points; ++i) {
            keys[i] = key(record->times.value(i + 1));
            values[i] = record->channel(1).value(i + 1);
        }
        graph->setData(keys, values, true);
    }
    plot.xAxis->setRange(key(timeOf(0)), key(timeOf(points - 1)));
    plot.yAxis->setRange(-15.0, 55.0);
    return medianMs(points > 2000000 ? 5 : 11, [&] { plot.replot(); });
}
#else
std::optional<double> anchor(int) {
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
    std::map<int, double> drawMs;
    for (const int points : {1000000, 10000000}) {
        Ours o;
        {
            const auto data = makeRecord(points);
            o = ours(*data, points <= 1000000);
        }
        drawMs[points] = o.drawMs;
        const std::optional<double> other = anchor(points);
        std::printf("  %8d points: %.3f ms (the trace reduction %.3f ms, painting %.3f ms)", points, o.drawMs,
                    o.reduceMs, o.paintMs);
        if (other) std::printf("; anchor (replot) %.3f ms; ratio %.3f", *other, o.drawMs / *other);
        std::printf("\n    one pass over the points instead of the pyramid: %.3f ms\n", o.scanDrawMs);
        std::printf("    pyramid: built in %.1f ms, %.2f MB (%.1f %% of the values' %.1f MB); trace %s%s\n",
                    o.buildMs, o.pyramidBytes / 1e6, 100.0 * o.pyramidBytes / o.dataBytes, o.dataBytes / 1e6,
                    o.same ? "equal to the one-pass trace" : "MISMATCH against the one-pass trace",
                    points <= 1000000 ? (o.noSpikeLost ? ", no spike lost" : ", SPIKE LOST") : "");
    }
    std::printf("  10,000,000 points cost %.2f x 1,000,000 (target: <= 1)\n",
                drawMs[10000000] / drawMs[1000000]);
    return 0;
}
