// The archive on both engines: filing, duplicates, overlapping records, machine
// assignments by date, export byte for byte, two programs at once, rollback.
#include "archive/archive_schema.h"
#include "archive/archive_sql.h"
#include "archive_test_fixture.h"
#include "voltage_files.h"

#include <QAtomicInteger>
#include <QFile>
#include <QProcess>

#include <cmath>

namespace talix::test {

// A function-local static, so the one server exists from the first call and is shared by every
// PostgreSQL case in the executable.
SharedPostgres& sharedPostgres() {
    static SharedPostgres shared;
    return shared;
}

namespace {

// Starts the PostgreSQL server before the first case and stops it after the last.
class PostgresEnvironment : public ::testing::Environment {
public:
    // The failure text is kept as well as reported here, so each PostgreSQL case can fail later
    // with the same reason in SetUp.
    void SetUp() override {
        SharedPostgres& shared = sharedPostgres();
        if (!shared.server.start(&shared.failure)) ADD_FAILURE() << shared.failure.toStdString();
    }
    void TearDown() override { sharedPostgres().server.stop(); }
};

// Registered while statics are initialised, before the tests run; googletest owns the environment,
// and the pointer is kept only for that side effect.
[[maybe_unused]] ::testing::Environment* const postgresEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

} // namespace

// Every case gets an empty archive of its own. For SQLite it is a file in the temporary folder;
// for PostgreSQL it is a new database on the shared server.
void ArchiveTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    if (GetParam() == ArchiveEngine::Sqlite) {
        location = ArchiveLocation::sqlite(folder.filePath(QStringLiteral("archive.sqlite")));
    } else {
        SharedPostgres& shared = sharedPostgres();
        // Without a running server every PostgreSQL case stops here and carries the start failure
        // in its message.
        ASSERT_TRUE(shared.server.running()) << "PostgreSQL test server: " << shared.failure.toStdString();
        // The atomic counter gives each case a distinct database name, archive_0, archive_1 and so
        // on, so no two cases share data.
        static QAtomicInteger<int> databases;
        const QString name = QStringLiteral("archive_%1").arg(databases.fetchAndAddRelaxed(1));
        QString reason;
        ASSERT_TRUE(shared.server.createDatabase(name, &reason)) << reason.toStdString();
        auto parsed = ArchiveLocation::fromPostgresUrl(shared.server.url(name));
        ASSERT_TRUE(parsed.ok()) << parsed.reason().toStdString();
        location = parsed.value();
    }
    auto opened = Archive::open(location);
    ASSERT_TRUE(opened.ok()) << opened.reason().toStdString();
    archive = std::move(opened.value());
}

// Returns nullptr when opening fails, after recording the failure, so callers must check the
// pointer before use.
std::unique_ptr<Archive> ArchiveTest::openAgain() const {
    auto opened = Archive::open(location);
    EXPECT_TRUE(opened.ok()) << opened.reason().toStdString();
    return opened ? std::move(opened.value()) : nullptr;
}

// archive_filer treats an argument beginning with "postgres" as a URL and any other argument as a
// SQLite path.
QString ArchiveTest::locationArgument() const {
    return location.engine == ArchiveEngine::Sqlite ? location.sqlitePath : location.describe();
}

