// A saved data set read back: channels, titles, times to the second, values, the
// status record's file fields and the operating-time texts and remarks.
#include "csv_test_support.h"

#include "core/numbers.h"
#include "core/texts.h"
#include "files/csv_file_flows.h"
#include "files/csv_writer.h"
#include "opetime/operating_time.h"

#include <QFile>
#include <random>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::ChannelValues;

// Each case lists the channel kinds written, one per channel, and the kind numbers expected on
// reading back, by channel position. The two lists differ only where a written kind is read back
// as another kind.
struct RoundTripCase {
    const char* name;
    std::vector<int> kinds;
    std::vector<int> kindsBack;
};

// The last case has no kinds at all, so only the number and time columns make the round trip.
const RoundTripCase kCases[] = {
    {"temperature, humidity, dew point", {11, 13, 14}, {11, 13, 14}},
    {"Fahrenheit", {12, 15}, {12, 15}},
    {"30 V voltage comes back as the 10 V kind", {18}, {16}},
    {"current", {17}, {17}},
    {"user-defined", {100}, {100}},
    {"no value channel", {}, {}},
};

// Builds `points` rows with one channel per kind. Seed 11 makes the values the same on every run.
// Values are rounded to hundredths so that they can be compared exactly once read back.
std::unique_ptr<DataSet> sampleSet(const std::vector<int>& kinds, int points) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::vector<double> times;
    // Fractions of seconds are written rounded to the second.
    for (int i = 0; i < points; ++i)
        times.push_back(makeDayNumber(2023, 12, 31, 23, 59, 58) + i * 7.3 * kOneSecond);
    std::vector<ChannelValues> channels;
    for (const int kind : kinds) {
        ChannelValues column{kind, {}};
        for (int i = 0; i < points; ++i)
            column.values.push_back(roundToHundredths(value(random)));
        // A seven-digit value replaces the first point. The emptiness check keeps a zero-point
        // set, as used by the empty test, from indexing an empty vector.
        if (!column.values.empty()) column.values[0] = 1234567.89;
        channels.push_back(column);
    }
    auto data = test::makeDataSet(times, channels);
    // Channels are numbered from 1. Only the user-defined kind gets this title: non-ASCII text
    // with a bracketed unit, which the test expects back unchanged.
    for (int c = 1; c <= data->channelCount(); ++c) {
        auto& kind = data->channel(c).kind;
        if (kind.number() == ChannelKind::kUserDefined) kind.setTitle(u"流量[L/min]"_s);
    }
    // Every field set here is checked after reading back. The comma in the recognition name forces
    // quoting. Model 0 is expected back as its model name, and version 1.5 is expected back as
    // two-decimal text.
    LoggerStatus& status = *data->status();
    status.model.model = 0;
    status.recognitionName = u"Z,1"_s;
    status.recordInterval = 1;
    status.recordIntervalUnit = IntervalUnit::Minutes;
    status.versionNumber = 1.5;
    return data;
}

// A machine running across midnight, 75 minutes apart: 12 V at rest, 27.5 V at work.
std::pair<std::vector<double>, std::vector<double>> machineRecord(int points) {
    std::vector<double> times;
    std::vector<double> volts;
    for (int i = 0; i < points; ++i) {
        // The points are 75 minutes apart, starting at 22:00. For 40 points the last comes 2925
        // min (48 h 45 min) later, at 22:45 two days on, which gives the three calendar days
        // asserted below. For 30 points it is 36 h 15 min later, still on the third day.
        times.push_back(makeDayNumber(2024, 3, 1, 22, 0) + i * 75 * kOneMinute);
        // Every fifth point is at rest (12 V) and the others are at work (27.5 V). A threshold of
        // 26 V therefore splits them.
        volts.push_back(i % 5 == 0 ? 12.0 : 27.5);
    }
    return {times, volts};
}

