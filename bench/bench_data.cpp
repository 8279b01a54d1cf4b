// The memory a large data set holds against its raw values, appending to
// channels, and decoding a full logger memory: time and memory.
#include "core/day_time.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "model/raw_counts.h"

#include <QCoreApplication>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using namespace talix;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

long rssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// A data set built the way the file reader and the download build one: every
// series reserved for the known point count, then a row at a time, the run
// marker 1 on the first point only.
void benchHeldMemory(int points) {
    constexpr int kChannels = 3;
    const long rssBefore = rssKb();
    const auto t0 = Clock::now();
    {
        DataSet data;
        for (int c = 0; c < kChannels; ++c) {
            Channel channel;
            channel.kind.setNumber(11);
            data.addChannel(std::move(channel));
        }
        data.times.reserve(points);
        data.runMarkers.reserve(points);
        for (int c = 1; c <= kChannels; ++c)
            data.channel(c).reserve(points);
        const double start = makeDayNumber(2024, 1, 1);
        for (int i = 0; i < points; ++i) {
            for (int c = 1; c <= kChannels; ++c)
                data.channel(c).append(20.0 + c + (i % 977) * 0.01);
            data.runMarkers.append(i == 0 ? 1.0 : 0.0);
            data.times.append(start + i * kOneSecond);
        }
        const auto t1 = Clock::now();
        const double raw = 8.0 * (kChannels + 1) * points;
        const double held = double(data.memoryBytes());
        const double grown = double(rssKb() - rssBefore) * 1024.0;
        const double mb = 1024.0 * 1024.0;
        std::printf("data set %d points x %d channels: held %.1f MB against raw %.1f MB (8 B x (%d values "
                    "+ time) x points): ratio %.3f (target <= 1.25); RSS growth %.1f MB: ratio %.3f; "
                    "peak RSS %.1f MB; built in %.0f ms\n",
                    points, kChannels, held / mb, raw / mb, kChannels, held / raw, grown / mb, grown / raw,
                    double(peakRssKb()) / 1024.0, ms(t0, t1));
    }
}

void benchAppend() {
    constexpr int kPoints = 1'000'000;
    constexpr int kChannels = 3;
    const long before = rssKb();
    std::vector<Channel> channels(kChannels);
    for (int c = 0; c < kChannels; ++c)
        channels[static_cast<std::size_t>(c)].kind.setNumber(18);
    const auto t0 = Clock::now();
    for (int i = 0; i < kPoints; ++i) {
        const double v = 12.0 + (i % 977) * 0.01;
        for (auto& c : channels)
            c.append(v);
    }
    const auto t1 = Clock::now();
    const long after = rssKb();
    std::size_t bytes = 0;
    for (const auto& c : channels)
        bytes += c.series().memoryBytes();
    const double perPoint = ms(t0, t1) * 1e6 / (double(kPoints) * kChannels);
    std::printf("append: %d points x %d channels with extremes: %.2f ns/point, %.2f bytes/point "
                "(storage), %.2f bytes/point (RSS growth)\n",
                kPoints, kChannels, perPoint, double(bytes) / (double(kPoints) * kChannels),
                double(after - before) * 1024.0 / (double(kPoints) * kChannels));

    // Baseline: only writing the same bytes into fresh memory (what the kernel
    // charges for new pages on this machine), to read the figure above against.
    const auto b0 = Clock::now();
    std::vector<std::unique_ptr<double[]>> values;
    for (int c = 0; c < kChannels; ++c)
        values.emplace_back(new double[kPoints]);
    for (int i = 0; i < kPoints; ++i)
        for (int c = 0; c < kChannels; ++c)
            values[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = i;
    const auto b1 = Clock::now();
    std::printf("append baseline: plain writes of 8 bytes/point into fresh memory: %.2f ns/point\n",
                ms(b0, b1) * 1e6 / (double(kPoints) * kChannels));
}

void benchDecode() {
    LoggerStatus status;
    status.model.model = 0;
    status.recordStart = makeDayNumber(2024, 1, 1);
    status.recordInterval = 1;
    status.recordIntervalUnit = IntervalUnit::Minutes;
    status.loopCount = 1;
    status.memoryPointer = 13200;
    RawCounts raw;
    for (int i = 0; i < 30000; ++i)
        raw.first.append(30000 + (i % 500));
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        auto data = status.decodeDataSet(raw, UsageMode::Alone);
        const auto t1 = Clock::now();
        if (!data || data->size() != 30000) std::printf("decode: wrong result\n");
        best = std::min(best, ms(t0, t1));
    }
    std::printf("decode: 30000 raw records of the 30 V logger with times: %.2f ms (best of 5)\n", best);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // First, while the process has allocated little else: the peak RSS then
    // belongs to these data sets.
    benchHeldMemory(1'000'000);
    benchHeldMemory(10'000'000);
    benchAppend();
    benchDecode();
    return 0;
}
