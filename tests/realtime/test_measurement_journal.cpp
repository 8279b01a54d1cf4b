#include "core/day_time.h"
#include "core/format.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "realtime/measurement_journal.h"
#include "support/file_size_limit.h"
#include "support/small_data_sets.h"
#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace talix;
using namespace talix::test;

namespace {

const double kRunStart = makeDayNumber(2026, 12, 13, 16, 15, 0);

// Sample i of a run as the measurement makes it: one row a second apart, two
// channels of values with at most two decimals, as a logger's readings have.
std::unique_ptr<DataSet> sample(int i) {
    auto row = makeDataSet({kRunStart + i * kOneSecond},
                           {{ChannelKind::kTemperatureC, {(i * 37 % 5000 - 2500) / 100.0}},
                            {ChannelKind::kHumidity, {(i * 13 % 1000) / 10.0}}},
                           DataSet::kRealTime);
    row->status()->recognitionName = QStringLiteral("ENG1");
    row->status()->recordInterval = 1.0;
    row->status()->recordIntervalUnit = IntervalUnit::Seconds;
    return row;
}

// A run of count samples journaled as the measurement's signals call for it:
// started on the first sample, each sample appended as sampleAdded reports it.
void journalRun(MeasurementJournal& journal, int count) {
    auto run = sample(0);
    ASSERT_TRUE(journal.start(*run));
    for (int i = 0; i < count; ++i) {
        if (i > 0) run->append(*sample(i));
        journal.append(*run, run->size() - 1);
    }
}

// Every row of the data set is the sample of its index, in the file's precision:
// times to the second, values as written.
void expectSamplesOfRun(const DataSet& read) {
    ASSERT_EQ(read.channelCount(), 2);
    for (int i = 0; i < read.size(); ++i) {
        const auto expected = sample(i);
        ASSERT_EQ(generalDateText(read.times.value(i + 1)), generalDateText(expected->times.value(1)))
            << "row " << i;
        ASSERT_EQ(read.channel(1).value(i + 1), expected->channel(1).value(1)) << "row " << i;
        ASSERT_EQ(read.channel(2).value(i + 1), expected->channel(2).value(1)) << "row " << i;
    }
}

int journalSize(const QString& path) {
    const auto read = MeasurementJournal::readJournal(path);
    return read ? read->size() : 0;
}

class MeasurementJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dataHome.isValid());
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
    }
    void TearDown() override {
        if (m_savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_savedDataHome);
    }

    QString dataHome() const { return m_dataHome.path(); }
    static QStringList journalFolderFiles() {
        return QDir(MeasurementJournal::folder()).entryList(QDir::Files);
    }

    // A run of count samples whose journal was never finished.
    static QString leftOverRun(int count) {
        MeasurementJournal journal;
        journalRun(journal, count);
        return journal.path();
    }

private:
    QTemporaryDir m_dataHome;
    QByteArray m_savedDataHome;
};

TEST_F(MeasurementJournalTest, AnUnfinishedRunReadsBackAsItsRealTimeDataSet) {
    const QString path = leftOverRun(200);
    EXPECT_EQ(MeasurementJournal::folder(), dataHome() + QStringLiteral("/TALIX Control"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("/realtime-\\d{8}-\\d{6}\\.journal\\.csv$")).match(path).hasMatch())
        << path.toStdString();
    EXPECT_EQ(MeasurementJournal::leftOverJournals(), QStringList{path});

    QString reason;
    const auto read = MeasurementJournal::readJournal(path, &reason);
    ASSERT_TRUE(read) << reason.toStdString();
    EXPECT_EQ(read->origin(), DataSet::kRealTime);
    EXPECT_FALSE(read->saved);
    ASSERT_EQ(read->size(), 200);
    expectSamplesOfRun(*read);
    EXPECT_EQ(read->channel(1).kind.number(), ChannelKind::kTemperatureC);
    EXPECT_EQ(read->channel(2).kind.number(), ChannelKind::kHumidity);
    EXPECT_EQ(read->firstRecordTimeText(), sample(0)->firstRecordTimeText());
    EXPECT_EQ(read->status()->recognitionNameText(), QStringLiteral("ENG1"));
    EXPECT_EQ(read->status()->recordInterval, 1.0);
    EXPECT_EQ(read->status()->recordIntervalUnit, IntervalUnit::Seconds);
    EXPECT_FALSE(read->status()->others.has_value());
}