namespace {

constexpr const char* kLogger = "L-0001";

// Offset 0 is 1 March 2024 and negative offsets go back before it, so assignments can start before
// the first record.
QDate dayDate(int day) {
    return QDate(2024, 3, 1).addDays(day);
}

// A day as the tests expect it: day offset from 1 March 2024, hours, partial.
struct Day {
    int day;
    double hours;
    bool partial;
    // Hours are compared within 1e-9 so sums of floating-point parts still match round numbers
    // such as 4.0.
    friend bool operator==(const Day& a, const Day& b) {
        return a.day == b.day && std::abs(a.hours - b.hours) < 1e-9 && a.partial == b.partial;
    }
    friend void PrintTo(const Day& d, std::ostream* out) {
        *out << "{day " << d.day << ", " << d.hours << " h" << (d.partial ? ", partial" : "") << "}";
    }
};

// Turns dates back into offsets from the same day as dayDate. On an error it records the failure
// and returns an empty list, so the comparison that follows fails too.
std::vector<Day> asDays(const ArchiveResult<std::vector<ArchivedDay>>& days) {
    std::vector<Day> out;
    EXPECT_TRUE(days.ok()) << days.reason().toStdString();
    if (!days) return out;
    for (const ArchivedDay& d : days.value())
        out.push_back({static_cast<int>(QDate(2024, 3, 1).daysTo(d.day)), d.hours, d.partial});
    return out;
}

std::vector<Day> daysOf(Archive& archive, std::int64_t machine) {
    // The window from offset -30 to 100 holds every record these tests file, including the fleet
    // record from -3 to 32 and the overlap cases shifted by up to 40 days.
    return asDays(archive.machineDays(machine, dayDate(-30), dayDate(100)));
}

std::int64_t machineNamed(Archive& archive, const QString& name) {
    auto id = archive.addMachine(name);
    EXPECT_TRUE(id.ok()) << id.reason().toStdString();
    // 0 stands for a failed add and has already been reported as a failure.
    return id ? id.value() : 0;
}

// Files the bytes as a download of kLogger; on failure the result is a default FiledDownload,
// after recording the reason.
FiledDownload fileBytes(Archive& archive, const QByteArray& bytes, const QString& path = QStringLiteral("a.csv")) {
    auto filed = archive.fileDataFile(bytes, ArchiveSource::Download, path, QString::fromLatin1(kLogger));
    EXPECT_TRUE(filed.ok()) << filed.reason().toStdString();
    return filed ? filed.value() : FiledDownload{};
}

std::size_t downloadCount(Archive& archive) {
    auto list = archive.downloads();
    EXPECT_TRUE(list.ok()) << list.reason().toStdString();
    return list ? list->size() : 0;
}

// A second migrate on a current schema returns the current version. Then the stored version is
// raised by one directly in SQL, and opening must refuse it with a reason that says "newer".
TEST_P(ArchiveTest, CreatesTheSchemaOnceAndRefusesANewerOne) {
    auto again = openAgain();
    ASSERT_TRUE(again);
    auto migrated = again->migrate();
    ASSERT_TRUE(migrated.ok()) << migrated.reason().toStdString();
    EXPECT_EQ(migrated.value(), kArchiveSchemaVersion);
    {
        auto sql = ArchiveSql::open(location);
        ASSERT_TRUE(sql.ok());
        ASSERT_TRUE(sql.value()->exec(QStringLiteral("test"), QStringLiteral("UPDATE schema_version SET version = ?"),
                                      {kArchiveSchemaVersion + 1}));
    }
    const auto newer = Archive::open(location);
    ASSERT_FALSE(newer.ok());
    EXPECT_TRUE(newer.reason().contains(QLatin1String("newer"))) << newer.reason().toStdString();
}

TEST_P(ArchiveTest, FilesADataFileWithItsDays) {
    const std::int64_t machine = machineNamed(*archive, QStringLiteral("Excavator 1"));
    // Assigned ten days before the record, so all its days fall to this machine.
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), machine, dayDate(-10)));
    const FiledDownload filed = fileBytes(*archive, voltageFile(at(0, 6), at(2, 18)));
    EXPECT_FALSE(filed.alreadyKept);
    const std::vector<Day> expected{{0, 4.0, true}, {1, 4.0, false}, {2, 4.0, true}};
    EXPECT_EQ(asDays(archive->downloadDays(filed.id)), expected);
    EXPECT_EQ(daysOf(*archive, machine), expected);
    auto list = archive->downloads({machine, std::nullopt});
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list->size(), 1u);
    const ArchivedDownload& d = list->front();
    EXPECT_EQ(d.loggerSerial, QString::fromLatin1(kLogger));
    EXPECT_EQ(d.firstRecord, QStringLiteral("2024-03-01 06:00:00"));
    EXPECT_EQ(d.lastRecord, QStringLiteral("2024-03-03 18:00:00"));
    EXPECT_EQ(d.intervalSeconds, 60);
    // One point a minute from 06:00 on day 0 to 18:00 on day 2: 60 hours are 3600 minutes, plus 1
    // for the first point, which gives 3601.
    EXPECT_EQ(d.points, 2 * 1440 + 12 * 60 + 1);
    EXPECT_DOUBLE_EQ(d.threshold, 13.0);
    // The content is kept compressed; the rows the corruption test writes use qCompress.
    EXPECT_LT(d.storedBytes, d.originalBytes / 3);
}

