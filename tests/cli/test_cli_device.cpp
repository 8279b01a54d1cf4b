// status and download in-process against the simulated logger.
#include "cli_device_fixture.h"

#include "cli/cli_result.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_reader.h"

#include "support/file_size_limit.h"
#include "support/qt_print_to.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace talix::test {

TEST_F(CliDeviceTest, StatusPrintsThePanelsLinesInOrder) {
    struct Case {
        const char* name;
        bool demo;
        QString expected;
    };
    const Case cases[] = {
        {"the demo logger: recording, wrapped once", true,
         QStringLiteral("機種名          ZR-30V\n"
                        "ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ  v1.02\n"
                        "電池電圧        2.9V\n"
                        "動作状態        記録中\n"
                        "認識名称        ENG1\n"
                        "記録モード      ループ\n"
                        "使用方法        電源ケースを使用する\n"
                        "記録間隔        1分\n"
                        "記録点数        30000点\n"
                        "記録開始日時    2024/05/12 12:01:00\n"
                        "ループ回数      1回\n"
                        "先頭記録日時    2024/05/21 16:01:00\n"
                        "最終記録日時    2024/06/11 12:00:00\n")},
        {"a new logger: nothing recorded, nothing after the start date", false,
         QStringLiteral("機種名          ZR-30V\n"
                        "ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ  v1.02\n"
                        "電池電圧        3.0V\n"
                        "動作状態        記録停止中\n"
                        "認識名称            \n" // four spaces: the name of a new logger
                        "記録モード      ワンタイム\n"
                        "使用方法        単独で使用する\n"
                        "記録間隔        10秒\n"
                        "記録点数        0点\n"
                        "記録開始日時    2000/01/01 00:00:00\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLogger(c.demo);
        const CliRun run = runDemo({"status", "--demo"});
        EXPECT_EQ(run.code, kExitSuccess);
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, QString());
    }
}

TEST_F(CliDeviceTest, DownloadWritesTheFileBeforeTheLoggerIsMarked) {
    sim::SimulatedAdapter& logger = startLogger(true);
    const QString file = path("engine.csv");
    bool fileThereAtMark = false;
    QObject::connect(&logger.server(), &sim::PtyServer::lineReceived, &logger, [&](const QByteArray& line) {
        if (line.startsWith("48")) fileThereAtMark = QFileInfo::exists(file);
    });
    const CliRun run = runDemo({"download", "--demo", "-o", file});
    EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, QStringLiteral("30000 points (2024/05/21 16:01:00 - 2024/06/11 12:00:00) saved to ") +
                           file + QLatin1Char('\n'));
    EXPECT_TRUE(fileThereAtMark);
    EXPECT_TRUE(logger.engine().state().downloaded);
    EXPECT_EQ(lines().first(), QStringLiteral("00 "));
    EXPECT_TRUE(lines().contains(QStringLiteral("17 "))); // the recording was stopped
    EXPECT_EQ(lines().last(), QStringLiteral("48 01"));

    const QStringList lines = readDataFileLines(file);
    ASSERT_EQ(lines.size(), 11 + 30000);
    EXPECT_EQ(lines[0], QStringLiteral("ダウンロードデータ"));
    EXPECT_EQ(lines[1], QStringLiteral("認識名称,ENG1"));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("稼働表,機種,,型式,,備考,,閾値,13,")))
        << lines[8].toStdString();
    EXPECT_EQ(lines[10], QStringLiteral("番号,日時,電圧[V]"));
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("1,2024/05/21 16:01:00,")));
    const CsvReadResult back = readCsvFile(file);
    ASSERT_TRUE(back.data);
    EXPECT_EQ(back.data->size(), 30000);
}

TEST_F(CliDeviceTest, DownloadDrawsItsProgressOnATerminalOnly) {
    startLogger(true);
    const CliRun run = runDemo({"download", "--demo", "-o", path("a.csv")}, true);
    EXPECT_EQ(run.code, kExitSuccess);
    EXPECT_TRUE(run.err.contains(QStringLiteral("\rダウンロード中 [")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("%")));
    // The bar is erased before the summary line.
    EXPECT_TRUE(run.err.section(QLatin1Char('\r'), -1).startsWith(QStringLiteral("30000 points")));
}

