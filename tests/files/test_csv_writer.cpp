// Writing data files: the exact lines, the optional operating-time line, the
// remarks line, quoting, and what a failed save leaves behind.
#include "csv_test_support.h"
#include "support/file_size_limit.h"

#include "core/cp932_codec.h"
#include "core/format.h"
#include "core/numbers.h"
#include "files/csv_writer.h"
#include "opetime/operating_day.h"
#include "opetime/operating_time.h"

#include <QDir>

#include <cmath>
#include <csignal>
#include <limits>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace talix {
namespace {

using test::ChannelValues;
using test::makeDataSet;
using namespace Qt::StringLiterals;

// Decodes CP932 bytes, checks that the text ends with CR LF, and splits on CR LF. The trailing
// empty piece is dropped. If decoding fails, the failure is recorded and an empty list results.
QStringList fileLines(const std::string& bytes) {
    const std::optional<QString> text = decodeCp932(bytes);
    EXPECT_TRUE(text.has_value());
    EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
    QStringList lines = text.value_or(QString()).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

// builtLines records a failure if the build gives no bytes, then splits whatever it got.
QStringList builtLines(const DataSet& data) {
    const std::optional<std::string> bytes = buildCsvBytes(data);
    EXPECT_TRUE(bytes.has_value());
    return fileLines(bytes.value_or(std::string()));
}

std::unique_ptr<DataSet> downloadedSet() {
    // Three rows: a midnight, a time with a one-digit hour, and the last second of the next day.
    // The values exercise number text: 0.1+0.2 is written 0.3, 1e-5 is written 0.00001, and a
    // seven-digit value with one decimal is kept.
    auto data = makeDataSet({makeDayNumber(2009, 5, 12), makeDayNumber(2009, 5, 12, 9, 5, 3),
                             makeDayNumber(2009, 5, 13, 23, 59, 59)},
                            {{ChannelKind::kTemperatureC, {23.45, -0.5, 100}},
                             {ChannelKind::kHumidity, {0.25, 1234567.5, 0}},
                             {ChannelKind::kDewPointC, {0.1 + 0.2, -12, 1e-5}}});
    LoggerStatus& status = *data->status();
    status.recognitionName = QStringLiteral("A1");
    status.recordInterval = 10;
    status.recordIntervalUnit = IntervalUnit::Seconds;
    // A memory pointer of 3 matches the three rows, and it is written as the point count 3.
    status.memoryPointer = 3;
    status.loopCount = 0;
    status.versionNumber = 1.02;
    return data;
}

TEST(CsvWriter, WritesTheInformationBlockRemarksHeadingAndDataLines) {
    // Eight information lines come first. Then comes the remarks line, with two empty fields for
    // the number and time columns and one remark per channel. The heading and the data lines
    // follow. The hour is not zero-padded (9:05:03), while minutes and seconds are.
    const QStringList expected = {
        u"ダウンロードデータ"_s,
        u"認識名称,A1"_s,
        u"先頭記録日時,2009/05/12 00:00:00"_s,
        u"最終記録日時,2009/05/13 23:59:59"_s,
        u"記録間隔,10秒"_s,
        u"記録点数,3点"_s,
        u"機種名,MT820-TH"_s,
        u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ,v1.02"_s,
        u",,,,"_s, // empty number and time fields, then one empty remark per channel
        u"番号,日時,温度[℃],湿度[%RH],露点[℃]"_s,
        u"1,2009/05/12,23.45,0.25,0.3"_s, // midnight is the date alone
        u"2,2009/05/12 9:05:03,-0.5,1234567.5,-12"_s,
        u"3,2009/05/13 23:59:59,100,0,0.00001"_s,
    };
    EXPECT_EQ(builtLines(*downloadedSet()), expected);
}

TEST(CsvWriter, ADataSetReadFromAFileWritesItsOriginAndNoPointCount) {
    auto data =
        makeDataSet({makeDayNumber(2024, 1, 1, 12)}, {{ChannelKind::kVoltage10, {12.5}}}, DataSet::kFile);
    const QStringList lines = builtLines(*data);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], u"ファイルデータ"_s);
    EXPECT_EQ(lines[1], u"認識名称,"_s);
    EXPECT_EQ(lines[4], u"記録間隔,"_s);
    EXPECT_EQ(lines[5], u"記録点数,点"_s);
    EXPECT_EQ(lines[7], u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ,v0.00"_s);
    EXPECT_EQ(lines[8], u",,"_s);
    EXPECT_EQ(lines[9], u"番号,日時,電圧[V]"_s);
    EXPECT_EQ(lines[10], u"1,2024/01/01 12:00:00,12.5"_s);
}

TEST(CsvWriter, ARealTimeMeasurementCountsItsRowsNotTheLoggersMemory) {
    auto data = downloadedSet();
    data->setOrigin(DataSet::kRealTime);
    // Real-time data counts its rows (3), not the memory pointer (30000).
    data->status()->memoryPointer = 30000; // the logger's own recording, capped by its memory
    const QStringList lines = builtLines(*data);
    EXPECT_EQ(lines[0], u"リアルタイムデータ"_s);
    EXPECT_EQ(lines[5], u"記録点数,3点"_s);
}

TEST(CsvWriter, TheOperatingTimeLineFollowsTheInformationBlock) {
    const struct {
        bool withModel;
        int points;
        int lines;
    } cases[] = {{false, 0, 10}, {false, 3, 13}, {true, 3, 14}};
    for (const auto& c : cases) {
        std::vector<double> times;
        std::vector<double> volts;
        for (int i = 0; i < c.points; ++i) {
            times.push_back(makeDayNumber(2024, 3, 1, 23, 50 + 5 * i));
            volts.push_back(14.0);
        }
        auto data = makeDataSet(times, {{ChannelKind::kVoltage30, volts}});
        if (c.withModel) {
            auto model = std::make_shared<OperatingTime>();
            model->setModelName(QStringLiteral("EX-200"));
            model->setTypeName(QStringLiteral("\"T\" 1"));
            model->setChannelNumber(QStringLiteral("ch 1"));
            model->setThreshold(13.5);
            model->setDataSet(*data);
            model->oneDay(0)->setRef(QStringLiteral("朝"));
            data->status()->operatingTime = model;
        }
        const QStringList lines = builtLines(*data);
        ASSERT_EQ(lines.size(), c.lines) << c.withModel << " " << c.points;
        if (c.withModel) {
            // The operating-time line sits at index 8 and pushes the remarks and the heading down
            // by one. A type name with quotes is wrapped in quotes, with each inner quote doubled.
            EXPECT_EQ(lines[8], u"稼働表,機種,EX-200,型式,\"\"\"T\"\" 1\",備考,ch 1,閾値,13.5,朝,,"_s);
        }
        // The heading is at index 10 with a model and at index 9 without one.
        EXPECT_TRUE(lines[c.withModel ? 10 : 9].startsWith(u"番号,日時,"_s));
    }
}

TEST(CsvWriter, AConvertedChannelIsTitledAndRemarkedByItsScaling) {
    auto data = makeDataSet({makeDayNumber(2024, 1, 1)},
                            {{ChannelKind::kVoltage10, {1.5}}, {ChannelKind::kTemperatureC, {20}}});
    auto& scaling = *data->channel(1).kind.scaling();
    scaling.enabled = true;
    scaling.measured.top = 10;
    // The remark writes each limit as a whole number: -0.5 becomes -1, 2.5 becomes 3 and 100.4
    // becomes 100. The title comes from the converted name and unit.
    scaling.measured.bottom = -0.5; // whole numbers round halves away from zero
    scaling.converted.name = QStringLiteral("圧力");
    scaling.converted.unit = QStringLiteral("kPa");
    scaling.converted.top = 100.4;
    scaling.converted.bottom = 2.5;
    const QStringList lines = builtLines(*data);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[8], u",,変更済み U 10 → 100 L -1 → 3,"_s);
    EXPECT_EQ(lines[9], u"番号,日時,圧力[kPa],温度[℃]"_s);
    EXPECT_EQ(lines[10], u"1,2024/01/01,1.5,20"_s); // values pass through unchanged
}