// A kill in the middle of a write leaves a last line cut anywhere.
TEST_F(MeasurementJournalTest, ALastLineCutShortIsDropped) {
    const QString path = leftOverRun(5);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const qsizetype lastLine = whole.lastIndexOf("\r\n", whole.size() - 3) + 2;
    const qsizetype firstDataLine = whole.indexOf("\r\n1,2026/12/13") + 2;
    const qsizetype heading = whole.lastIndexOf("\r\n", firstDataLine - 3) + 2;

    struct Case {
        const char* cut;
        qsizetype length;
        int rows; // 0: nothing to offer
    } const cases[] = {
        {"whole file", whole.size(), 5},
        {"between CR and LF", whole.size() - 1, 5},
        {"before the CR", whole.size() - 2, 4},
        {"inside the last value", whole.size() - 3, 4},
        {"inside the time", lastLine + 8, 4},
        {"at the start of the last line", lastLine, 4},
        {"inside the first data line", firstDataLine + 3, 0},
        {"before the first data line", firstDataLine, 0},
        {"inside the heading line", heading + 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(whole.left(c.length)), c.length);
        file.close();
        QString reason;
        const auto read = MeasurementJournal::readJournal(path, &reason);
        if (c.rows == 0) {
            EXPECT_FALSE(read);
            EXPECT_FALSE(reason.isEmpty());
            continue;
        }
        ASSERT_TRUE(read) << reason.toStdString();
        EXPECT_EQ(read->size(), c.rows);
        expectSamplesOfRun(*read);
    }
}

