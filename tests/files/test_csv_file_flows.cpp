// The save and open flows as the user meets them: dialogs, DirPath, the proposed
// name, the ".csv" rules, the conversion questions and the messages.
#include "csv_test_support.h"
#include "support/file_size_limit.h"
#include "support/private_settings_home.h"

#include "core/app_settings.h"
#include "core/settings_store.h"
#include "core/texts.h"
#include "files/csv_file_flows.h"
#include "files/csv_file_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::ScriptedPrompt;
using Choice = UserPrompt::SaveDataChoice;

// The folder the file dialogs show before any was chosen.
QString defaultFolder() {
    // QStandardPaths gives the user's documents folder. The dialogs must start there while no
    // folder has been stored.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Settings section of the voltage scaling; the scaled values go to the same name with "_S"
// appended.
const QString kVoltageSection = u"Japanese VoltageVolt_015"_s;

// Each test runs with its own settings home from PrivateSettingsHome and its own temporary folder,
// which QTemporaryDir deletes with the fixture.
class CsvFlows : public PrivateSettingsHome {
protected:
    void SetUp() override {
        PrivateSettingsHome::SetUp();
        // Without a valid temporary folder every path below would be meaningless, so the test
        // stops here.
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }

    // Two points, the second of them the earlier one (9:05:03 before 10:00:00). A name built from
    // the earliest time therefore differs from one built from the first point.
    static std::unique_ptr<DataSet> sample(int kind = ChannelKind::kTemperatureC) {
        auto data =
            test::makeDataSet({makeDayNumber(2009, 5, 12, 10, 0, 0), makeDayNumber(2009, 5, 12, 9, 5, 3)},
                              {{kind, {21.5, 22.5}}});
        data->status()->recognitionName = u"A1"_s;
        return data;
    }
    // A voltage scaling in the settings store, switched on or off.
    static void storeVoltageScaling(bool enabled) {
        // Enabled is stored as the text "True" or "False"; the name, unit, top and bottom go to
        // the "_S" section.
        saveSetting(appName(), kVoltageSection, u"Enabled"_s, enabled ? u"True"_s : u"False"_s);
        saveSetting(appName(), kVoltageSection + u"_S"_s, u"Name"_s, u"圧力"_s);
        saveSetting(appName(), kVoltageSection + u"_S"_s, u"Unit"_s, u"kPa"_s);
        saveSetting(appName(), kVoltageSection + u"_S"_s, u"Top"_s, u"100.4"_s);
        saveSetting(appName(), kVoltageSection + u"_S"_s, u"Bottom"_s, u"0"_s);
    }
    // The heading is the tenth CR LF line of the saved file. A missing or undecodable file yields
    // an empty string, since empty text splits into one empty line.
    static QString headingOf(const QString& path) {
        const QStringList lines = decodeCp932(test::readBytes(path)).value_or(QString()).split(u"\r\n"_s);
        return lines.size() > 9 ? lines[9] : QString();
    }

    ScriptedPrompt prompt;

private:
    QTemporaryDir m_dir;
};

TEST_F(CsvFlows, SaveProposesANameInTheRememberedFolder) {
    auto data = sample();
    prompt.saveAnswer = path(u"first"_s);
    ASSERT_TRUE(saveDataFlow(prompt, *data));
    const QStringList expected = {u"ファイルを保存する"_s, u"csvﾌｧｲﾙ(*.csv)"_s, u"*.csv"_s, defaultFolder(),
                                  u"A1_090512_090503.csv"_s};
    // The dialog receives title, filter text, pattern, start folder and proposed name. The name
    // takes 090503 from 9:05:03, the earlier point.
    EXPECT_EQ(prompt.lastDialog, expected); // the earliest time, not the first point's
    // ".csv" is appended to a chosen name that lacks it.
    EXPECT_TRUE(QFileInfo::exists(path(u"first.csv"_s)));
    EXPECT_TRUE(data->saved);
    EXPECT_TRUE(prompt.messages.isEmpty());

    // Without an answer the dialog counts as cancelled. It now opens in the folder of the last
    // save.
    prompt.saveAnswer.reset();
    EXPECT_FALSE(saveDataFlow(prompt, *data));
    EXPECT_EQ(prompt.lastDialog.value(3), folder());
}

TEST_F(CsvFlows, ChosenPathsGetCsvAppendedUnlessTheyHoldIt) {
    // A real folder named runs.csv lets the last case write a file inside it.
    ASSERT_TRUE(QDir(folder()).mkdir(u"runs.csv"_s));
    const struct {
        const char16_t* chosen;
        const char16_t* written;
    } cases[] = {
        {u"data", u"data.csv"},
        {u"data.csv", u"data.csv"},
        {u"data.CSV", u"data.CSV"}, // any letter case
        {u"data.csv.bak", u"data.csv.bak"},
        {u"runs.csv/day1", u"runs.csv/day1"}, // ".csv" in a folder name counts
    };
    for (const auto& c : cases) {
        auto data = sample();
        prompt.saveAnswer = path(QString::fromUtf16(c.chosen));
        EXPECT_TRUE(saveDataFlow(prompt, *data));
        EXPECT_TRUE(QFileInfo(path(QString::fromUtf16(c.written))).isFile())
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
        auto data = sample();
        data->status()->recognitionName = QString::fromUtf16(c.recognitionName);
        // Characters that could lead out of the folder or are not allowed in names become '_'.
        // "../x" keeps its dots but loses the slash, and six symbols give six underscores before
        // the separator.
        EXPECT_EQ(proposedFileName(*data), QString::fromUtf16(c.proposed));
    }
    auto empty = test::makeDataSet({}, {{ChannelKind::kTemperatureC, {}}});
    empty->status()->recognitionName = u"A1"_s;
    // With no points there is no time, so the name is the recognition name alone.
    EXPECT_EQ(proposedFileName(*empty), u"A1.csv"_s);
}

TEST_F(CsvFlows, ACancelledSaveDialogChangesNothing) {
    auto data = sample();
    // The prompt has no save answer, so the dialog is cancelled.
    EXPECT_FALSE(saveDataFlow(prompt, *data));
    EXPECT_EQ(prompt.saveDialogs, 1);
    EXPECT_FALSE(data->saved);
    EXPECT_TRUE(prompt.messages.isEmpty());
    // The cancelled dialog leaves the remembered folder at its default.
    EXPECT_EQ(dataFileFolder(), defaultFolder());
}

TEST_F(CsvFlows, AFailedWriteShowsItsMessageAndLeavesTheDataUnsaved) {
    auto data = sample();
    // The system's reason follows the file: a folder that is not there, a full disk.
    const QString missing = path(u"missing/data.csv"_s);
    prompt.saveAnswer = missing;
    EXPECT_FALSE(saveDataFlow(prompt, *data));
    ASSERT_EQ(prompt.messages.size(), 1);
    QStringList lines = prompt.messages[0].split(u'\n');
    // The message has three lines: the failure text, the path in native separators, and the
    // system's reason, which must not be empty.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], u"ファイル保存できませんでした"_s);
    EXPECT_EQ(lines[1], QDir::toNativeSeparators(missing));
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_FALSE(data->saved);

    const QString full = path(u"full.csv"_s);
    ASSERT_TRUE(test::writeBytes(full, "previous"));
    prompt.saveAnswer = full;
    {
        // FileSizeLimit holds only within this block and makes any write beyond 100 bytes fail as
        // on a full disk.
        const test::FileSizeLimit fullDisk(100);
        EXPECT_FALSE(saveDataFlow(prompt, *data));
    }
    ASSERT_EQ(prompt.messages.size(), 2);
    lines = prompt.messages[1].split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QDir::toNativeSeparators(full));
    // The failed write leaves the existing file's bytes as they were.
    EXPECT_EQ(test::readBytes(full), "previous");
    EXPECT_FALSE(data->saved);

    data->status()->recognitionName = u"€"_s; // no form in the code page
    prompt.saveAnswer = path(u"euro.csv"_s);
    // A recognition name the code page cannot hold fails before any file is created, and the
    // message quotes the name.
    EXPECT_FALSE(saveDataFlow(prompt, *data));
    ASSERT_EQ(prompt.messages.size(), 3);
    EXPECT_EQ(prompt.messages[2], u"ファイル保存できませんでした\n認識名称 「€」"_s);
    EXPECT_FALSE(QFileInfo::exists(path(u"euro.csv"_s)));
    EXPECT_FALSE(data->saved);
}