TEST_P(ArchiveTest, SameBytesAreKeptOnce) {
    const QByteArray bytes = voltageFile(at(0, 6), at(1, 18));
    const FiledDownload first = fileBytes(*archive, bytes);
    // The same bytes under another path give the same id, marked as already kept, and still only
    // one download.
    const FiledDownload second = fileBytes(*archive, bytes, QStringLiteral("copy.csv"));
    EXPECT_TRUE(second.alreadyKept);
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.describe(), QStringLiteral("already kept: id %1").arg(first.id));
    EXPECT_EQ(downloadCount(*archive), 1u);
}

TEST_P(ArchiveTest, ExportGivesTheFiledBytesBack) {
    const QByteArray bytes = voltageFile(at(0, 0), at(3, 23, 59));
    const FiledDownload filed = fileBytes(*archive, bytes);
    const auto exported = archive->exportBytes(filed.id);
    ASSERT_TRUE(exported.ok()) << exported.reason().toStdString();
    EXPECT_EQ(exported.value(), bytes);
    const auto problems = archive->check();
    ASSERT_TRUE(problems.ok());
    EXPECT_TRUE(problems->empty());
    // An id that was never filed cannot be exported.
    EXPECT_FALSE(archive->exportBytes(filed.id + 100).ok());
}

TEST_P(ArchiveTest, CheckFindsDamagedDownloads) {
    const FiledDownload whole = fileBytes(*archive, voltageFile(at(0, 0), at(0, 12)));
    const FiledDownload cut = fileBytes(*archive, voltageFile(at(1, 0), at(1, 12)));
    const FiledDownload altered = fileBytes(*archive, voltageFile(at(2, 0), at(2, 12)));
    {
        auto sql = ArchiveSql::open(location);
        ASSERT_TRUE(sql.ok());
        // The cut download gets content that decompresses to text which is not the filed file.
        ASSERT_TRUE(sql.value()->exec(QStringLiteral("test"), QStringLiteral("UPDATE downloads SET content = ? WHERE id = ?"),
                                      {qCompress(QByteArray("cut short")), QVariant::fromValue(cut.id)}));
        // The same times with a predicate that is always true give other bytes, so the content no
        // longer matches what was filed.
        const QByteArray other = voltageFile(at(2, 0), at(2, 12), [](double) { return true; });
        ASSERT_TRUE(sql.value()->exec(QStringLiteral("test"), QStringLiteral("UPDATE downloads SET content = ? WHERE id = ?"),
                                      {qCompress(other), QVariant::fromValue(altered.id)}));
    }
    const auto problems = archive->check();
    ASSERT_TRUE(problems.ok()) << problems.reason().toStdString();
    // Problems are expected in id order and each begins with "download <id>:"; the undamaged
    // download is not reported.
    ASSERT_EQ(problems->size(), 2u);
    EXPECT_TRUE(problems->at(0).startsWith(QStringLiteral("download %1:").arg(cut.id)));
    EXPECT_TRUE(problems->at(1).startsWith(QStringLiteral("download %1:").arg(altered.id)));
    EXPECT_FALSE(archive->exportBytes(cut.id).ok());
    EXPECT_TRUE(archive->exportBytes(whole.id).ok());
}

// Records of one logger filed in turn; the machine's days count each day once.
struct OverlapCase {
    const char* name;
    std::vector<std::pair<double, double>> records; // from, to
    std::vector<Day> days;
};