// A comma or a quote in a text field makes it quoted, with inner quotes doubled.
TEST(CsvWriter, TextsWithCommasOrQuotesAreQuoted) {
    auto data = downloadedSet();
    data->status()->recognitionName = QStringLiteral("A,1");
    data->status()->model.otherModelName = QStringLiteral("X\"2");
    const QStringList lines = builtLines(*data);
    EXPECT_EQ(lines[1], u"認識名称,\"A,1\""_s);
    EXPECT_EQ(lines[6], u"機種名,\"X\"\"2\""_s);
}

TEST(CsvWriter, ValuesAreWrittenAsTheGeneralNumberText) {
    // The quick path for values of two decimals must give exactly the general text.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.01,
                                  -0.01,
                                  0.005,
                                  0.015,
                                  0.1 + 0.2,
                                  1e-5,
                                  9.995,
                                  99.99,
                                  100.0,
                                  1e12,
                                  9999999999999.99,
                                  1e13,
                                  -1e13,
                                  123456789012.34,
                                  2.5e-7,
                                  std::numeric_limits<double>::infinity(),
                                  std::nan("")};
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::int64_t> hundredths(-2000000000000, 2000000000000);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 30000; ++i) {
        values.push_back(static_cast<double>(hundredths(random)) / 100.0);
        values.push_back(roundToHundredths(any(random)));
        values.push_back(any(random));
    }
    for (const double v : values) {
        std::string fast;
        std::string general;
        appendCsvValue(fast, v);
        appendGeneralNumber(general, v);
        // ASSERT stops at the first mismatch. Hexfloat prints the exact double that caused it.
        ASSERT_EQ(fast, general) << std::hexfloat << v;
    }
}

class CsvWriterFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

TEST_F(CsvWriterFiles, SavingReplacesThePreviousFileWhole) {
    const QString file = path(QStringLiteral("data.csv"));
    // The previous file is far longer than the new contents. Exact equality afterwards shows that
    // no tail of it is left.
    ASSERT_TRUE(test::writeBytes(file, std::string(100000, 'x')));
    auto data = downloadedSet();
    ASSERT_TRUE(writeCsvFile(*data, file));
    EXPECT_EQ(test::readBytes(file), buildCsvBytes(*data).value());
}

TEST_F(CsvWriterFiles, ATextTheCodePageCannotHoldFailsTheSaveAndKeepsThePreviousFile) {
    const QString file = path(QStringLiteral("data.csv"));
    ASSERT_TRUE(test::writeBytes(file, "previous"));
    auto data = downloadedSet();
    // The euro sign cannot be encoded in the code page. Building fails, the previous file is
    // untouched, and the description names the field label and the character.
    data->status()->recognitionName = QStringLiteral("€1");
    EXPECT_FALSE(buildCsvBytes(*data).has_value());
    std::optional<CsvUnwritableText> unwritable;
    EXPECT_FALSE(writeCsvFile(*data, file, &unwritable));
    EXPECT_EQ(test::readBytes(file), "previous");
    ASSERT_TRUE(unwritable.has_value());
    EXPECT_EQ(unwritable->describe(), QStringLiteral("認識名称 「€」"));
}

// The save names the text that stops it, as the window shows it, so that it can
// be mended there.
TEST(CsvWriter, TheTextThatStopsASaveIsNamed) {
    // Builds a two-day download with an operating-time model and a remark on the chosen day.
    const auto remarkOnDay = [](int day, const QString& remark) {
        auto data = test::makeDataSet({makeDayNumber(2024, 3, 1, 8), makeDayNumber(2024, 3, 2, 8)},
                                      {{ChannelKind::kVoltage30, {14.0, 12.0}}}, DataSet::kDownload,
                                      test::kOperatingTimeModel);
        auto opeTime = std::make_shared<OperatingTime>();
        opeTime->setDataSet(*data);
        opeTime->oneDay(day)->setRef(remark);
        data->status()->operatingTime = opeTime;
        return data;
    };
    const struct {
        const char* name;
        std::unique_ptr<DataSet> data;
        // The look-alike characters µ and en dash are writable. The euro sign and é are not, and
        // the description names the day whose remark holds them.
        QString described; // empty: the set can be written
    } cases[] = {
        {"look-alikes only", remarkOnDay(1, QStringLiteral("µA 10–20")), QString()},
        {"a remark", remarkOnDay(1, QStringLiteral("5€")), QStringLiteral("備考 2024年03月02日 「€」")},
        {"the first day's remark", remarkOnDay(0, QStringLiteral("café")),
         QStringLiteral("備考 2024年03月01日 「é」")},
    };
    for (const auto& c : cases) {
        const std::optional<CsvUnwritableText> found = findUnwritableText(*c.data);
        EXPECT_EQ(found ? found->describe() : QString(), c.described) << c.name;
        EXPECT_EQ(buildCsvBytes(*c.data).has_value(), c.described.isEmpty()) << c.name;
    }
    auto channel = remarkOnDay(0, QString());
    channel->channel(1).kind.setTitle(QStringLiteral("圧力[€/m²]"));
    // For a channel title, the description starts with the title itself. The result is
    // dereferenced unchecked because a euro sign is present.
    EXPECT_EQ(findUnwritableText(*channel)->describe(), QStringLiteral("圧力[€/m²] 「€」"));
}