TEST_F(CliDeviceTest, DownloadFaultsWriteNothingAndLeaveTheLoggerUnmarked) {
    struct Case {
        const char* name;
        sim::Fault fault;
        QString reason;
        bool fileWritten;
    };
    const Case cases[] = {
        {"the adapter is pulled out during the download", sim::Fault::onBlock(sim::FaultKind::Unplug, 15),
         QStringLiteral("(ComPortError); no file written"), false},
        {"a block is never answered", sim::Fault::onBlock(sim::FaultKind::Silence, 3, 0),
         QStringLiteral("timeout: the logger stopped answering on /dev/pts/"), false},
        {"a record is missing from a block", sim::Fault::onBlock(sim::FaultKind::MissingRecord, 7),
         QStringLiteral("(ダウンロード失敗); no file written"), false},
        {"the downloaded mark is never answered", sim::Fault::onCode(sim::FaultKind::Silence, "48", 0),
         QStringLiteral("the logger was not marked as downloaded: timeout"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimulatedAdapter& logger = startLogger(true);
        logger.server().faults().add(c.fault);
        const QString file = path(QStringLiteral("fault.csv"));
        QFile::remove(file);
        const CliRun run = runDemo({"download", "--demo", "-o", file});
        EXPECT_EQ(run.code, kExitDeviceFailure);
        EXPECT_TRUE(run.errLines().last().startsWith(QStringLiteral("talix-cli download: ")));
        EXPECT_TRUE(run.errLines().last().contains(c.reason)) << run.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(file), c.fileWritten);
        EXPECT_EQ(run.errLines().size(), c.fileWritten ? 2 : 1); // the saved file is reported
        EXPECT_FALSE(logger.engine().state().downloaded);
    }
}

// Error replies on a flaky link are resent per command: a download whose every
// line is refused once completes with the file a clean link gives. A logger that
// refuses a block to every try ends the download at that block, at once.
TEST_F(CliDeviceTest, ErrorRepliesOfTheLinkAndOfALoggerThatRefuses) {
    const auto firstTries = [](std::initializer_list<const char*> codes) {
        std::vector<sim::Fault> faults;
        for (const char* code : codes)
            faults.push_back(sim::Fault::onCode(sim::FaultKind::ErrorReply, code, 0).onFirstTries(1));
        return faults;
    };
    struct Case {
        const char* name;
        std::vector<sim::Fault> faults;
        bool completes;
        int blockLines; // "21" lines sent
    };
    const Case cases[] = {
        {"a clean link", {}, true, 30},
        {"the first try of every block refused", firstTries({"21"}), true, 60},
        {"the first try of every line refused",
         firstTries({"00", "02", "12", "13", "15", "17", "21", "23", "42", "44", "45", "47", "48", "49", "50",
                     "61", "62"}),
         true, 60},
        {"every try of block 1 refused", {sim::Fault::onBlock(sim::FaultKind::ErrorReply, 1, 0)}, false, 20},
        {"every try of block 20 refused",
         {sim::Fault::onBlock(sim::FaultKind::ErrorReply, 20, 0)},
         false,
         39},
        {"every try of every block refused",
         {sim::Fault::onCode(sim::FaultKind::ErrorReply, "21", 0)},
         false,
         20},
    };
    QByteArray clean;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimulatedAdapter& logger = startLogger(true);
        for (const sim::Fault& fault : c.faults)
            logger.server().faults().add(fault);
        const QString file = path(QStringLiteral("link.csv"));
        QFile::remove(file);
        const CliRun run = runDemo({"download", "--demo", "-o", file});
        EXPECT_EQ(lines().filter(QRegularExpression(QStringLiteral("^21 "))).size(), c.blockLines);
        EXPECT_EQ(logger.engine().state().downloaded, c.completes);
        if (!c.completes) {
            expectOneLineFailure(run, kExitDeviceFailure,
                                 QStringLiteral("talix-cli download: the logger refused a command (an error "
                                                "reply to every try) (") +
                                     Texts::commandRefused() + QStringLiteral("); no file written"));
            EXPECT_FALSE(QFileInfo::exists(file));
            EXPECT_FALSE(lines().contains(QStringLiteral("48 01")));
            continue;
        }
        EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        if (clean.isEmpty()) clean = bytes;
        EXPECT_EQ(bytes, clean); // byte for byte what the clean link gave
    }
    EXPECT_FALSE(clean.isEmpty());
}

TEST_F(CliDeviceTest, AfterAnUnplugTheDataAreStillThereToDownload) {
    sim::SimulatedAdapter& logger = startLogger(true);
    logger.server().faults().add(sim::Fault::onBlock(sim::FaultKind::Unplug, 15));
    EXPECT_EQ(runDemo({"download", "--demo", "-o", path("x.csv")}).code, kExitDeviceFailure);
    ASSERT_TRUE(logger.plugIn());
    const CliRun again = runDemo({"download", "--demo", "-o", path("x.csv")});
    EXPECT_EQ(again.code, kExitSuccess) << again.err.toStdString();
    EXPECT_TRUE(logger.engine().state().downloaded);
    EXPECT_EQ(readDataFileLines(path("x.csv")).size(), 11 + 30000);
}

