// Appending to channels and decoding a full logger memory: time and memory.
#include "core/day_time.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "model/raw_counts.h"

#include <QCoreApplication>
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
    std::vector<std::unique_ptr<unsigned char[]>> flags;
    for (int c = 0; c < kChannels; ++c) {
        values.emplace_back(new double[kPoints]);
        flags.emplace_back(new unsigned char[kPoints]);
    }
    for (int i = 0; i < kPoints; ++i)
        for (int c = 0; c < kChannels; ++c) {
            values[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = i;
            flags[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = 0;
        }
    const auto b1 = Clock::now();
    std::printf("append baseline: plain writes of 9 bytes/point into fresh memory: %.2f ns/point\n",
                ms(b0, b1) * 1e6 / (double(kPoints) * kChannels));
}

void benchDecode() {
    LoggerStatus status;
    status.model.model = 0;
    status.recordStart = makeDayNumber(2024, 1, 1);
    status.recordInterval = 1;
    status.recordIntervalUnit = 1;
    status.loopCount = 1;
    status.memoryPointer = 13200;
    RawCounts raw;
    for (int i = 0; i < 30000; ++i)
        raw.first.append(30000 + (i % 500));
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        auto data = status.decodeDataSet(raw, 2);
        const auto t1 = Clock::now();
        if (!data || data->size() != 30000) std::printf("decode: wrong result\n");
        best = std::min(best, ms(t0, t1));
    }
    std::printf("decode: 30000 raw records of the 30 V logger with times: %.2f ms (best of 5)\n", best);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchAppend();
    benchDecode();
    return 0;
}
