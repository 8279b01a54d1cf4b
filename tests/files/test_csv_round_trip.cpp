// A saved data set read back: channels, titles, times to the second, values, the
// status record's file fields and the operating-time texts and remarks.
#include "csv_test_support.h"

#include "core/numbers.h"
#include "files/csv_file_flows.h"
#include "files/csv_writer.h"
#include "opetime/ope_time.h"

#include <random>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::TestChannel;

struct RoundTripCase {
    const char* name;
    std::vector<int> kinds;
    std::vector<int> kindsBack;
};

const RoundTripCase kCases[] = {
    {"temperature, humidity, dew point", {11, 13, 14}, {11, 13, 14}},
    {"Fahrenheit", {12, 15}, {12, 15}},
    {"30 V voltage comes back as the 10 V kind", {18}, {16}},
    {"current", {17}, {17}},
    {"user-defined", {100}, {100}},
    {"no value channel", {}, {}},
};

std::unique_ptr<Class_AllData> SampleSet(const std::vector<int>& kinds, int points) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::vector<double> times;
    // Fractions of seconds are written rounded to the second.
    for (int i = 0; i < points; ++i)
        times.push_back(MakeDayNumber(2023, 12, 31, 23, 59, 58) + i * 7.3 * kOneSecond);
    std::vector<TestChannel> channels;
    for (const int kind : kinds) {
        TestChannel column{kind, {}};
        for (int i = 0; i < points; ++i)
            column.values.push_back(RoundToHundredths(value(random)));
        if (!column.values.empty()) column.values[0] = 1234567.89;
        channels.push_back(column);
    }
    auto data = test::MakeDataSet(times, channels);
    for (int c = 1; c <= data->DataValueCount(); ++c) {
        auto& kind = data->DataValue(c).SUB_DATA_KIND;
        if (kind.value_() == Class_DataKind::kUserDefined) kind.setTitle_(u"流量[L/min]"_s);
    }
    Class_HardStatus& status = *data->HardStatus();
    status.HARDSTAT_MODEL.Model = 0;
    status.HARDSTAT_RECOGNITION_NAME = u"Z,1"_s;
    status.HARDSTAT_REC_INTERVAL_VAL = 1;
    status.HARDSTAT_REC_INTERVAL_UNIT = 1;
    status.HARDSTAT_VERSION_VAL = 1.5;
    return data;
}

class CsvRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    std::unique_ptr<Class_AllData> SaveAndOpen(const Class_AllData& data, const QString& name) {
        const QString path = Path(name);
        EXPECT_TRUE(WriteCsvFile(data, path));
        test::ScriptedPrompt prompt;
        auto back = OpenDataFlow(prompt, path);
        EXPECT_TRUE(prompt.questions.isEmpty());
        return back;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(CsvRoundTrip, ChannelsTitlesTimesAndValuesComeBack) {
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto data = SampleSet(c.kinds, 40);
        const auto back = SaveAndOpen(*data, u"trip.csv"_s);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->Size(), data->Size());
        ASSERT_EQ(back->DataValueCount(), data->DataValueCount());
        for (int i = 1; i <= data->Size(); ++i) {
            EXPECT_EQ(SplitDayNumber(back->RecDate.BaseValue(i)), SplitDayNumber(data->RecDate.BaseValue(i)));
            EXPECT_EQ(back->DataType.BaseValue(i), data->DataType.BaseValue(i));
        }
        for (int ch = 1; ch <= data->DataValueCount(); ++ch) {
            const Class_OneData& a = data->DataValue(ch);
            const Class_OneData& b = back->DataValue(ch);
            EXPECT_EQ(b.SUB_DATA_KIND.value_(), c.kindsBack[static_cast<std::size_t>(ch - 1)]);
            EXPECT_EQ(b.SUB_DATA_KIND.Title_(), a.SUB_DATA_KIND.Title_());
            for (int i = 1; i <= data->Size(); ++i)
                EXPECT_EQ(b.BaseValue(i), a.ConvertedValue(i)) << i;
        }
        EXPECT_EQ(back->DataFormType(), Class_AllData::kFile);
        EXPECT_EQ(back->GetDataFormName(), u"ファイルデータ"_s);
        const Class_HardStatus& status = *back->HardStatus();
        EXPECT_EQ(status.HARDSTAT_RECOGNITION_NAME, u"Z,1"_s);
        EXPECT_EQ(status.HARDSTAT_REC_INTERVAL_VAL, 1.0);
        EXPECT_EQ(status.HARDSTAT_REC_INTERVAL_UNIT, 1);
        EXPECT_EQ(status.HARDSTAT_MODEL.HARDSTAT_NAME(), u"ZR-30V"_s);
        EXPECT_EQ(status.HARDSTAT_VERSION(), u"v1.50"_s);
        EXPECT_EQ(status.HARDSTAT_OTHERS, u"trip.csv"_s);
        EXPECT_EQ(GetDataFormCaption(*back), u"ファイルデータ - \"trip.csv\""_s);
        EXPECT_FALSE(status.OpeTime);
    }
}

