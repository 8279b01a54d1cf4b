// Opening a data window on 1,000,000 and 10,000,000 points: the time from
// creating the window to its first paint (graphs drawn), the memory the window
// holds beside the data set then, and the time and memory once its list tab is
// shown (the list makes its rows when it is first shown; its table holds the
// rows in sight only). Full redraws at these sizes: bench_graph. Prints the
// figures; never fails on a number.
#include "bench_environment.h"
#include "core/day_time.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "ui/data_window/data_window.h"
#include "ui/graph/graph_view.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 3;

struct Scenario {
    const char* name;
    int points;
    int seconds;            // between points
    int model;              // index of the model table
    std::vector<int> kinds; // value channels
};

std::unique_ptr<talix::DataSet> makeData(const Scenario& s) {
    auto data = std::make_unique<talix::DataSet>();
    data->times.reserve(s.points);
    data->runMarkers.reserve(s.points);
    const double start = talix::makeDayNumber(2024, 1, 1);
    const double perPoint = s.seconds / 60.0; // minutes
    for (int i = 0; i < s.points; ++i) {
        data->times.append(start + i * s.seconds * talix::kOneSecond);
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
    }
    int c = 0;
    for (const int kind : s.kinds) {
        talix::Channel channel;
        channel.kind.setNumber(kind);
        channel.reserve(s.points);
        for (int i = 0; i < s.points; ++i) {
            // Engine-like voltage: on by day, off by night, with ripple.
            const double phase = std::fmod(i * perPoint / 1440.0, 1.0);
            const double base = (phase > 0.3 && phase < 0.7) ? 27.5 : 12.4;
            channel.append(std::round((base + 0.3 * std::sin(i * 0.01 + c)) * 100) / 100);
        }
        data->addChannel(std::move(channel));
        ++c;
    }
    auto status = std::make_shared<talix::LoggerStatus>();
    status->model.model = s.model;
    status->recognitionName = QStringLiteral("B001");
    data->setStatus(status);
    data->setOrigin(talix::DataSet::kDownload);
    return data;
}

// Every allocation in use: in the allocator's arenas and those it maps on their own.
double heapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    const talix::bench::BenchEnvironment environment; // the window reads its size from the settings
    QApplication app(argc, argv);
    QMdiArea area;
    area.resize(1280, 960);
    area.show();

    const Scenario scenarios[] = {
        {"voltage logger, 1 channel, operating-time table", 1000000, 60, 0, {talix::ChannelKind::kVoltage30}},
        {"temperature/humidity, 3 channels",
         1000000,
         60,
         3,
         {talix::ChannelKind::kTemperatureC, talix::ChannelKind::kHumidity, talix::ChannelKind::kDewPointC}},
        {"voltage, 1 channel, 10,000,000 points at 6 s", 10000000, 6, 0, {talix::ChannelKind::kVoltage30}},
    };
    std::printf("data window, %d runs each (best and worst)\n", kRuns);
    for (const Scenario& s : scenarios) {
        double best = 1e9;
        double worst = 0;
        double windowHeap = 0;
        double listBest = 1e9;
        double listHeap = 0;
        const double rawMiB = static_cast<double>(s.points) * 8.0 * (1 + s.kinds.size()) / (1024.0 * 1024.0);
        for (int run = 0; run < kRuns; ++run) {
            auto data = makeData(s);
            malloc_trim(0);
            const double heapBefore = heapInUseMiB();
            const auto t0 = std::chrono::steady_clock::now();
            auto* form = new talix::DataWindow;
            QMdiSubWindow* sub = area.addSubWindow(form);
            form->allDataSet(std::move(data));
            form->graphView()->flushRedraw();
            area.grab(); // the first paint of the whole main area
            const auto t1 = std::chrono::steady_clock::now();
            windowHeap = heapInUseMiB() - heapBefore; // the data set was in use before
            const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
            best = std::min(best, ms);
            worst = std::max(worst, ms);
            form->tabBar()->setCurrentIndex(talix::DataWindow::kListTab);
            area.grab(); // the list painted
            const auto t2 = std::chrono::steady_clock::now();
            listHeap = heapInUseMiB() - heapBefore;
            listBest = std::min(listBest, std::chrono::duration<double, std::milli>(t2 - t1).count());
            form->baseData()->saved = true; // no save question
            delete sub;
        }
        std::printf("  %-48s open to first paint %7.1f ms (worst %7.1f ms)\n", s.name, best, worst);
        std::printf("  %-48s window heap %7.1f MiB beside raw values %7.1f MiB (time + channels): %.2fx\n",
                    "", windowHeap, rawMiB, windowHeap / rawMiB);
        std::printf("  %-48s list tab shown %7.1f ms; window heap then %7.1f MiB: %.2fx\n", "", listBest,
                    listHeap, listHeap / rawMiB);
    }
    return 0;
}