// Each logger is named after its case and assigned to a machine of its own from the day before its
// first record. A record already covered by another, as in the import case, changes no day and
// adds no hours.
TEST_P(ArchiveTest, OverlappingRecordsCountEachDayOnce) {
    const OverlapCase cases[] = {
        {"loop downloaded twice",
         {{at(0, 6), at(2, 18)}, {at(1, 6), at(3, 18)}},
         {{0, 4.0, true}, {1, 4.0, false}, {2, 4.0, false}, {3, 4.0, true}}},
        {"file imported after its download",
         {{at(0, 6), at(2, 18)}, {at(0, 6), at(1, 23, 59)}},
         {{0, 4.0, true}, {1, 4.0, false}, {2, 4.0, true}}},
        {"later record filed first",
         {{at(2, 0), at(3, 10)}, {at(0, 9), at(2, 10)}},
         {{0, 3.0, true}, {1, 4.0, false}, {2, 4.0, false}, {3, 2.0, true}}},
        {"a chain joined by its middle record filed last",
         {{at(0, 6), at(2, 12)}, {at(4, 6), at(6, 18)}, {at(2, 6), at(4, 12)}},
         {{0, 4.0, true}, {1, 4.0, false}, {2, 4.0, false}, {3, 4.0, false}, {4, 4.0, false}, {5, 4.0, false},
          {6, 4.0, true}}},
        {"days apart", {{at(0, 6), at(0, 18)}, {at(2, 6), at(2, 18)}}, {{0, 4.0, true}, {2, 4.0, true}}},
    };
    // Each case on days of its own: the same bytes under another logger would be kept already.
    int shift = 0;
    // Each case is shifted 10 days past the one before, so its bytes differ from every earlier
    // file and none is taken as already kept.
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t machine = machineNamed(*archive, QString::fromLatin1(c.name));
        const QString logger = QString::fromLatin1(c.name);
        ASSERT_TRUE(archive->assign(logger, machine, dayDate(shift - 1)));
        for (const auto& [from, to] : c.records) {
            auto filed = archive->fileDataFile(voltageFile(from + shift, to + shift), ArchiveSource::Import,
                                               QStringLiteral("r.csv"), logger);
            ASSERT_TRUE(filed.ok()) << filed.reason().toStdString();
            EXPECT_FALSE(filed->alreadyKept);
        }
        std::vector<Day> expected = c.days;
        for (Day& day : expected)
            day.day += shift;
        EXPECT_EQ(daysOf(*archive, machine), expected);
        shift += 10;
    }
}

TEST_P(ArchiveTest, AssignmentByDateMovesDaysBetweenMachines) {
    const std::int64_t first = machineNamed(*archive, QStringLiteral("Crane"));
    const std::int64_t second = machineNamed(*archive, QStringLiteral("Loader"));
    // Days from offset 0 go to the crane. The second assignment, from day 1, moves days 1 and 2 to
    // the loader and leaves day 0 with the crane.
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), first, dayDate(0)));
    fileBytes(*archive, voltageFile(at(0, 6), at(2, 18)));
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), second, dayDate(1)));
    EXPECT_EQ(daysOf(*archive, first), (std::vector<Day>{{0, 4.0, true}}));
    EXPECT_EQ(daysOf(*archive, second), (std::vector<Day>{{1, 4.0, false}, {2, 4.0, true}}));
    // Back on the first machine from the same day: the second has none left.
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), first, dayDate(1)));
    EXPECT_EQ(daysOf(*archive, first), (std::vector<Day>{{0, 4.0, true}, {1, 4.0, false}, {2, 4.0, true}}));
    EXPECT_TRUE(daysOf(*archive, second).empty());
    // The machine's threshold replaces the file's: 14 V never reaches 20 V.
    ASSERT_TRUE(archive->setMachineThreshold(first, 20.0));
    // The days stay listed with their partial flags, and only their hours drop to 0.
    EXPECT_EQ(daysOf(*archive, first), (std::vector<Day>{{0, 0.0, true}, {1, 0.0, false}, {2, 0.0, true}}));
}

TEST_P(ArchiveTest, DeletingADownloadTakesItsDaysAway) {
    const std::int64_t machine = machineNamed(*archive, QStringLiteral("Pump"));
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), machine, dayDate(0)));
    const FiledDownload early = fileBytes(*archive, voltageFile(at(0, 6), at(1, 18)));
    fileBytes(*archive, voltageFile(at(1, 0), at(2, 18)));
    // The later record alone covers day 1 whole and day 2 up to 18:00, so the days are worked out
    // again without the deleted one.
    ASSERT_TRUE(archive->deleteDownload(early.id));
    EXPECT_EQ(daysOf(*archive, machine), (std::vector<Day>{{1, 4.0, false}, {2, 4.0, true}}));
    EXPECT_EQ(downloadCount(*archive), 1u);
}

