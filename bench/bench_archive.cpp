// The archive beside what it stands in for, on SQLite: filing a 30,000-point
// download beside saving it as a data file, the bytes kept per download beside
// the file's size, and the fleet's totals over 1,000 machines x 3 years of days.
// Prints each figure beside its anchor and the ratio; never fails on a number.
#include "archive/archive.h"
#include "archive/archive_sql.h"
#include "bench_environment.h"
#include "core/day_time.h"
#include "data/data_set.h"
#include "files/csv_writer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using talix::Archive;
using talix::ArchiveLocation;
using talix::ArchiveSql;

constexpr int kPoints = 30000;
constexpr int kRuns = 15;
constexpr int kMachines = 1000;
constexpr int kFleetDays = 3 * 365;

// The median of runs 1..runs-1: run 0 warms up (caches, first allocations).
double medianMs(int runs, const std::function<void(int)>& work) {
    std::vector<double> times;
    work(0);
    for (int run = 1; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work(run);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A voltage download of kPoints one-minute samples from a start day: a 24 V system
// running 7:00 to 16:00 with a little ripple.
std::unique_ptr<talix::DataSet> download(double startDay) {
    auto data = std::make_unique<talix::DataSet>();
    talix::Channel volts;
    volts.kind.setNumber(talix::ChannelKind::kVoltage30);
    for (int i = 0; i < kPoints; ++i) {
        const double t = startDay + i / 1440.0;
        const int minute = i % 1440;
        data->times.append(t);
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
        const bool running = minute >= 7 * 60 && minute < 16 * 60;
        volts.append((running ? 27.6 : 24.8) + (i % 7) * 0.01);
    }
    data->addChannel(std::move(volts));
    return data;
}

void line(const char* what, double figure, const char* unit, const char* anchorName, double anchor, double target) {
    std::printf("%-44s %10.2f %-3s | %-26s %10.2f | ratio %5.2f (target <= %.1f)\n", what, figure, unit, anchorName,
                anchor, figure / anchor, target);
}

} // namespace

int main(int argc, char** argv) {
    talix::bench::BenchEnvironment environment;
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const double start = talix::makeDayNumber(2024, 1, 1);

    // Filing beside saving: each run a download of its own (a new file, new days).
    std::vector<std::unique_ptr<talix::DataSet>> sets;
    for (int run = 0; run < kRuns; ++run)
        sets.push_back(download(start + run * 30));
    const double saveMs = medianMs(kRuns, [&](int run) {
        talix::writeCsvFile(*sets[static_cast<std::size_t>(run)], folder.filePath(QStringLiteral("d%1.csv").arg(run)));
    });
    std::vector<QByteArray> files;
    for (const auto& set : sets)
        files.push_back(QByteArray::fromStdString(talix::buildCsvBytes(*set).value_or(std::string())));
    auto opened = Archive::open(ArchiveLocation::sqlite(folder.filePath(QStringLiteral("archive.sqlite"))));
    if (!opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.reason()));
        return 1;
    }
    Archive& archive = *opened.value();
    const auto machine = archive.addMachine(QStringLiteral("Excavator"));
    archive.assign(QStringLiteral("L1"), machine.value(), QDate(2023, 12, 1));
    const double fileMs = medianMs(kRuns, [&](int run) {
        archive.fileDataFile(files[static_cast<std::size_t>(run)], talix::ArchiveSource::Download, QStringLiteral("d.csv"),
                             QStringLiteral("L1"));
    });
    std::printf("SQLite archive, %d-point download (%lld-byte file), median of %d runs\n", kPoints,
                static_cast<long long>(files.front().size()), kRuns - 1);
    line("filing the download (ms)", fileMs, "ms", "saving its data file", saveMs, 2.0);
    const auto kept = archive.downloads();
    double stored = 0;
    double original = 0;
    for (const auto& d : kept.value()) {
        stored += static_cast<double>(d.storedBytes);
        original += static_cast<double>(d.originalBytes);
    }
    line("bytes kept per download", stored / kept->size(), "B", "the data file's bytes", original / kept->size(), 0.3);

    // The fleet: machines and their days written straight, the monthly sums made
    // from them as filing makes them, then every machine's totals over the three years.
    auto fleetSql = ArchiveSql::open(ArchiveLocation::sqlite(folder.filePath(QStringLiteral("fleet.sqlite"))));
    auto fleetOpened = Archive::open(ArchiveLocation::sqlite(folder.filePath(QStringLiteral("fleet.sqlite"))));
    if (!fleetSql || !fleetOpened) return 1;
    ArchiveSql& db = *fleetSql.value();
    db.beginWrite();
    db.exec(QStringLiteral("fleet"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                           " INSERT INTO machines (name) SELECT 'machine ' || i FROM n"),
            {kMachines});
    db.exec(QStringLiteral("fleet"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                           " INSERT INTO machine_days (machine_id, day, hours, partial, threshold)"
                           " SELECT m.id, date('2022-01-01', '+' || n.i || ' days'), (m.id * 7 + n.i) % 90 / 10.0, 0, 13"
                           " FROM machines m, n"),
            {kFleetDays - 1});
    db.exec(QStringLiteral("fleet"),
            QStringLiteral("INSERT INTO machine_months (machine_id, month, hours, days)"
                           " SELECT machine_id, substr(day, 1, 7), sum(hours), count(*) FROM machine_days"
                           " GROUP BY machine_id, substr(day, 1, 7)"));
    db.commit();
    Archive& fleet = *fleetOpened.value();
    double total = 0;
    // Three years from a day in a month's middle: the cut months are read by day.
    const QDate from(2022, 1, 15);
    const QDate to(2024, 12, 15);
    const double totalsMs = medianMs(kRuns, [&](int) {
        const auto totals = fleet.fleetTotals(from, to);
        total = 0;
        for (const auto& machine : totals.value())
            total += machine.hours;
    });
    std::printf("fleet: %d machines x %d days, %.0f hours from %s to %s\n", kMachines, kFleetDays, total,
                qPrintable(from.toString(Qt::ISODate)), qPrintable(to.toString(Qt::ISODate)));
    line("fleet totals, every machine (ms)", totalsMs, "ms", "the target", 100.0, 1.0);
    return 0;
}