TEST_F(CsvFlows, AConvertedChannelOneAsksWhichDataToSave) {
    storeVoltageScaling(true);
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
    // n numbers the cases for the trace and gives each case its own file name.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        ScriptedPrompt asked;
        asked.saveDataChoice = c.choice;
        asked.yesNoAnswers = c.answers;
        const QString file = path(u"scaled%1.csv"_s.arg(n++));
        asked.saveAnswer = file;
        auto data = sample(ChannelKind::kVoltage10);
        // The flow reports success only in the cases that write a file, which are the ones with an
        // expected heading.
        EXPECT_EQ(saveDataFlow(asked, *data), !c.heading.isEmpty());
        EXPECT_EQ(asked.saveDataChoices, 1);
        // Cancelling the choice asks nothing; each of the two other choices leads to its own
        // yes/no question.
        EXPECT_EQ(asked.questions, c.question.isEmpty() ? QStringList() : QStringList{c.question});
        EXPECT_EQ(headingOf(file), c.heading);
        // The channel's scaling must still be enabled after every case, whichever data was
        // written.
        EXPECT_TRUE(data->channel(1).kind.scaling()->enabled); // back on after the save
    }
}

TEST_F(CsvFlows, AnUnconvertedChannelOneSavesWithoutAsking) {
    storeVoltageScaling(false);
    auto data = sample(ChannelKind::kVoltage10);
    prompt.saveAnswer = path(u"plain.csv"_s);
    EXPECT_TRUE(saveDataFlow(prompt, *data));
    // With the scaling switched off in the settings, no choice dialog appears.
    EXPECT_EQ(prompt.saveDataChoices, 0);
    EXPECT_TRUE(prompt.questions.isEmpty());
}

