// Graph drawing at scale. Prints:
// - a full drawing of one graph of 1,000,000 points into an image 1920 pixels
//   wide, against drawing every point with one polyline in the same run;
// - a check of the reduced trace against a brute-force minimum and maximum of
//   every pixel column (no spike lost).
// Real-time samples: bench_graph_realtime.
#include "core/day_time.h"
#include "data/data_set.h"
#include "graph/graph_point_index.h"
#include "graph/graph_renderer.h"
#include "graph/graph_trace.h"
#include "graph/time_axis.h"
#include "graph/value_axes.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace talix;

namespace {

constexpr int kPoints = 1000000;
constexpr int kWidth = 1920;
constexpr int kHeight = 400;

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename Fn> double timeMs(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return milliseconds(std::chrono::steady_clock::now() - start);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A temperature record one second apart: a daily wave, noise, and single-point
// spikes up and down that a careless reduction would lose.
std::unique_ptr<DataSet> makeRecord(int points) {
    auto data = std::make_unique<DataSet>();
    Channel channel;
    channel.kind.setNumber(ChannelKind::kTemperatureC);
    channel.reserve(points);
    data->times.reserve(points);
    data->runMarkers.reserve(points);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.3);
    const double start = makeDayNumber(2024, 1, 10);
    for (int i = 0; i < points; ++i) {
        data->times.append(start + i * kOneSecond);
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

void benchFullDrawing() {
    auto data = makeRecord(kPoints);
    TimeAxis date;
    date.setTimeChannel(data->times);
    ValueAxes axes;
    axes.addAndSet(data->channel(1));
    GraphPointIndex index;
    index.reset(data.get());
    const ChunkedSeries& values = data->channel(1).series();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const GraphSources sources{date, *axes.item(1), index, values, data->channel(1).kind.title(), QFont()};

    GraphFrame frame = GraphRenderer::draw(image, sources); // warm up fonts and caches
    std::vector<double> reduced;
    for (int i = 0; i < 51; ++i)
        reduced.push_back(timeMs([&] { frame = GraphRenderer::draw(image, sources); }));

    // Every point through one polyline, with the same pen, into the same image.
    std::vector<QPointF> points(kPoints);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = frame.toPixel(index.time(i) - frame.base, values.value(i));
    std::vector<double> everyPoint;
    for (int i = 0; i < 3; ++i) {
        everyPoint.push_back(timeMs([&] {
            QPainter p(&image);
            p.setPen(QPen(GraphRenderer::trace(), 1));
            p.drawPolyline(points.data(), static_cast<int>(points.size()));
        }));
    }

    const GraphTraceRequest request{date.shownLeft, date.shownRight, date.paddedLeft, date.daysPerPixel};
    GraphTrace trace;
    std::vector<double> reductions;
    for (int i = 0; i < 51; ++i)
        reductions.push_back(timeMs([&] { trace = reduceTrace(index, values, request); }));
    const double reduceMs = median(reductions);
    std::size_t vertices = 0;
    for (const auto& line : trace.lines)
        vertices += line.size();

    const double drawMs = median(reduced);
    const double polylineMs = median(everyPoint);
    std::printf("full drawing, %d points, %d x %d px: %.2f ms median (min %.2f, max %.2f), %.0f Mpoints/s\n",
                kPoints, kWidth, kHeight, drawMs, *std::min_element(reduced.begin(), reduced.end()),
                *std::max_element(reduced.begin(), reduced.end()), kPoints / drawMs / 1000.0);
    std::printf("  of which the trace reduction with the statistics: %.2f ms median, %zu vertices\n",
                reduceMs, vertices);
    std::printf("every point with one drawPolyline: %.1f ms median; ratio %.1f x (target >= 30 x)\n",
                polylineMs, polylineMs / drawMs);
    std::printf("reduced trace against brute-force column extremes: %s\n",
                noSpikeLost(trace, index, values, request) ? "no spike lost" : "MISMATCH");
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir configHome; // kinds read their scalings: keep the user's settings out of it
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchFullDrawing();
    return 0;
}
