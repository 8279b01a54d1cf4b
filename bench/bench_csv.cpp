// Data files at their largest: opening a 1,000,000-line file as a download of the
// voltage logger is saved (an operating-time line with remarks in kanji, one
// voltage channel), in process and as the whole `talix-cli hours` process, beside
// what other programs take for the same file, and the peak memory of the process
// beside the values and the file. Prints the figures; never fails on a number.
//
// A process is timed and measured by a copy of this program started for it alone
// (--measure): a child started straight from here would be charged this program's
// own peak memory, as Linux counts the peak of the memory a process replaced when
// it started another program in its place.
//
//   bench_csv                 generate the file in a temporary folder and time it
//   bench_csv --generate PATH only write the file (code page 932, CR LF)
#include "core/cp932_codec.h"
#include "core/day_time.h"
#include "core/format.h"
#include "data/data_set.h"
#include "files/csv_ope_time_line.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kFileLines = 1000000;
constexpr int kHeaderLines = 11; // eight information lines, operating-time, remarks, heading
constexpr int kRuns = 5;
constexpr int kProcessRuns = 5;

// A download of the voltage logger: 1-minute interval, a 12 V system that runs from
// 6:00 to 18:00, values with two decimals, a remark on every seventh day.
std::string generateFile() {
    std::string out;
    out.reserve(static_cast<std::size_t>(kFileLines) * 36);
    const int points = kFileLines - kHeaderLines;
    const int days = points / 1440 + 1;
    QString opeTime = QStringLiteral("稼働表,機種,EX200,型式,5B,備考,北工区,閾値,12.5,");
    for (int day = 0; day < days; ++day)
        opeTime += (day % 7 == 0   ? QStringLiteral("定期点検")
                    : day % 7 == 3 ? QStringLiteral("休み")
                                   : QString()) +
                   QLatin1Char(',');
    const QString header[] = {QStringLiteral("ダウンロードデータ"),
                              QStringLiteral("認識名称,V001"),
                              QStringLiteral("先頭記録日時,2024/01/01 00:00:00"),
                              QStringLiteral("最終記録日時,2025/11/25 10:29:00"),
                              QStringLiteral("記録間隔,1分"),
                              QStringLiteral("記録点数,999989点"),
                              QStringLiteral("機種名,ZR-30V"),
                              QStringLiteral("ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ,v1.02"),
                              opeTime,
                              QStringLiteral(",,"),
                              QStringLiteral("番号,日時,電圧[V]")};
    for (const QString& line : header) {
        talix::appendCp932(out, line);
        out += "\r\n";
    }
    const double start = talix::makeDayNumber(2024, 1, 1);
    char number[32];
    for (int i = 1; i <= points; ++i) {
        out += std::to_string(i);
        out += ',';
        talix::appendGeneralDate(out, start + (i - 1) * talix::kOneMinute);
        const int minuteOfDay = (i - 1) % 1440;
        const bool running = minuteOfDay >= 360 && minuteOfDay < 1080;
        const int hundredths = (running ? 1380 : 1210) + (i * 37) % 60; // 12.10 .. 14.39
        std::snprintf(number, sizeof number, ",%g\r\n", hundredths / 100.0);
        out += number;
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
};

Timing summary(std::vector<double> ms) {
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    return {first, ms.front(), ms[ms.size() / 2]};
}

Timing timeRuns(const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return summary(ms);
}

// A program run with its output thrown away: wall time and peak resident memory.
struct ProcessRun {
    double ms = 0;
    long peakKb = 0;
    int status = -1;
};

std::optional<ProcessRun> runProcess(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    ProcessRun run;
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Started as `bench_csv --measure RESULT PROGRAM ARGS...`: runs the program and
// writes its time, peak memory and exit status to RESULT.
int measureProcess(const char* result, char** argv) {
    std::vector<std::string> args;
    for (char** arg = argv; *arg != nullptr; ++arg)
        args.emplace_back(*arg);
    const std::optional<ProcessRun> run = runProcess(args);
    FILE* out = std::fopen(result, "w");
    if (out == nullptr) return 1;
    if (run) std::fprintf(out, "%.6f %ld %d\n", run->ms, run->peakKb, run->status);
    return std::fclose(out) == 0 && run ? 0 : 1;
}

// The program run by a measuring copy of this one.
std::optional<ProcessRun> runMeasured(const std::vector<std::string>& argv) {
    QTemporaryDir dir;
    const std::string result = dir.filePath(QStringLiteral("run")).toStdString();
    std::vector<std::string> args = {QCoreApplication::applicationFilePath().toStdString(), "--measure",
                                     result};
    args.insert(args.end(), argv.begin(), argv.end());
    const std::optional<ProcessRun> helper = runProcess(args);
    FILE* in = std::fopen(result.c_str(), "r");
    if (!helper || in == nullptr) {
        if (in != nullptr) std::fclose(in);
        return std::nullopt;
    }
    ProcessRun run;
    const bool read = std::fscanf(in, "%lf %ld %d", &run.ms, &run.peakKb, &run.status) == 3;
    std::fclose(in);
    if (!read) return std::nullopt;
    return run;
}

struct ProcessTiming {
    Timing time;
    long peakKb = 0;
    int status = 0;
};

std::optional<ProcessTiming> timeProcess(const std::vector<std::string>& argv) {
    std::vector<double> ms;
    ProcessTiming result;
    for (int i = 0; i < kProcessRuns; ++i) {
        const std::optional<ProcessRun> run = runMeasured(argv);
        if (!run || run->status != 0) return std::nullopt;
        ms.push_back(run->ms);
        result.peakKb = std::max(result.peakKb, run->peakKb);
    }
    result.time = summary(ms);
    return result;
}

void report(const char* what, const Timing& t, double reference = 0) {
    std::printf("%-44s first %7.1f  best %7.1f  median %7.1f ms", what, t.first, t.best, t.median);
    if (reference > 0) std::printf("   talix-cli hours = %.2fx", reference / t.best);
    std::printf("\n");
}

// A python that has pandas: the one on the path, else the system's.
std::optional<std::string> pythonWithPandas() {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        const std::optional<ProcessRun> run = runProcess({python, "-c", "import pandas"});
        if (run && run->status == 0) return std::string(python);
    }
    return std::nullopt;
}

// pandas' own read time of the file, measured inside python (its start-up left out).
std::optional<double> pandasReadMs(const std::string& python, const QString& path) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("ms"));
    const std::string script = "import sys, time, pandas\n"
                               "best = None\n"
                               "for _ in range(3):\n"
                               "    t = time.perf_counter()\n"
                               "    pandas.read_csv(sys.argv[1], encoding='cp932', skiprows=10)\n"
                               "    ms = (time.perf_counter() - t) * 1e3\n"
                               "    best = ms if best is None else min(best, ms)\n"
                               "open(sys.argv[2], 'w').write(str(best))\n";
    const std::optional<ProcessRun> run =
        runProcess({python, "-c", script, path.toStdString(), out.toStdString()});
    QFile file(out);
    if (!run || run->status != 0 || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--measure") == 0) return measureProcess(argv[2], argv + 3);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--generate"))
        return writeFile(args[2], generateFile()) ? 0 : 1;

    // Settings of this run only: the voltage column reads its scaling from them.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    const std::string bytes = generateFile();
    if (!dir.isValid() || !writeFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf(
        "file: %d lines, %.1f MB, the voltage logger's download (1 value channel, operating-time line)\n",
        kFileLines, static_cast<double>(bytes.size()) / 1e6);

    std::unique_ptr<talix::DataSet> data;
    const Timing open = timeRuns([&] { data = talix::readCsvFile(path).data; });
    const Timing openOnePart = timeRuns([&] { data = talix::readCsvFile(path, {1, 0}).data; });
    if (!data) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    const int points = data->size();
    const int channels = data->channelCount();
    data.reset();
    // The operating-time table of a file just opened, as the open command makes it.
    std::vector<double> tableMs;
    for (int i = 0; i < kRuns; ++i) {
        talix::CsvReadResult read = talix::readCsvFile(path);
        if (!read.data || !read.opeTimeFields) break;
        const auto start = std::chrono::steady_clock::now();
        talix::attachOperatingTimeLine(*read.data, *read.opeTimeFields);
        tableMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    const std::string file = path.toStdString();
    const QString cli = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("talix-cli"));
    const std::optional<ProcessTiming> hours =
        QFileInfo(cli).isExecutable() ? timeProcess({cli.toStdString(), "hours", file}) : std::nullopt;
    const double whole = hours ? hours->time.best : 0;
    std::printf("talix-cli: %s\n", hours ? "beside this bench" : "not found or failed: no process figures");

    report("open in process (readCsvFile)", open, whole);
    report("open in process, the lines in one part", openOnePart, whole);
    if (!tableMs.empty()) report("operating-time table of the opened file", summary(tableMs), whole);
    if (hours) report("talix-cli hours FILE (whole process)", hours->time, whole);
    const std::optional<ProcessTiming> iconv = timeProcess({"iconv", "-f", "CP932", "-t", "UTF-8", file});
    if (iconv)
        report("iconv -f CP932 -t UTF-8 FILE (process)", iconv->time, whole);
    else
        std::printf("iconv: not run\n");
    if (const auto wc = timeProcess({"wc", "-l", file})) report("wc -l FILE (process)", wc->time, whole);
    const std::optional<std::string> python = pythonWithPandas();
    const std::optional<double> pandas = python ? pandasReadMs(*python, path) : std::nullopt;
    if (pandas)
        std::printf("%-44s best %7.1f ms   talix-cli hours = %.3fx\n", "pandas read_csv(encoding=\"cp932\")",
                    *pandas, whole > 0 ? whole / *pandas : 0.0);
    else
        std::printf("pandas: not available (scripts/install-deps --bench installs it)\n");

    // Peak memory beside the values as plain doubles (the times and each value
    // channel) and the file, and beside what the program takes doing nothing.
    const double rawMb = static_cast<double>(points) * (channels + 1) * sizeof(double) / 1e6;
    const double fileMb = static_cast<double>(bytes.size()) / 1e6;
    const auto megabytes = [](long kb) { return static_cast<double>(kb) * 1024.0 / 1e6; };
    if (hours) {
        const std::optional<ProcessTiming> idle = timeProcess({cli.toStdString(), "--help"});
        const double peak = megabytes(hours->peakKb);
        std::printf("peak RSS of talix-cli hours %.1f MB; of talix-cli --help %.1f MB; of iconv %.1f MB   "
                    "talix-cli hours = %.2fx\n",
                    peak, idle ? megabytes(idle->peakKb) : 0.0, iconv ? megabytes(iconv->peakKb) : 0.0,
                    iconv ? peak / megabytes(iconv->peakKb) : 0.0);
        std::printf("raw values %.1f MB (%d points x %d channels + time) + the file %.1f MB = %.1f MB   "
                    "talix-cli hours = %.2fx (1.25 x raw + file = %.1f MB)\n",
                    rawMb, points, channels, fileMb, rawMb + fileMb, peak / (rawMb + fileMb),
                    1.25 * rawMb + fileMb);
    }
    return 0;
}