TEST_F(CliDeviceTest, DownloadOfANewLoggerSaysNothingIsRecorded) {
    startLogger(false);
    const CliRun run = runDemo({"download", "--demo", "-o", path("none.csv")});
    expectOneLineFailure(
        run, kExitNothingRecorded,
        QStringLiteral("nothing recorded on the logger (ダウンロードデータはありません); no file written"));
    EXPECT_FALSE(QFileInfo::exists(path("none.csv")));
}

// The download arrives but cannot be saved: the logger must not be marked.
TEST_F(CliDeviceTest, AFileThatCannotBeWrittenLeavesTheLoggerUnmarked) {
    sim::SimulatedAdapter& logger = startLogger(true);
    const CliRun run = runDemo({"download", "--demo", "-o", "/proc/talix-cli-test.csv"});
    expectOneLineFailure(run, kExitFileFailure, QStringLiteral("could not be written"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("; the logger was not marked as downloaded")));
    EXPECT_FALSE(logger.engine().state().downloaded);
    EXPECT_FALSE(lines().contains(QStringLiteral("48 01")));
}

// A full disk with a download small enough to sit in the writer's buffer until
// the file is finished: the failure of that last write stops the save, the
// previous file stays, the logger is not marked, and a second try with room
// downloads the same points.
TEST_F(CliDeviceTest, AFullDiskLeavesThePreviousFileAndTheLoggerUnmarked) {
    double now = kNow;
    sim::SimulatedAdapter& logger = startLogger(false, [&now] { return now; });
    ASSERT_EQ(runDemo({"start", "--demo", "--interval", "1s"}).code, kExitSuccess);
    now += 100 * kOneSecond;
    const QString file = path("engine.csv");
    writeDataFile(file, {QStringLiteral("previous")});

    CliRun run;
    {
        const FileSizeLimit fullDisk(1000);
        run = runDemo({"download", "--demo", "-o", file});
    }
    expectOneLineFailure(run, kExitFileFailure, file + QStringLiteral(": could not be written ("));
    EXPECT_TRUE(run.err.contains(QStringLiteral("; the logger was not marked as downloaded")));
    EXPECT_EQ(readDataFileLines(file), QStringList{QStringLiteral("previous")});
    EXPECT_FALSE(logger.engine().state().downloaded);
    EXPECT_FALSE(lines().contains(QStringLiteral("48 01")));

    run = runDemo({"download", "--demo", "-o", file});
    ASSERT_EQ(run.code, kExitSuccess) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("101 points ("))) << run.err.toStdString(); // and the first
    EXPECT_TRUE(logger.engine().state().downloaded);
}

TEST_F(CliDeviceTest, AnOutputFolderThatIsMissingStopsBeforeTheLoggerIsTouched) {
    startLogger(true);
    const CliRun run = runDemo({"download", "--demo", "-o", path("no/such/folder/x.csv")});
    expectOneLineFailure(run, kExitFileFailure, QStringLiteral(": no such folder"));
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(CliDeviceTest, ConnectionFailures) {
    struct Case {
        const char* name;
        bool plugged;
        std::vector<sim::Fault> faults;
        QString reason;
    };
    const Case cases[] = {
        {"no adapter", false, {}, QStringLiteral("talix-cli status: no logger adapter found")},
        {"the status read times out",
         true,
         {sim::Fault::onCode(sim::FaultKind::Silence, "02", 0)},
         QStringLiteral("talix-cli status: timeout: the logger stopped answering on /dev/pts/")},
        {"replies without their echo",
         true,
         {sim::Fault::onCode(sim::FaultKind::MissingEcho, "42", 0)},
         QStringLiteral(
             "talix-cli status: communication error: the logger's replies lacked their echo (通信エラー)")},
        {"a read refused to every try",
         true,
         {sim::Fault::onCode(sim::FaultKind::ErrorReply, "42", 0)},
         QStringLiteral("talix-cli status: the logger refused a command (an error reply to every try) (") +
             Texts::commandRefused() + QLatin1Char(')')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimulatedAdapter& logger = startLogger(true);
        if (!c.plugged) logger.unplug();
        for (const sim::Fault& fault : c.faults)
            logger.server().faults().add(fault);
        const CliRun run = runCli({"status", "--demo"}, [&logger](CliContext& context) {
            context.demoLogger = &logger;
            context.adapterWaitMs = 500;
        });
        expectOneLineFailure(run, kExitDeviceFailure, c.reason);
        EXPECT_EQ(run.out, QString());
    }
}

} // namespace talix::test