// For each range the busy machine's total must equal the sum and count of its machineDays. The
// idle machine is still listed, with zero hours and zero days.
TEST_P(ArchiveTest, FleetTotalsAddUpTheMachinesDays) {
    const std::int64_t busy = machineNamed(*archive, QStringLiteral("A busy one"));
    const std::int64_t idle = machineNamed(*archive, QStringLiteral("B idle one"));
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), busy, dayDate(-40)));
    // 27 February to 2 April 2024, on all day on Sundays: days of different hours.
    fileBytes(*archive, voltageFile(at(-3, 6), at(32, 18), [](double t) {
                  // t counts days from the base day; floor(t) modulo 7 equal to 1 selects every
                  // seventh day, which are on from the start to the end of the day.
                  return morningShift(t) || static_cast<long long>(std::floor(t)) % 7 == 1;
              }));
    const struct {
        const char* name;
        QDate from;
        QDate to;
    } ranges[] = {
        {"whole months", QDate(2024, 2, 1), QDate(2024, 4, 30)},
        {"cut months at both ends", QDate(2024, 2, 28), QDate(2024, 4, 1)},
        {"one whole month", QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {"inside one month", QDate(2024, 3, 10), QDate(2024, 3, 20)},
        {"across one month's end", QDate(2024, 3, 20), QDate(2024, 4, 1)},
        {"one day", QDate(2024, 3, 3), QDate(2024, 3, 3)},
        {"no records", QDate(2025, 1, 1), QDate(2025, 12, 31)},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.name);
        const auto days = archive->machineDays(busy, range.from, range.to);
        ASSERT_TRUE(days.ok());
        double hours = 0.0;
        for (const ArchivedDay& day : days.value())
            hours += day.hours;
        const auto totals = archive->fleetTotals(range.from, range.to);
        ASSERT_TRUE(totals.ok()) << totals.reason().toStdString();
        ASSERT_EQ(totals->size(), 2u);
        EXPECT_EQ(totals->at(0).machineId, busy);
        EXPECT_NEAR(totals->at(0).hours, hours, 1e-6);
        EXPECT_EQ(totals->at(0).days, std::ssize(days.value()));
        EXPECT_EQ(totals->at(1).machineId, idle);
        EXPECT_EQ(totals->at(1).hours, 0.0);
        EXPECT_EQ(totals->at(1).days, 0);
    }
}

// daily_hours is read with plain SQL. A record from 00:00 to 23:59 gives one whole day, so partial
// reads 0, and the remark joins that same row.
TEST_P(ArchiveTest, DailyHoursViewShowsHoursWithRemarks) {
    const std::int64_t machine = machineNamed(*archive, QStringLiteral("Generator"));
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), machine, dayDate(0)));
    fileBytes(*archive, voltageFile(at(0, 0), at(0, 23, 59)));
    ASSERT_TRUE(archive->setRemark(machine, dayDate(0), QStringLiteral("oil changed")));
    auto sql = ArchiveSql::open(location);
    ASSERT_TRUE(sql.ok());
    auto rows = sql.value()->run(QStringLiteral("test"),
                                 QStringLiteral("SELECT machine, day, hours, partial, remark FROM daily_hours"));
    ASSERT_TRUE(rows.ok()) << rows.reason().toStdString();
    ASSERT_TRUE(rows.value().next());
    EXPECT_EQ(rows.value().value(0).toString(), QStringLiteral("Generator"));
    EXPECT_EQ(rows.value().value(1).toString(), QStringLiteral("2024-03-01"));
    EXPECT_DOUBLE_EQ(rows.value().value(2).toDouble(), 4.0);
    EXPECT_EQ(rows.value().value(3).toInt(), 0);
    EXPECT_EQ(rows.value().value(4).toString(), QStringLiteral("oil changed"));
    EXPECT_FALSE(rows.value().next());
}