class CsvRoundTrip : public ::testing::Test {
protected:
    // Each test gets its own temporary folder. It is removed when the fixture is destroyed.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes the set, then opens it through the same flow the program uses. It expects the open to
    // ask no questions. It returns whatever the open gives, which may be null, so callers assert
    // on it first.
    std::unique_ptr<DataSet> saveAndOpen(const DataSet& data, const QString& name) {
        const QString file = path(name);
        EXPECT_TRUE(writeCsvFile(data, file));
        test::ScriptedPrompt prompt;
        auto back = openDataFlow(prompt, file);
        EXPECT_TRUE(prompt.questions.isEmpty());
        return back;
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(CsvRoundTrip, ChannelsTitlesTimesAndValuesComeBack) {
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto data = sampleSet(c.kinds, 40);
        const auto back = saveAndOpen(*data, u"trip.csv"_s);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size(), data->size());
        ASSERT_EQ(back->channelCount(), data->channelCount());
        for (int i = 1; i <= data->size(); ++i) {
            // Times are compared after splitDayNumber, because the written times are rounded to
            // the second while the originals carry fractions.
            EXPECT_EQ(splitDayNumber(back->times.value(i)), splitDayNumber(data->times.value(i)));
            EXPECT_EQ(back->runMarkers.value(i), data->runMarkers.value(i));
        }
        for (int ch = 1; ch <= data->channelCount(); ++ch) {
            const Channel& a = data->channel(ch);
            const Channel& b = back->channel(ch);
            // kindsBack is indexed from 0 while channels are numbered from 1.
            EXPECT_EQ(b.kind.number(), c.kindsBack[static_cast<std::size_t>(ch - 1)]);
            EXPECT_EQ(b.kind.title(), a.kind.title());
            for (int i = 1; i <= data->size(); ++i)
                EXPECT_EQ(b.value(i), a.convertedValue(i)) << i;
        }
        // Whatever the sample's origin, a set opened from a file reports the file origin and its
        // Japanese name.
        EXPECT_EQ(back->origin(), DataSet::kFile);
        EXPECT_EQ(back->originName(), u"ファイルデータ"_s);
        const LoggerStatus& status = *back->status();
        EXPECT_EQ(status.recognitionName, u"Z,1"_s);
        EXPECT_EQ(status.recordInterval, 1.0);
        EXPECT_EQ(status.recordIntervalUnit, IntervalUnit::Minutes);
        // Model 0 comes back under this model name, and version 1.5 comes back as "v1.50".
        EXPECT_EQ(status.model.modelName(), u"ZR-30V"_s);
        EXPECT_EQ(status.versionText(), u"v1.50"_s);
        // The file name lands in the status's others field. The caption below is built from it.
        EXPECT_EQ(status.others, u"trip.csv"_s);
        EXPECT_EQ(dataFormCaption(*back), u"ファイルデータ - \"trip.csv\""_s);
        // No operating-time model was saved, so none must appear on reading.
        EXPECT_FALSE(status.operatingTime);
    }
}

TEST_F(CsvRoundTrip, ADataSetWithoutPointsComesBackEmpty) {
    // A set with no points still writes its heading, so its one channel comes back with zero rows.
    const auto back = saveAndOpen(*sampleSet({11}, 0), u"empty.csv"_s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 0);
    EXPECT_EQ(back->channelCount(), 1);
}

TEST_F(CsvRoundTrip, OperatingTimeTextsThresholdAndRemarksComeBack) {
    // On three calendar days.
    const auto [times, volts] = machineRecord(40);
    auto data = test::makeDataSet(times, {{ChannelKind::kVoltage30, volts}});
    data->status()->model.model = 0;
    auto model = std::make_shared<OperatingTime>();
    // Quotes, half-width katakana and symbols exercise quoting and the code-page encoding of the
    // operating-time texts.
    model->setModelName(u"EX-200 \"改\""_s);
    model->setTypeName(u"ｱｰﾑ型"_s);
    model->setChannelNumber(u"℃→ﾟF"_s);
    model->setThreshold(26);
    // The days exist only once a data set is attached, so the remarks are set afterwards. The
    // middle day is left without a remark, to check that an empty remark also comes back.
    model->setDataSet(*data);
    ASSERT_EQ(model->dayCount(), 3);
    model->oneDay(0)->setRef(u"始業"_s);
    model->oneDay(2)->setRef(u"点検済み"_s);
    data->status()->operatingTime = model;

    const auto back = saveAndOpen(*data, u"ope.csv"_s);
    ASSERT_TRUE(back);
    const std::shared_ptr<OperatingTime>& read = back->status()->operatingTime;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->modelName(), model->modelName());
    EXPECT_EQ(read->typeName(), model->typeName());
    EXPECT_EQ(read->channelNumber(), model->channelNumber());
    EXPECT_EQ(read->threshold(), 26.0);
    ASSERT_EQ(read->dayCount(), 3);
    for (int day = 0; day < 3; ++day) {
        EXPECT_EQ(read->oneDay(day)->ref(), model->oneDay(day)->ref()) << day;
        // Hours per day are compared as well as the remarks, so the threshold and the day split
        // must survive the file.
        EXPECT_EQ(read->oneDay(day)->gData().hours(), model->oneDay(day)->gData().hours()) << day;
    }
}

