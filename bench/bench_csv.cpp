// Data files at their largest: opening and saving a 1,000,000-line file with three
// value channels. Prints the figures; never fails on a number.
//
//   bench_csv                 generate the file in a temporary folder and time it
//   bench_csv --generate PATH only write the file (code page 932, CR LF)
#include "core/day_time.h"
#include "core/format.h"
#include "data/data_set.h"
#include "core/cp932_codec.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kFileLines = 1000000;
constexpr int kHeaderLines = 10; // eight information lines, remarks, heading
constexpr int kRuns = 5;

// A file as a temperature and humidity logger's download is saved: 10-second
// interval, values with two decimals.
std::string generateFile() {
    std::string out;
    out.reserve(static_cast<std::size_t>(kFileLines) * 48);
    const char16_t* header[] = {u"ダウンロードデータ",
                                u"認識名称,B001",
                                u"先頭記録日時,2024/01/01 00:00:00",
                                u"最終記録日時,2024/04/25 17:38:10",
                                u"記録間隔,10秒",
                                u"記録点数,999990点",
                                u"機種名,MT820-TH",
                                u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ,v1.02",
                                u",,,,",
                                u"番号,日時,温度[℃],湿度[%RH],露点[℃]"};
    for (const char16_t* line : header) {
        talix::appendCp932(out, QString::fromUtf16(line));
        out += "\r\n";
    }
    const double start = talix::makeDayNumber(2024, 1, 1);
    char number[32];
    for (int i = 1; i <= kFileLines - kHeaderLines; ++i) {
        out += std::to_string(i);
        out += ',';
        talix::appendGeneralDate(out, start + (i - 1) * 10 * talix::kOneSecond);
        const int t = 2000 + (i * 37) % 1500; // 20.00 .. 34.99
        const int h = 3000 + (i * 53) % 6000; // 30.00 .. 89.99
        const int d = -500 + (i * 29) % 2500; // -5.00 .. 19.99
        for (const int hundredths : {t, h, d}) {
            std::snprintf(number, sizeof number, ",%g", hundredths / 100.0);
            out += number;
        }
        out += "\r\n";
    }
    return out;
}

bool writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

struct Timing {
    double first = 0; // includes the first touch of fresh memory
    double best = 0;
    double median = 0;
    double bestCpu = 0; // processor time: steadier than wall time on a busy machine
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Timing timeRuns(const std::function<void()>& run) {
    std::vector<double> ms;
    double bestCpu = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const double cpuStart = cpuMs();
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto wall = std::chrono::steady_clock::now() - start;
        ms.push_back(std::chrono::duration<double, std::milli>(wall).count());
        bestCpu = std::min(bestCpu, cpuMs() - cpuStart);
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    return {first, ms.front(), ms[ms.size() / 2], bestCpu};
}

void report(const char* what, const Timing& t, int points) {
    std::printf("%-40s first %6.1f  best %6.1f  median %6.1f  cpu %6.1f ms  %5.2f M points/s\n", what,
                t.first, t.best, t.median, t.bestCpu, points / t.best / 1000.0);
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--generate"))
        return writeFile(args[2], generateFile()) ? 0 : 1;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    const std::string bytes = generateFile();
    if (!dir.isValid() || !writeFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("file: %d lines, %.1f MB, 3 value channels\n", kFileLines, bytes.size() / 1e6);

    std::unique_ptr<talix::DataSet> data;
    const Timing open = timeRuns([&] { data = talix::readCsvFile(path).data; });
    const Timing parse =
        timeRuns([&] { data = talix::readCsvBytes(bytes, QStringLiteral("bench.csv")).data; });
    if (!data) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    const int points = data->size();
    report("open: file read + parse + data set", open, points);
    report("open: parse + data set (bytes in memory)", parse, points);

    const QString savePath = dir.filePath(QStringLiteral("saved.csv"));
    bool saved = true;
    const Timing save = timeRuns([&] { saved = talix::writeCsvFile(*data, savePath) && saved; });
    const Timing build = timeRuns([&] { (void)talix::buildCsvBytes(*data); });
    report("save: format + write file", save, points);
    report("save: whole file as one string", build, points);
    std::printf("points %d, saved %s, peak memory %ld MB\n", points, saved ? "yes" : "NO", peakMegabytes());
    return 0;
}