TEST_F(CsvRoundTrip, ADataSetWithoutPointsComesBackEmpty) {
    const auto back = SaveAndOpen(*SampleSet({11}, 0), u"empty.csv"_s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Size(), 0);
    EXPECT_EQ(back->DataValueCount(), 1);
}

TEST_F(CsvRoundTrip, OperatingTimeTextsThresholdAndRemarksComeBack) {
    // A machine running across midnight, on three calendar days.
    std::vector<double> times;
    std::vector<double> volts;
    for (int i = 0; i < 40; ++i) {
        times.push_back(MakeDayNumber(2024, 3, 1, 22, 0) + i * 75 * kOneMinute);
        volts.push_back(i % 5 == 0 ? 12.0 : 27.5);
    }
    auto data = test::MakeDataSet(times, {{Class_DataKind::kVoltage30, volts}});
    data->HardStatus()->HARDSTAT_MODEL.Model = 0;
    auto model = std::make_shared<Class_OpeTime>();
    model->setModelName(u"EX-200 \"改\""_s);
    model->setTypeName(u"ｱｰﾑ型"_s);
    model->setChannelNumber(u"℃→ﾟF"_s);
    model->setThreshold(26);
    model->SetData(*data);
    ASSERT_EQ(model->DayCount(), 3);
    model->GetOneDay(0)->setRef(u"始業"_s);
    model->GetOneDay(2)->setRef(u"点検済み"_s);
    data->HardStatus()->OpeTime = model;

    const auto back = SaveAndOpen(*data, u"ope.csv"_s);
    ASSERT_TRUE(back);
    const std::shared_ptr<Class_OpeTime>& read = back->HardStatus()->OpeTime;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ModelName(), model->ModelName());
    EXPECT_EQ(read->TypeName(), model->TypeName());
    EXPECT_EQ(read->ChannelNumber(), model->ChannelNumber());
    EXPECT_EQ(read->Threshold(), 26.0);
    ASSERT_EQ(read->DayCount(), 3);
    for (int day = 0; day < 3; ++day) {
        EXPECT_EQ(read->GetOneDay(day)->Ref(), model->GetOneDay(day)->Ref()) << day;
        EXPECT_EQ(read->GetOneDay(day)->G_Data().GetOpeTime(), model->GetOneDay(day)->G_Data().GetOpeTime())
            << day;
    }
}

TEST_F(CsvRoundTrip, SavingAFileDataSetAgainChangesOnlyOriginAndPointCount) {
    const auto data = SampleSet({11, 13}, 25);
    const auto first = SaveAndOpen(*data, u"one.csv"_s);
    ASSERT_TRUE(first);
    const auto second = SaveAndOpen(*first, u"two.csv"_s);
    ASSERT_TRUE(second);
    const std::string original = BuildCsvBytes(*data).value();
    const std::string once = BuildCsvBytes(*first).value();
    EXPECT_EQ(BuildCsvBytes(*second).value(), once);

    const QStringList a = DecodeCp932(original)->split(u"\r\n"_s);
    const QStringList b = DecodeCp932(once)->split(u"\r\n"_s);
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

} // namespace
} // namespace talix