TEST_F(CsvRoundTrip, SavingAFileDataSetAgainChangesOnlyOriginAndPointCount) {
    const auto data = sampleSet({11, 13}, 25);
    const auto first = saveAndOpen(*data, u"one.csv"_s);
    ASSERT_TRUE(first);
    const auto second = saveAndOpen(*first, u"two.csv"_s);
    ASSERT_TRUE(second);
    // Each `.value()` call presumes the build succeeded.
    const std::string original = buildCsvBytes(*data).value();
    const std::string once = buildCsvBytes(*first).value();
    // A second save of the read-back set gives the same bytes as the first read-back set, so
    // repeated saving is stable.
    EXPECT_EQ(buildCsvBytes(*second).value(), once);

    const QStringList a = decodeCp932(original)->split(u"\r\n"_s);
    const QStringList b = decodeCp932(once)->split(u"\r\n"_s);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (i == 0)
            EXPECT_EQ(b[i], u"ファイルデータ"_s);
        else if (i == 5)
            EXPECT_EQ(b[i], u"記録点数,点"_s);
        else
            EXPECT_EQ(b[i], a[i]) << i;
    }
}

// The interface's wording never reaches a file: headings, labels, units, the origin, the
// operating-time line and the alarm remarks are Japanese in both, and a file saved in English
// opens in either wording as the same data.
TEST_F(CsvRoundTrip, AFileSavedInEnglishIsTheFileSavedInJapanese) {
    const auto [times, volts] = machineRecord(30);
    auto data = test::makeDataSet(
        times, {{ChannelKind::kVoltage30, volts}, {ChannelKind::kTemperatureC, volts}}, DataSet::kDownload);
    LoggerStatus& status = *data->status();
    status.model.model = 0;
    status.recognitionName = u"EN1"_s;
    status.recordInterval = 15;
    status.recordIntervalUnit = IntervalUnit::Seconds;
    status.memoryPointer = 30;
    data->channel(2).setAlarmUpper(3);
    auto model = std::make_shared<OperatingTime>();
    model->setModelName(u"EX-200"_s);
    model->setThreshold(26);
    model->setDataSet(*data);
    model->oneDay(0)->setRef(u"始業"_s);
    status.operatingTime = model;

    const std::optional<std::string> japanese = buildCsvBytes(*data);
    ASSERT_TRUE(japanese);
    Texts::setWording(Wording::English);
    const std::optional<std::string> english = buildCsvBytes(*data);
    // The file is also written and read back while the wording is English, so the read must not
    // depend on the wording.
    const auto backInEnglish = saveAndOpen(*data, u"english.csv"_s);
    // The wording is restored before any ASSERT, since a failing ASSERT returns at once and would
    // leave English wording for later tests.
    Texts::setWording(Wording::Japanese);
    ASSERT_TRUE(english);
    EXPECT_EQ(*english, *japanese);
    QFile saved(path(u"english.csv"_s));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes saved in English on disk are exactly the Japanese bytes.
    EXPECT_EQ(saved.readAll().toStdString(), *japanese);

    const auto backInJapanese = saveAndOpen(*data, u"japanese.csv"_s);
    for (const DataSet* back : {backInEnglish.get(), backInJapanese.get()}) {
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size(), data->size());
        ASSERT_EQ(back->channelCount(), 2);
        // The 30 V channel comes back as the 10 V kind, as in the round-trip cases.
        EXPECT_EQ(back->channel(1).kind.number(), ChannelKind::kVoltage10);
        EXPECT_EQ(back->channel(2).kind.number(), ChannelKind::kTemperatureC);
        EXPECT_EQ(back->status()->recordInterval, 15.0);
        ASSERT_TRUE(back->status()->operatingTime);
        EXPECT_EQ(back->status()->operatingTime->modelName(), u"EX-200"_s);
        EXPECT_EQ(back->status()->operatingTime->oneDay(0)->ref(), u"始業"_s);
    }
}

} // namespace
} // namespace talix