TEST_F(CsvFlows, TheOpenCommandSaysWhyAFileCannotBeOpenedAndACancelNothing) {
    // The extension is uppercase, to show that the open accepts any letter case.
    ASSERT_TRUE(test::writeBytes(path(u"upper.CSV"_s),
                                 test::cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,5"_s})));
    ASSERT_TRUE(test::writeBytes(path(u"bad.csv"_s), "no heading\r\n"));
    ASSERT_TRUE(test::writeBytes(
        path(u"time.csv"_s),
        test::cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,5"_s, u"2,yesterday,6"_s})));
    const struct {
        QString path;
        QStringList messages;
    } cases[] = {
        {path(u"upper.CSV"_s), {}}, // any letter case
        {path(u"missing.csv"_s),
         {u"ファイル開けませんでした\nファイルが無いか、読み取りが許可されていません"_s}},
        {path(u"bad.csv"_s), {u"ファイル開けませんでした\n「番号」と「日時」のある見出し行がありません"_s}},
        {path(u"time.csv"_s), {u"ファイル開けませんでした\n3行目：日時として読めません"_s}},
        {{}, {}}, // the open dialog cancelled
    };
    for (const auto& c : cases) {
        ScriptedPrompt asked;
        const bool opened = openDataCommand(asked, c.path) != nullptr;
        // Only upper.CSV is expected to open, and the test recognises it by its uppercase suffix.
        EXPECT_EQ(opened, c.path.endsWith(u".CSV"_s)) << c.path.toStdString();
        // Each failing file gives one message: the failure text and then a reason line, which for
        // time.csv names its third line.
        EXPECT_EQ(asked.messages, c.messages) << c.path.toStdString();
    }
    EXPECT_EQ(dataFileFolder(), defaultFolder()); // a cancelled dialog stores nothing
}

TEST_F(CsvFlows, TheOpenDialogRemembersTheFolder) {
    const QString file = path(u"picked.csv"_s);
    ASSERT_TRUE(test::writeBytes(file, test::cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,5"_s})));
    prompt.openAnswer = file;
    // The dialog starts in the default folder. After a successful open, the file's folder is
    // stored for the next dialog.
    auto data = openDataCommand(prompt);
    ASSERT_TRUE(data);
    const QStringList expected = {u"ファイルを開く"_s, u"csvﾌｧｲﾙ(*.csv)"_s, u"*.csv"_s, defaultFolder()};
    EXPECT_EQ(prompt.lastDialog, expected);
    EXPECT_EQ(dataFileFolder(), folder());
    EXPECT_TRUE(prompt.messages.isEmpty());
    // The opened data set keeps the file name in others.
    EXPECT_EQ(data->status()->others, u"picked.csv"_s);
}

TEST_F(CsvFlows, OpeningAConvertedChannelAsksWhetherToConvert) {
    storeVoltageScaling(true);
    const QString file = path(u"volt.csv"_s);
    ASSERT_TRUE(test::writeBytes(file, test::cp932Lines({u"番号,日時,電圧[V]"_s, u"1,2024/01/01,5"_s})));
    // The question lists name, unit, top and bottom as old → new; the stored top of 100.4 shows as
    // 100.
    const QString question = u"現在の設定でデータ変換しますか？\r\n\r\n名称\t電圧 → 圧力\r\n単位\tV → kPa\r\n"
                             u"上限値\t10 → 100\r\n下限値\t-10 → 0"_s;
    // Each answer is tried on a fresh prompt. It decides whether the scaling is enabled and which
    // title the channel shows.
    for (const bool yes : {true, false}) {
        ScriptedPrompt asked;
        asked.yesNoAnswers = {yes};
        auto data = openDataFlow(asked, file);
        ASSERT_TRUE(data);
        EXPECT_EQ(asked.questions, QStringList{question});
        EXPECT_EQ(data->channel(1).kind.scaling()->enabled, yes);
        EXPECT_EQ(data->channel(1).kind.title(), yes ? u"圧力[kPa]"_s : u"電圧[V]"_s);
    }
}

TEST_F(CsvFlows, ACurrentColumnTakesTheCurrentScalingFromTheSettings) {
    const QString section = u"Japanese CurrentMilliAmpere_015_S"_s;
    // Only Name and Top are stored for the current scaling. With no Enabled entry the scaling is
    // read but stays off, and nothing is asked.
    saveSetting(appName(), section, u"Name"_s, u"流量"_s);
    saveSetting(appName(), section, u"Top"_s, u"50"_s);
    const QString file = path(u"current.csv"_s);
    ASSERT_TRUE(test::writeBytes(file, test::cp932Lines({u"番号,日時,電流[mA]"_s, u"1,2024/01/01,4"_s})));
    auto data = openDataFlow(prompt, file);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->channelCount(), 1);
    const ChannelKind& kind = data->channel(1).kind;
    EXPECT_EQ(kind.number(), ChannelKind::kCurrent);
    EXPECT_EQ(kind.scaling()->converted.name, u"流量"_s);
    EXPECT_EQ(kind.scaling()->converted.top, 50.0);
    EXPECT_FALSE(kind.scaling()->enabled);
    EXPECT_TRUE(prompt.questions.isEmpty());
}

TEST_F(CsvFlows, DroppedFilesOpenInOrderAndFailuresAreSilent) {
    const std::string good = test::cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,5"_s});
    ASSERT_TRUE(test::writeBytes(path(u"one.csv"_s), good));
    ASSERT_TRUE(test::writeBytes(path(u"two.csv"_s), good));
    // bad.csv is expected to fail to open.
    ASSERT_TRUE(test::writeBytes(path(u"bad.csv"_s), "\x81\r\n"));
    QStringList shown;
    // The list mixes a failing file, a name without ".csv" and an empty path. Only the two good
    // files reach the callback, in the order dropped, and no message or dialog appears.
    openDroppedFiles(
        prompt, {path(u"one.csv"_s), path(u"bad.csv"_s), path(u"note.txt"_s), QString(), path(u"two.csv"_s)},
        [&shown](std::unique_ptr<DataSet> data) { shown << data->status()->others.value_or(QString()); });
    EXPECT_EQ(shown, (QStringList{u"one.csv"_s, u"two.csv"_s}));
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(prompt.openDialogs, 0);
}

} // namespace
} // namespace talix
