// Operating-time model over a long voltage record: 1,000,000 samples spanning
// 115 days. Prints the time of a first calculation, of a recalculation after a
// threshold change beside reading the times and values once (the floor under
// it), of the quick path for one appended sample, and of drawing one day's bar.
#include "bench_environment.h"
#include "core/day_time.h"
#include "data/data_set.h"
#include "opetime/operating_time.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace talix;

namespace {

constexpr int kSamples = 1000000;
constexpr double kDays = 115.0;

double milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

template <typename Fn> double timeMs(Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return milliseconds(std::chrono::steady_clock::now() - start);
}

// A machine that runs from about 07:00 to 17:00 with a lunch break: 27.4 V while
// charging, 24.6 V at rest, a little ripple.
double supplyVolts(double dayNumber) {
    const double hour = (dayNumber - std::floor(dayNumber)) * 24.0;
    const bool running = (hour >= 7.0 && hour < 12.0) || (hour >= 13.0 && hour < 17.2);
    return (running ? 27.4 : 24.6) + 0.05 * std::sin(dayNumber * 5000.0);
}

} // namespace

int main(int argc, char** argv) {
    const talix::bench::BenchEnvironment environment;
    QGuiApplication app(argc, argv); // the bar labels need fonts

    DataSet data;
    Channel volts;
    volts.kind.setNumber(ChannelKind::kVoltage30);
    volts.reserve(kSamples);
    data.times.reserve(kSamples);
    data.runMarkers.reserve(kSamples);
    const double start = makeDayNumber(2024, 1, 10);
    const double interval = kDays / kSamples;
    for (int i = 0; i < kSamples; ++i) {
        const double t = start + i * interval;
        data.times.append(t);
        data.runMarkers.append(i == 0 ? 1 : 0);
        volts.append(std::round(supplyVolts(t) * 100) / 100);
    }
    data.addChannel(std::move(volts));

    OperatingTime model;
    model.setInitThreshold(data);
    const double first = timeMs([&] { model.setDataSet(data); });
    const int samples = data.size();
    const int days = model.dayCount();

    std::vector<double> again;
    for (int run = 0; run < 15; ++run) {
        model.setThreshold(run % 2 == 0 ? 26.0 : 25.0);
        again.push_back(timeMs([&] { model.setDataSet(data); }));
    }
    std::sort(again.begin(), again.end());

    // The floor under a calculation: reading every time and every value once.
    std::vector<double> floor;
    double sum = 0.0;
    for (int run = 0; run < 15; ++run)
        floor.push_back(timeMs([&] {
            for (const Channel* c : {&data.times, &data.channel(1)})
                c->series().forEachRun(0, c->series().size(),
                                       [&sum](const double* v, std::size_t, std::size_t n) {
                                           for (std::size_t i = 0; i < n; ++i)
                                               sum += v[i];
                                       });
        }));
    std::sort(floor.begin(), floor.end());

    DataSet one;
    Channel oneVolt;
    oneVolt.append(27.4);
    one.addChannel(std::move(oneVolt));
    one.times.append(start + kSamples * interval);
    one.runMarkers.append(0);
    data.append(one);
    const double added = timeMs([&] { model.takeAddedRows(data, 1); });

    float total = 0.0F;
    const double accumulate = timeMs([&] { total = model.accumulationOperatingTime(); });

    QImage bar(1200, 60, QImage::Format_RGB32);
    const double drawFirst = timeMs([&] { model.oneDay(50)->gData().draw(bar); });
    const double draw = timeMs([&] { model.oneDay(51)->gData().draw(bar); });

    std::printf("operating time: %d samples over %d days, threshold %.1f V, %.1f hours in all\n", samples,
                days, model.threshold(), static_cast<double>(total));
    std::printf("SetData, first calculation:     %8.2f ms\n", first);
    std::printf("SetData, recalculation (median): %8.2f ms (best %.2f ms)\n", again[again.size() / 2],
                again.front());
    std::printf("reading times and values once:  %8.2f ms (best %.2f ms)   recalculation = %.2fx%s\n",
                floor[floor.size() / 2], floor.front(), again.front() / floor.front(), sum == 0.0 ? " " : "");
    std::printf("takeAddedRows, one sample:      %8.3f ms\n", added);
    std::printf("AccumulationOpeTime:            %8.3f ms\n", accumulate);
    std::printf("DrawGraph, one day (%d segments): %6.2f ms (first bar, with font loading: %.2f ms)\n",
                model.oneDay(51)->gData().size() + 1, draw, drawFirst);
    return 0;
}