TEST_P(ArchiveTest, FailedFilingIsRolledBackWhole) {
    const std::int64_t machine = machineNamed(*archive, QStringLiteral("Truck"));
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), machine, dayDate(0)));
    {
        // The download's row goes in, then its days cannot.
        auto sql = ArchiveSql::open(location);
        ASSERT_TRUE(sql.ok());
        ASSERT_TRUE(sql.value()->exec(QStringLiteral("test"), QStringLiteral("DROP TABLE download_days")));
    }
    const auto filed = archive->fileDataFile(voltageFile(at(0, 6), at(1, 18)), ArchiveSource::Download,
                                             QStringLiteral("lost.csv"), QString::fromLatin1(kLogger));
    ASSERT_FALSE(filed.ok());
    // The reason names the file, and neither the download nor any day is left behind.
    EXPECT_TRUE(filed.reason().contains(QLatin1String("lost.csv"))) << filed.reason().toStdString();
    EXPECT_EQ(downloadCount(*archive), 0u);
    EXPECT_TRUE(daysOf(*archive, machine).empty());
}

// Bytes that are not a data file are refused with the path in the reason, and nothing is stored.
TEST_P(ArchiveTest, NotADataFileIsRefusedWithItsReason) {
    const auto filed = archive->fileDataFile(QByteArray("no data here\r\n"), ArchiveSource::Import,
                                             QStringLiteral("notes.csv"), QString::fromLatin1(kLogger));
    ASSERT_FALSE(filed.ok());
    EXPECT_TRUE(filed.reason().contains(QLatin1String("notes.csv")));
    EXPECT_EQ(downloadCount(*archive), 0u);
}

// Two archive_filer processes file at the same time. A duplicate prints "already kept" and still
// exits 0, so both must succeed, and each day must be kept exactly once.
TEST_P(ArchiveTest, TwoProgramsFilingAtOnceLoseAndDoubleNothing) {
    const std::int64_t machine = machineNamed(*archive, QStringLiteral("Dozer"));
    ASSERT_TRUE(archive->assign(QString::fromLatin1(kLogger), machine, dayDate(0)));
    // Six records of a day each; the programs share the middle two.
    QStringList paths;
    for (int day = 0; day < 6; ++day) {
        const QString path = folder.filePath(QStringLiteral("day%1.csv").arg(day));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(voltageFile(at(day, 0), at(day, 23, 59)));
        paths << path;
    }
    // Days 0 to 3 for the first program and days 2 to 5 for the second, so days 2 and 3 are filed
    // by both.
    const QStringList parts[] = {paths.mid(0, 4), paths.mid(2, 4)};
    QProcess programs[2];
    for (int i = 0; i < 2; ++i) {
        programs[i].start(QStringLiteral(ARCHIVE_FILER_PATH),
                          QStringList{locationArgument(), QString::fromLatin1(kLogger)} + parts[i]);
    }
    for (QProcess& program : programs) {
        // Each program gets up to 120000 ms (two minutes); its standard error is shown if it exits
        // with an error.
        ASSERT_TRUE(program.waitForFinished(120000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
    EXPECT_EQ(downloadCount(*archive), 6u);
    std::vector<Day> expected;
    for (int day = 0; day < 6; ++day)
        expected.push_back({day, 4.0, false});
    EXPECT_EQ(daysOf(*archive, machine), expected);
    const auto problems = archive->check();
    ASSERT_TRUE(problems.ok());
    EXPECT_TRUE(problems->empty());
}

// A second Archive object on the same database finds the first object's download and gives back
// the same id.
TEST_P(ArchiveTest, TwoArchiveObjectsSeeEachOthersDownloads) {
    auto other = openAgain();
    ASSERT_TRUE(other);
    const QByteArray bytes = voltageFile(at(0, 6), at(0, 18));
    const FiledDownload first = fileBytes(*archive, bytes);
    const FiledDownload again = fileBytes(*other, bytes);
    EXPECT_TRUE(again.alreadyKept);
    EXPECT_EQ(again.id, first.id);
}

// engineName adds Sqlite or Postgres to each test name, so a failure shows its engine.
INSTANTIATE_TEST_SUITE_P(BothEngines, ArchiveTest, ::testing::Values(ArchiveEngine::Sqlite, ArchiveEngine::Postgres),
                         engineName);

} // namespace
} // namespace talix::test
