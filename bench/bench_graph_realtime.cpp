// A real-time sample in the graph: appending one sample to a series of 50,
// 50,000 and 500,000 points shown whole in the graph view, and drawing the
// graph, per sample; the time window and the value range stay as they are, as
// between two moves of the real-time window. The anchor, measured in the same
// run on the same data and plot size: a QCustomPlot graph's addData and
// replot (Debian's libqcustomplot-dev; without it the anchor is skipped).
// Prints the figures; never fails on a number.
#include "bench_environment.h"
#include "core/day_time.h"
#include "data/data_set.h"
#include "ui/graph/graph_picture.h"
#include "ui/graph/graph_view.h"

#include <QApplication>

#include "qcustomplot_anchor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace talix;

namespace {

constexpr int kSamples = 101;
constexpr int kViewWidth = 1260;
constexpr int kViewHeight = 500;
constexpr double kTargetMs = 0.2;
constexpr double kTargetRatio = 0.1;

template <typename Fn> double timeMs(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A temperature record one second apart: a slow wave and noise. Sample i of
// the record and of the real-time samples after it.
struct Record {
    double start = makeDayNumber(2024, 1, 10);
    std::mt19937 random{7};
    std::normal_distribution<double> noise{0.0, 0.3};

    double time(int i) const { return start + i * kOneSecond; }
    double value(int i) {
        return std::round((20.0 + 5.0 * std::sin(i / 13751.0) + noise(random)) * 100) / 100;
    }
};

std::unique_ptr<DataSet> makeData(Record& record, int points) {
    auto data = std::make_unique<DataSet>();
    Channel channel;
    channel.kind.setNumber(ChannelKind::kTemperatureC);
    channel.reserve(points + kSamples);
    data->times.reserve(points + kSamples);
    data->runMarkers.reserve(points + kSamples);
    for (int i = 0; i < points; ++i) {
        data->times.append(record.time(i));
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
        channel.append(record.value(i));
    }
    data->addChannel(std::move(channel));
    data->setOrigin(DataSet::kRealTime);
    return data;
}

std::unique_ptr<DataSet> makeSample(double time, double value) {
    auto sample = std::make_unique<DataSet>();
    Channel channel;
    channel.kind.setNumber(ChannelKind::kTemperatureC);
    channel.append(value);
    sample->addChannel(std::move(channel));
    sample->times.append(time);
    sample->runMarkers.append(0.0);
    return sample;
}

// The shown window: the record and room for the samples after it.
struct Window {
    double left;
    double right;
};

Window windowOf(const Record& record, int points) {
    return {record.time(0), record.time(points + 2 * kSamples)};
}

struct Figures {
    double perSample = 0.0;
    QSize plot;
};

// The samples after the record appended one by one, each drawn. With
// `moveWindow` every sample moves the window as one reaching its end does, and
// every drawing is whole.
Figures ours(int points, bool moveWindow) {
    Record record;
    auto data = makeData(record, points);
    GraphView graph;
    graph.resize(kViewWidth, kViewHeight);
    graph.show();
    graph.setDataSet(data.get());
    const Window window = windowOf(record, points);
    graph.showTimeRange(window.left, window.right);
    graph.showValueRange(1, 10.0, 30.0);
    graph.flushRedraw();
    std::vector<double> times;
    for (int i = 0; i < kSamples; ++i) {
        const auto sample = makeSample(record.time(points + i), record.value(points + i));
        times.push_back(timeMs([&] {
            data->append(*sample);
            if (moveWindow) {
                graph.showTimeRange(window.left, window.right + (i + 1) * kOneSecond);
            }
            graph.flushRedraw();
        }));
    }
    return {median(times), graph.graphPictureOf(1)->size()};
}

#ifdef TALIX_HAVE_QCUSTOMPLOT
std::optional<double> anchor(int points, QSize plotSize) {
    Record record;
    QCustomPlot plot;
    QCPGraph* graph = talix::bench::setUpAnchorPlot(plot, plotSize);
    const auto key = talix::bench::anchorKey;
    QVector<double> keys;
    QVector<double> values;
    for (int i = 0; i < points; ++i) {
        keys.push_back(key(record.time(i)));
        values.push_back(record.value(i));
    }
    graph->setData(keys, values, true);
    const Window window = windowOf(record, points);
    plot.xAxis->setRange(key(window.left), key(window.right));
    plot.yAxis->setRange(10.0 - 2.5, 30.0 + 2.5);
    plot.replot();
    std::vector<double> times;
    for (int i = 0; i < kSamples; ++i) {
        const double t = key(record.time(points + i));
        const double v = record.value(points + i);
        times.push_back(timeMs([&] {
            graph->addData(t, v);
            plot.replot();
        }));
    }
    return median(times);
}
#else
std::optional<double> anchor(int, QSize) {
    return std::nullopt;
}
#endif

} // namespace

int main(int argc, char** argv) {
    const talix::bench::BenchEnvironment environment;
    QApplication app(argc, argv);
    talix::bench::reportMissingAnchor();
    std::printf("append one sample and draw the graph, median of %d samples (target at 500,000 points: "
                "<= %.2f ms and <= %.1f x the anchor)\n",
                kSamples, kTargetMs, kTargetRatio);
    for (const int points : {50, 50000, 500000}) {
        const Figures f = ours(points, false);
        const std::optional<double> other = anchor(points, f.plot);
        if (other)
            std::printf(
                "  %7d points, plot %d x %d px: %.3f ms; anchor (addData + replot) %.3f ms; ratio %.3f\n",
                points, f.plot.width(), f.plot.height(), f.perSample, *other, f.perSample / *other);
        else
            std::printf("  %7d points, plot %d x %d px: %.3f ms\n", points, f.plot.width(), f.plot.height(),
                        f.perSample);
    }
    std::printf("a sample that moves the window (the graph drawn whole), 500000 points: %.3f ms median\n",
                ours(500000, true).perSample);
    return 0;
}