// A disk that fills up during the save: whether the file is larger than the
// writer's buffer or fits in it (its only write then comes when the file is
// finished), the save fails with the system's reason and the previous file stays.
TEST_F(CsvWriterFiles, AFullDiskFailsTheSaveAndKeepsThePreviousFile) {
    const struct {
        const char* name;
        int points;
        rlim_t roomBytes;
    } cases[] = {
        {"a small file, no room at all", 100, 0},
        {"a small file cut in its only write", 100, 1000},
        {"a large file, no room at all", 5000, 0},
        {"a large file cut after its first writes", 5000, 4096},
        {"a large file cut near its end", 5000, 100000},
    };
    for (const auto& c : cases) {
        const QString file = path(QStringLiteral("data.csv"));
        ASSERT_TRUE(test::writeBytes(file, "previous"));
        std::vector<double> times(static_cast<std::size_t>(c.points), makeDayNumber(2024, 1, 1));
        auto data = makeDataSet(times, {{ChannelKind::kTemperatureC,
                                         std::vector<double>(static_cast<std::size_t>(c.points), 21.5)}});
        // The built file must be larger than the room allowed, so the limit really cuts the write.
        ASSERT_GT(buildCsvBytes(*data)->size(), c.roomBytes) << c.name;

        bool written = true;
        QString reason;
        {
            // The limit is held only within this block. It is released before the checks read the
            // file.
            const test::FileSizeLimit fullDisk(c.roomBytes);
            written = writeCsvFile(*data, file, nullptr, &reason);
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_FALSE(reason.isEmpty()) << c.name;
        EXPECT_EQ(test::readBytes(file), "previous") << c.name;
        // Only the original file remains in the folder: the save leaves no other file behind.
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files), QStringList{"data.csv"})
            << c.name;
    }
}

// The program is killed while it writes: the previous file is there, whole.
TEST_F(CsvWriterFiles, AKilledSaveKeepsThePreviousFile) {
    const QString file = path(QStringLiteral("data.csv"));
    ASSERT_TRUE(test::writeBytes(file, "previous"));
    // The child writes about 100 MB while the parent watches. _exit ends the child without running
    // the exit handlers inherited from the test process.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        constexpr std::size_t kPoints = 3'000'000; // some 100 MB: written for a while
        std::vector<double> times(kPoints, makeDayNumber(2024, 1, 1));
        auto data = makeDataSet(times, {{ChannelKind::kTemperatureC, std::vector<double>(kPoints, 21.25)},
                                        {ChannelKind::kHumidity, std::vector<double>(kPoints, 55.5)}});
        writeCsvFile(*data, file);
        _exit(0);
    }
    // Killed once its new file has grown past the first megabyte. The new file
    // may have no name until it is finished: it is found among the writer's open files.
    const QString folder = QFileInfo(file).absolutePath();
    const QDir openFiles(QStringLiteral("/proc/%1/fd").arg(writer));
    bool killed = false;
    // Polls about every millisecond, up to 60000 times. It looks through the child's open files
    // for one in the test folder that has passed 1 MiB, and kills the child with SIGKILL when it
    // finds one.
    for (int wait = 0; wait < 60'000 && !killed; ++wait) {
        for (const QFileInfo& open :
             openFiles.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (open.symLinkTarget().startsWith(folder) && open.size() > (1 << 20)) {
                killed = kill(writer, SIGKILL) == 0;
                break;
            }
        }
        if (!killed) usleep(1000);
    }
    int status = 0;
    // waitpid reaps the child whether or not the kill was sent. WIFSIGNALED then shows that it
    // ended by the signal and not by finishing.
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(killed) << "the writer ended before it was caught writing";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(test::readBytes(file), "previous");
    // Hidden files are listed too, so a hidden file left by the killed save would fail this check.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("data.csv")});
}

TEST_F(CsvWriterFiles, AFolderThatDoesNotExistFailsTheSave) {
    // The subfolder was never created, so the save must fail.
    EXPECT_FALSE(writeCsvFile(*downloadedSet(), path(QStringLiteral("missing/data.csv"))));
}

} // namespace
} // namespace talix
