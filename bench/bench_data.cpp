// Appending to channels and decoding a full logger memory: time and memory.
#include "core/day_time.h"
#include "data/all_data.h"
#include "model/hard_status.h"
#include "model/sensor_data.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using namespace talix;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

long RssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BenchAppend() {
    constexpr int kPoints = 1'000'000;
    constexpr int kChannels = 3;
    const long before = RssKb();
    std::vector<Class_OneData> channels(kChannels);
    for (int c = 0; c < kChannels; ++c) channels[static_cast<std::size_t>(c)].SUB_DATA_KIND.setValue_(18);
    const auto t0 = Clock::now();
    for (int i = 0; i < kPoints; ++i) {
        const double v = 12.0 + (i % 977) * 0.01;
        for (auto& c : channels) c.AddOneData(v);
    }
    const auto t1 = Clock::now();
    const long after = RssKb();
    std::size_t bytes = 0;
    for (const auto& c : channels) bytes += c.Series().memoryBytes();
    const double perPoint = Ms(t0, t1) * 1e6 / (double(kPoints) * kChannels);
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
                Ms(b0, b1) * 1e6 / (double(kPoints) * kChannels));
}

void BenchDecode() {
    Class_HardStatus status;
    status.HARDSTAT_MODEL.Model = 0;
    status.HARDSTAT_REC_START_DATE = MakeDayNumber(2024, 1, 1);
    status.HARDSTAT_REC_INTERVAL_VAL = 1;
    status.HARDSTAT_REC_INTERVAL_UNIT = 1;
    status.HARDSTAT_LOOP_COUNT = 1;
    status.HARDSTAT_REC_MEMORY_POINTER = 13200;
    Class_SensorData raw;
    for (int i = 0; i < 30000; ++i) raw.Data1.AddOneData(30000 + (i % 500));
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        auto data = status.GetAllData(raw, 2);
        const auto t1 = Clock::now();
        if (!data || data->Size() != 30000) std::printf("decode: wrong result\n");
        best = std::min(best, Ms(t0, t1));
    }
    std::printf("decode: 30000 raw records of the 30 V logger with times: %.2f ms (best of 5)\n", best);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchAppend();
    BenchDecode();
    return 0;
}