// What a crash may leave in a journal besides a last line cut short: garbage,
// a run of NUL bytes where the file system had not yet written the data, a
// damaged line among whole ones. Every sample that can be read is offered and
// the rest named; a journal with nothing to read is set aside, not removed.
TEST_F(MeasurementJournalTest, ADamagedJournalOffersEverySampleItCanRead) {
    const QString path = leftOverRun(600);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // Where the data line of sample i starts.
    const auto lineOfSample = [&whole](int i) {
        return whole.indexOf("\r\n" + QByteArray::number(i + 1) + ",2026/12/13") + 2;
    };
    const QByteArray nuls(4096, '\0');
    const auto samplesBut = [](int count, std::vector<int> missing) {
        std::vector<int> indexes;
        for (int i = 0; i < count; ++i)
            if (std::find(missing.begin(), missing.end(), i) == missing.end()) indexes.push_back(i);
        return indexes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<int> samples; // offered, by index
        int leftOut;              // lines named as left out
        bool damaged;
    } const cases[] = {
        {"garbage ending in a CR after the last line", whole + "\x8f\xfe#\x01~\r", samplesBut(600, {}), 1,
         false},
        {"NUL bytes after sample 299", whole.left(lineOfSample(300)) + nuls, samplesBut(300, {}), 1, false},
        {"NUL bytes before sample 300, whole lines after them",
         whole.left(lineOfSample(300)) + nuls + whole.mid(lineOfSample(300)), samplesBut(600, {300}), 1,
         false},
        {"a garbage line in the middle",
         whole.left(lineOfSample(200)) + "#!\x01garbage" + whole.mid(lineOfSample(201) - 2),
         samplesBut(600, {200}), 1, false},
        {"garbage from the start", "\xff\xfe\x01garbage\r\n" + whole, {}, 0, true},
        {"NUL bytes before the first sample", whole.left(lineOfSample(0)) + nuls, {}, 1, true},
        {"no sample yet", whole.left(lineOfSample(0)), {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        const MeasurementJournal::Recovery recovery = MeasurementJournal::recoverJournal(path);
        EXPECT_EQ(recovery.damaged, c.damaged);
        EXPECT_EQ(recovery.skipped.count(), c.leftOut);
        if (c.samples.empty()) {
            EXPECT_FALSE(recovery.data);
            continue;
        }
        ASSERT_TRUE(recovery.data) << recovery.reason.toStdString();
        ASSERT_EQ(recovery.data->size(), static_cast<int>(c.samples.size()));
        for (int row = 0; row < recovery.data->size(); ++row) {
            const auto expected = sample(c.samples[static_cast<std::size_t>(row)]);
            ASSERT_EQ(generalDateText(recovery.data->times.value(row + 1)),
                      generalDateText(expected->times.value(1)))
                << "row " << row;
            ASSERT_EQ(recovery.data->channel(1).value(row + 1), expected->channel(1).value(1))
                << "row " << row;
        }
    }
}

TEST_F(MeasurementJournalTest, AJournalSetAsideIsKeptAndNoLongerOffered) {
    const QString path = leftOverRun(3);
    const QString aside = MeasurementJournal::setJournalAside(path);
    EXPECT_EQ(aside, path + QStringLiteral(".damaged"));
    const QString next = leftOverRun(3);
    if (next == path) { // the same start second: the name set aside is taken
        EXPECT_EQ(MeasurementJournal::setJournalAside(next), path + QStringLiteral(".damaged-2"));
    } else {
        EXPECT_EQ(MeasurementJournal::setJournalAside(next), next + QStringLiteral(".damaged"));
    }
    EXPECT_TRUE(QFileInfo::exists(aside));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(MeasurementJournal::leftOverJournals().isEmpty());
    EXPECT_EQ(journalFolderFiles().size(), 2); // the locks went with them
}

TEST_F(MeasurementJournalTest, SamplesWithNoneAfterThemReachTheFileByTheTimer) {
    MeasurementJournal journal;
    journalRun(journal, 4);
    EXPECT_TRUE(waitFor([&] { return journalSize(journal.path()) == 4; }, 5000));
}

TEST_F(MeasurementJournalTest, ANormalEndLeavesNoFile) {
    MeasurementJournal journal;
    journalRun(journal, 3);
    const QString name = QFileInfo(journal.path()).fileName();
    EXPECT_EQ(journalFolderFiles(), (QStringList{name, name + QStringLiteral(".lock")}));
    journal.finish();
    EXPECT_TRUE(journalFolderFiles().isEmpty());
    EXPECT_TRUE(journal.path().isEmpty());
    journal.finish();
    journal.append(*sample(0), 0);
    EXPECT_TRUE(journalFolderFiles().isEmpty());
}

// Two runs in one second, as two instances could start them: each journal has a
// name of its own and is offered only once its writer is gone.
TEST_F(MeasurementJournalTest, OnlyJournalsOfEndedWritersAreLeftOver) {
    MeasurementJournal running;
    journalRun(running, 3);
    auto ended = std::make_unique<MeasurementJournal>();
    journalRun(*ended, 3);
    const QString endedPath = ended->path();
    EXPECT_NE(endedPath, running.path());
    EXPECT_TRUE(MeasurementJournal::leftOverJournals().isEmpty());

    ended.reset();
    EXPECT_EQ(MeasurementJournal::leftOverJournals(), QStringList{endedPath});
    MeasurementJournal::removeJournal(endedPath);
    EXPECT_TRUE(MeasurementJournal::leftOverJournals().isEmpty());
    const QString name = QFileInfo(running.path()).fileName();
    EXPECT_EQ(journalFolderFiles(), (QStringList{name, name + QStringLiteral(".lock")}));
}

TEST_F(MeasurementJournalTest, AJournalThatCannotBeWrittenLeavesTheMeasurementWithoutOne) {
    const auto makeFile = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    struct Case {
        const char* what;
        std::function<void(DataSet&)> arrange;
        bool told; // the user is told (a recognition name is told of when the data are saved)
        rlim_t room = RLIM_INFINITY;
    } const cases[] = {
        {"the data folder is a file",
         [&](DataSet&) {
             const QString path = dataHome() + QStringLiteral("/data-file");
             makeFile(path);
             qputenv("XDG_DATA_HOME", path.toUtf8());
         },
         true},
        {"the application's folder is a file", [&](DataSet&) { makeFile(MeasurementJournal::folder()); },
         true},
        {"a full disk", [](DataSet&) {}, true, 0},
        {"a recognition name the file's code page lacks",
         [](DataSet& data) { data.status()->recognitionName = QStringLiteral("ENG€"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        auto run = sample(0);
        c.arrange(*run);
        MeasurementJournal journal;
        QSignalSpy failures(&journal, &MeasurementJournal::writeFailed);
        {
            const FileSizeLimit disk(c.room);
            EXPECT_FALSE(journal.start(*run));
        }
        EXPECT_EQ(failures.size(), c.told ? 1 : 0);
        EXPECT_FALSE(journal.isOpen());
        EXPECT_TRUE(journal.path().isEmpty());
        run->append(*sample(1));
        journal.append(*run, 1);
        journal.finish();
        EXPECT_TRUE(MeasurementJournal::leftOverJournals().isEmpty());
    }
}

// The disk fills up during a run: the journal keeps the samples written before,
// and the failure is told once; the samples after it are no longer journaled.
TEST_F(MeasurementJournalTest, ADiskThatFillsUpDuringARunIsToldOnce) {
    MeasurementJournal journal;
    QSignalSpy failures(&journal, &MeasurementJournal::writeFailed);
    journalRun(journal, 5);
    const QString path = journal.path();
    ASSERT_TRUE(waitFor([&] { return journalSize(path) == 5; })); // written by the timer
    auto run = sample(0);
    for (int i = 1; i < 6; ++i)
        run->append(*sample(i));
    {
        const FileSizeLimit full(static_cast<rlim_t>(QFileInfo(path).size()));
        journal.append(*run, 5);
        EXPECT_TRUE(waitFor([&] { return !failures.isEmpty(); }));
    }
    for (int i = 6; i < 8; ++i) {
        run->append(*sample(i));
        journal.append(*run, i);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.value(0).value(0).toString(), path);
    EXPECT_FALSE(failures.value(0).value(1).toString().isEmpty());
    EXPECT_FALSE(journal.isOpen());
    EXPECT_EQ(journalSize(path), 5);
}

// The writer: a sample every kPauseMs, each count told over the pipe, until it
// is killed.
constexpr int kPauseMs = 10;

[[noreturn]] void appendUntilKilled(int reportFd) {
    MeasurementJournal journal;
    auto run = sample(0);
    if (!journal.start(*run)) _exit(1);
    journal.append(*run, 0);
    for (int count = 1;; ++count) {
        if (write(reportFd, &count, sizeof count) != sizeof count) _exit(1);
        usleep(kPauseMs * 1000);
        run->append(*sample(count));
        journal.append(*run, count);
    }
}

TEST_F(MeasurementJournalTest, AKilledWriterLosesAtMostTheLastSecond) {
    constexpr int kKilledAfter = 250;
    // Samples pending at the kill came within a second of the last write.
    constexpr int kMostLost = 1000 / kPauseMs + 1;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(pipeEnds[0]);
        appendUntilKilled(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int reported = 0;
    int count = 0;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    while (reported < kKilledAfter && poll(&ready, 1, 30'000) == 1 &&
           read(pipeEnds[0], &count, sizeof count) == sizeof count)
        reported = count;
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    while (read(pipeEnds[0], &count, sizeof count) == sizeof count)
        reported = count;
    close(pipeEnds[0]);
    ASSERT_GE(reported, kKilledAfter);
    ASSERT_TRUE(WIFSIGNALED(status));

    const QStringList leftOver = MeasurementJournal::leftOverJournals();
    ASSERT_EQ(leftOver.size(), 1);
    QString reason;
    const auto recovered = MeasurementJournal::readJournal(leftOver[0], &reason);
    ASSERT_TRUE(recovered) << reason.toStdString();
    EXPECT_GE(recovered->size(), reported - kMostLost);
    EXPECT_LE(recovered->size(), reported + 1); // one more may have been appended, not told
    expectSamplesOfRun(*recovered);
}

} // namespace
