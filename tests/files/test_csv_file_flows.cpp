// The save and open flows as the user meets them: dialogs, DirPath, the proposed
// name, the ".csv" rules, the conversion questions and the messages.
#include "../support/private_settings_home.h"
#include "csv_test_support.h"

#include "core/app_settings.h"
#include "core/lang_japanese.h"
#include "core/settings_store.h"
#include "files/csv_file_flows.h"
#include "files/csv_file_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::ScriptedPrompt;
using Choice = UserPrompt::SaveDataChoice;

const QString kVoltageSection = u"Japanese VoltageVolt_015"_s;

class CsvFlows : public PrivateSettingsHome {
protected:
    void SetUp() override {
        PrivateSettingsHome::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Folder() const { return dir_.path(); }

    static std::unique_ptr<Class_AllData> Sample(int kind = Class_DataKind::kTemperatureC) {
        auto data =
            test::MakeDataSet({MakeDayNumber(2009, 5, 12, 10, 0, 0), MakeDayNumber(2009, 5, 12, 9, 5, 3)},
                              {{kind, {21.5, 22.5}}});
        data->HardStatus()->HARDSTAT_RECOGNITION_NAME = u"A1"_s;
        return data;
    }
    // A voltage scaling in the settings store, switched on or off.
    static void StoreVoltageScaling(bool enabled) {
        SaveSetting(AppName(), kVoltageSection, u"Enabled"_s, enabled ? u"True"_s : u"False"_s);
        SaveSetting(AppName(), kVoltageSection + u"_S"_s, u"Name"_s, u"圧力"_s);
        SaveSetting(AppName(), kVoltageSection + u"_S"_s, u"Unit"_s, u"kPa"_s);
        SaveSetting(AppName(), kVoltageSection + u"_S"_s, u"Top"_s, u"100.4"_s);
        SaveSetting(AppName(), kVoltageSection + u"_S"_s, u"Bottom"_s, u"0"_s);
    }
    static QString HeadingOf(const QString& path) {
        const QStringList lines = DecodeCp932(test::ReadBytes(path)).value_or(QString()).split(u"\r\n"_s);
        return lines.size() > 9 ? lines[9] : QString();
    }

    ScriptedPrompt prompt;

private:
    QTemporaryDir dir_;
};

TEST_F(CsvFlows, SaveProposesANameInTheRememberedFolder) {
    auto data = Sample();
    prompt.saveAnswer = Path(u"first"_s);
    ASSERT_TRUE(SaveDataFlow(prompt, *data));
    const QStringList expected = {u"ファイルを保存する"_s, u"csvﾌｧｲﾙ(*.csv)"_s, u"*.csv"_s,
                                  QCoreApplication::applicationDirPath(), u"A1_090512_090503.csv"_s};
    EXPECT_EQ(prompt.lastDialog, expected); // the earliest time, not the first point's
    EXPECT_TRUE(QFileInfo::exists(Path(u"first.csv"_s)));
    EXPECT_TRUE(data->FileSaveFlag);
    EXPECT_TRUE(prompt.messages.isEmpty());

    prompt.saveAnswer.reset();
    EXPECT_FALSE(SaveDataFlow(prompt, *data));
    EXPECT_EQ(prompt.lastDialog.value(3), Folder());
}

TEST_F(CsvFlows, ChosenPathsGetCsvAppendedUnlessTheyHoldIt) {
    ASSERT_TRUE(QDir(Folder()).mkdir(u"runs.csv"_s));
    const struct {
        const char16_t* chosen;
        const char16_t* written;
    } cases[] = {
        {u"data", u"data.csv"},
        {u"data.csv", u"data.csv"},
        {u"data.CSV", u"data.CSV.csv"},
        {u"data.csv.bak", u"data.csv.bak"},
        {u"runs.csv/day1", u"runs.csv/day1"}, // ".csv" in a folder name counts
    };
    for (const auto& c : cases) {
        auto data = Sample();
        prompt.saveAnswer = Path(QString::fromUtf16(c.chosen));
        EXPECT_TRUE(SaveDataFlow(prompt, *data));
        EXPECT_TRUE(QFileInfo(Path(QString::fromUtf16(c.written))).isFile())
            << QString::fromUtf16(c.written).toStdString();
    }
}

TEST_F(CsvFlows, TheProposedNameCannotPointElsewhere) {
    const struct {
        const char16_t* recognitionName;
        const char16_t* proposed;
    } cases[] = {
        {u"A1", u"A1_090512_090503.csv"},        {u"../x", u".._x_090512_090503.csv"},
        {u"a\\b:c", u"a_b_c_090512_090503.csv"}, {u"*?\"<>|", u"_______090512_090503.csv"},
        {u"\t\n", u"___090512_090503.csv"},      {u"", u"_090512_090503.csv"},
        {u"温度", u"温度_090512_090503.csv"},
    };
    for (const auto& c : cases) {
        auto data = Sample();
        data->HardStatus()->HARDSTAT_RECOGNITION_NAME = QString::fromUtf16(c.recognitionName);
        EXPECT_EQ(ProposedFileName(*data), QString::fromUtf16(c.proposed));
    }
    auto empty = test::MakeDataSet({}, {{Class_DataKind::kTemperatureC, {}}});
    empty->HardStatus()->HARDSTAT_RECOGNITION_NAME = u"A1"_s;
    EXPECT_EQ(ProposedFileName(*empty), u"A1.csv"_s);
}

TEST_F(CsvFlows, ACancelledSaveDialogChangesNothing) {
    auto data = Sample();
    EXPECT_FALSE(SaveDataFlow(prompt, *data));
    EXPECT_EQ(prompt.saveDialogs, 1);
    EXPECT_FALSE(data->FileSaveFlag);
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(DataFileFolder(), QCoreApplication::applicationDirPath());
}

TEST_F(CsvFlows, AFailedWriteShowsItsMessageAndLeavesTheDataUnsaved) {
    auto data = Sample();
    prompt.saveAnswer = Path(u"missing/data.csv"_s);
    EXPECT_FALSE(SaveDataFlow(prompt, *data));
    EXPECT_EQ(prompt.messages, QStringList{u"ファイル保存できませんでした"_s});
    EXPECT_FALSE(data->FileSaveFlag);

    data->HardStatus()->HARDSTAT_RECOGNITION_NAME = u"€"_s; // no form in the code page
    prompt.saveAnswer = Path(u"euro.csv"_s);
    EXPECT_FALSE(SaveDataFlow(prompt, *data));
    EXPECT_EQ(prompt.messages.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(Path(u"euro.csv"_s)));
}

TEST_F(CsvFlows, AConvertedChannelOneAsksWhichDataToSave) {
    StoreVoltageScaling(true);
    const QString originalQuestion = u"変換後のデータは保存されません。\r\n保存しますか？"_s;
    const QString convertedQuestion = u"変換前のデータは保存されません。\r\n保存しますか？"_s;
    const struct {
        Choice choice;
        std::deque<bool> answers;
        QString question;
        QString heading; // empty when nothing is saved
    } cases[] = {
        {Choice::Cancel, {}, {}, {}},
        {Choice::Original, {true}, originalQuestion, u"番号,日時,電圧[V]"_s},
        {Choice::Original, {false}, originalQuestion, {}},
        {Choice::Converted, {true}, convertedQuestion, u"番号,日時,圧力[kPa]"_s},
        {Choice::Converted, {false}, convertedQuestion, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        ScriptedPrompt asked;
        asked.saveDataChoice = c.choice;
        asked.yesNoAnswers = c.answers;
        const QString path = Path(u"scaled%1.csv"_s.arg(n++));
        asked.saveAnswer = path;
        auto data = Sample(Class_DataKind::kVoltage10);
        EXPECT_EQ(SaveDataFlow(asked, *data), !c.heading.isEmpty());
        EXPECT_EQ(asked.saveDataChoices, 1);
        EXPECT_EQ(asked.questions, c.question.isEmpty() ? QStringList() : QStringList{c.question});
        EXPECT_EQ(HeadingOf(path), c.heading);
        EXPECT_TRUE(data->DataValue(1).SUB_DATA_KIND.ScalingValue()->Enabled); // back on after the save
    }
}

TEST_F(CsvFlows, AnUnconvertedChannelOneSavesWithoutAsking) {
    StoreVoltageScaling(false);
    auto data = Sample(Class_DataKind::kVoltage10);
    prompt.saveAnswer = Path(u"plain.csv"_s);
    EXPECT_TRUE(SaveDataFlow(prompt, *data));
    EXPECT_EQ(prompt.saveDataChoices, 0);
    EXPECT_TRUE(prompt.questions.isEmpty());
}

TEST_F(CsvFlows, TheOpenCommandReportsEveryFailure) {
    ASSERT_TRUE(test::WriteBytes(Path(u"upper.CSV"_s), test::Cp932Lines({u"番号,日時"_s})));
    ASSERT_TRUE(test::WriteBytes(Path(u"bad.csv"_s), "no heading\r\n"));
    const QString paths[] = {Path(u"upper.CSV"_s), Path(u"missing.csv"_s), Path(u"bad.csv"_s), {}};
    for (const QString& path : paths) {
        ScriptedPrompt asked;
        EXPECT_FALSE(OpenDataCommand(asked, path)) << path.toStdString();
        EXPECT_EQ(asked.messages, QStringList{u"ファイル開けませんでした"_s}) << path.toStdString();
    }
    EXPECT_EQ(DataFileFolder(), QCoreApplication::applicationDirPath()); // a cancelled dialog stores nothing
}

TEST_F(CsvFlows, TheOpenDialogRemembersTheFolder) {
    const QString path = Path(u"picked.csv"_s);
    ASSERT_TRUE(test::WriteBytes(path, test::Cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,5"_s})));
    prompt.openAnswer = path;
    auto data = OpenDataCommand(prompt);
    ASSERT_TRUE(data);
    const QStringList expected = {u"ファイルを開く"_s, u"csvﾌｧｲﾙ(*.csv)"_s, u"*.csv"_s,
                                  QCoreApplication::applicationDirPath()};
    EXPECT_EQ(prompt.lastDialog, expected);
    EXPECT_EQ(DataFileFolder(), Folder());
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(data->HardStatus()->HARDSTAT_OTHERS, u"picked.csv"_s);
}

TEST_F(CsvFlows, OpeningAConvertedChannelAsksWhetherToConvert) {
    StoreVoltageScaling(true);
    const QString path = Path(u"volt.csv"_s);
    ASSERT_TRUE(test::WriteBytes(path, test::Cp932Lines({u"番号,日時,電圧[V]"_s, u"1,2024/01/01,5"_s})));
    const QString question = u"現在の設定でデータ変換しますか？\r\n\r\n名称\t電圧 → 圧力\r\n単位\tV → kPa\r\n"
                             u"上限値\t10 → 100\r\n下限値\t-10 → 0"_s;
    for (const bool yes : {true, false}) {
        ScriptedPrompt asked;
        asked.yesNoAnswers = {yes};
        auto data = OpenDataFlow(asked, path);
        ASSERT_TRUE(data);
        EXPECT_EQ(asked.questions, QStringList{question});
        EXPECT_EQ(data->DataValue(1).SUB_DATA_KIND.ScalingValue()->Enabled, yes);
        EXPECT_EQ(data->DataValue(1).SUB_DATA_KIND.Title_(), yes ? u"圧力[kPa]"_s : u"電圧[V]"_s);
    }
}

TEST_F(CsvFlows, ACurrentColumnTakesTheCurrentScalingFromTheSettings) {
    const QString section = u"Japanese CurrentMilliAmpere_015_S"_s;
    SaveSetting(AppName(), section, u"Name"_s, u"流量"_s);
    SaveSetting(AppName(), section, u"Top"_s, u"50"_s);
    const QString path = Path(u"current.csv"_s);
    ASSERT_TRUE(test::WriteBytes(path, test::Cp932Lines({u"番号,日時,電流[mA]"_s, u"1,2024/01/01,4"_s})));
    auto data = OpenDataFlow(prompt, path);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->DataValueCount(), 1);
    const Class_DataKind& kind = data->DataValue(1).SUB_DATA_KIND;
    EXPECT_EQ(kind.value_(), Class_DataKind::kCurrent);
    EXPECT_EQ(kind.ScalingValue()->Scaling.Name, u"流量"_s);
    EXPECT_EQ(kind.ScalingValue()->Scaling.Top, 50.0);
    EXPECT_FALSE(kind.ScalingValue()->Enabled);
    EXPECT_TRUE(prompt.questions.isEmpty());
}

TEST_F(CsvFlows, DroppedFilesOpenInOrderAndFailuresAreSilent) {
    const std::string good = test::Cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,5"_s});
    ASSERT_TRUE(test::WriteBytes(Path(u"one.csv"_s), good));
    ASSERT_TRUE(test::WriteBytes(Path(u"two.csv"_s), good));
    ASSERT_TRUE(test::WriteBytes(Path(u"bad.csv"_s), "\x81\r\n"));
    QStringList shown;
    OpenDroppedFiles(
        prompt, {Path(u"one.csv"_s), Path(u"bad.csv"_s), Path(u"note.txt"_s), QString(), Path(u"two.csv"_s)},
        [&shown](std::unique_ptr<Class_AllData> data) {
            shown << data->HardStatus()->HARDSTAT_OTHERS.value_or(QString());
        });
    EXPECT_EQ(shown, (QStringList{u"one.csv"_s, u"two.csv"_s}));
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.openDialogs, 0);
}

} // namespace
} // namespace talix
