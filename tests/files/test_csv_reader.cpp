// Reading data files: columns and kinds from the heading line, times and values,
// the status record from the information lines, and the bad inputs that must end
// in a failed open.
#include "csv_test_support.h"

#include "core/numbers.h"
#include "files/csv_data_lines.h"
#include "files/csv_reader.h"

#include <QDir>
#include <cmath>
#include <random>
#include <sys/stat.h>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::cp932Lines;

// Information lines as a logger download writes them before the heading. The status test expects
// A1, 10 seconds, MT820-TH and 1.02 from them, while the point-count line leaves memoryPointer
// empty. The operating-time test reuses them so it can check that a later label in the remarks
// does not replace A1.
const QStringList kInformation = {
    u"ダウンロードデータ"_s,
    u"認識名称,A1"_s,
    u"先頭記録日時,2009/05/12 09:05:03"_s,
    u"最終記録日時,2009/05/12 09:05:13"_s,
    u"記録間隔,10秒"_s,
    u"記録点数,2点"_s,
    u"機種名,MT820-TH"_s,
    u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ,v1.02"_s,
};

CsvReadResult read(const QStringList& lines) {
    return readCsvBytes(cp932Lines(lines), u"test.csv"_s);
}

// The values of a channel or of the run markers, points 1..size.
template <typename Series> std::vector<double> values(const Series& channel) {
    // Series are 1-based: value(1) is the first point, so a series of size 0 gives an empty
    // vector.
    std::vector<double> values;
    for (int i = 1; i <= channel.size(); ++i)
        values.push_back(channel.value(i));
    return values;
}

// Only the columns other than the number and time columns become channels, numbered from 1 in
// heading order, and the number and time columns are found wherever they stand. A stored title is
// trimmed, yet the kind is still matched on the untrimmed text. So "温度[℃] " with a trailing blank
// keeps the title 温度[℃] but gets kind 100, the same number as 流量 and the other unmatched titles.
TEST(CsvReader, HeadingColumnsBecomeChannelsByTheTitleRule) {
    const struct {
        const char16_t* heading;
        std::vector<int> kinds;
        QStringList titles;
    } cases[] = {
        {u"番号,日時,温度[℃],湿度[%RH],露点[℃]", {11, 13, 14}, {u"温度[℃]"_s, u"湿度[%RH]"_s, u"露点[℃]"_s}},
        {u"番号,日時,電圧[V]", {16}, {u"電圧[V]"_s}}, // 16 is found before 18
        {u"番号,日時,温度[ﾟF],露点[ﾟF]", {12, 15}, {u"温度[ﾟF]"_s, u"露点[ﾟF]"_s}},
        {u"番号,日時,備考,流量", {100}, {u"流量"_s}},                  // remarks dropped
        {u"番号,日時, 圧力[kPa] ", {100}, {u"圧力[kPa]"_s}},           // trimmed, name and unit
        {u"番号,日時,温度[℃] ", {100}, {u"温度[℃]"_s}},                // not a kind title
        {u"日時,番号,温度[℃]", {11}, {u"温度[℃]"_s}},                  // time in the first column
        {u"番号,日時,日時,温度[℃]", {11}, {u"温度[℃]"_s}},             // a second time column is dropped
        {u"\"番号\",\"日時\",\"流量,瞬時\"", {100}, {u"流量,瞬時"_s}}, // quoted headings
    };
    for (const auto& c : cases) {
        const QString heading = QString::fromUtf16(c.heading);
        // A heading alone, with no data line, still opens with its channels and no points, which
        // is why size is expected to be 0.
        const CsvReadResult result = read({heading});
        ASSERT_TRUE(result.data) << heading.toStdString();
        const DataSet& data = *result.data;
        ASSERT_EQ(data.channelCount(), static_cast<int>(c.kinds.size())) << heading.toStdString();
        // ch runs over 1..channelCount while the case vectors are 0-based, hence ch - 1.
        for (int ch = 1; ch <= data.channelCount(); ++ch) {
            EXPECT_EQ(data.channel(ch).kind.number(), c.kinds[ch - 1]) << heading.toStdString();
            EXPECT_EQ(data.channel(ch).kind.title(), c.titles[ch - 1]) << heading.toStdString();
        }
        EXPECT_EQ(data.size(), 0);
    }
}

// A date alone reads as midnight, and seconds may be left out. Month, day and hour may have one
// digit, and the field may be quoted. Dashes, with a blank or a T between date and time, read too.
// The times are compared as exact doubles, so each must land on the same day number that
// makeDayNumber gives.
TEST(CsvReader, TimesAreGeneralDates) {
    const struct {
        const char16_t* line;
        double time;
    } cases[] = {
        {u"1,2009/05/12,1", makeDayNumber(2009, 5, 12)},
        {u"1,2009/05/12 9:05:03,1", makeDayNumber(2009, 5, 12, 9, 5, 3)},
        {u"1,2009/5/2 19:05,1", makeDayNumber(2009, 5, 2, 19, 5)},
        {u"1,\"2009/05/12 23:59:59\",1", makeDayNumber(2009, 5, 12, 23, 59, 59)},
        {u"1,2009-05-12 09:05:03,1", makeDayNumber(2009, 5, 12, 9, 5, 3)}, // as other programs write them
        {u"1,2009-05-12T09:05:03,1", makeDayNumber(2009, 5, 12, 9, 5, 3)},
    };
    for (const auto& c : cases) {
        const CsvReadResult result = read({u"番号,日時,温度[℃]"_s, QString::fromUtf16(c.line)});
        ASSERT_TRUE(result.data) << QString::fromUtf16(c.line).toStdString();
        ASSERT_EQ(result.data->size(), 1);
        EXPECT_EQ(result.data->times.value(1), c.time) << QString::fromUtf16(c.line).toStdString();
    }
}

// What a spreadsheet leaves when it saves a table again (",," below it) carries no
// point; a line that holds values but no time cannot be placed and fails the open.
TEST(CsvReader, BlankLinesCarryNoPointAndValuesNeedATime) {
    const struct {
        const char* name;
        QStringList lines; // after the heading line (line 1)
        int points;
        CsvReadError error;
        int line;
    } cases[] = {
        {"trailing empty fields", {u"1,2024/01/01,5"_s, u",,"_s, u""_s}, 1, CsvReadError::None, 0},
        {"empty fields before the data", {u",,"_s, u"1,2024/01/01,5"_s}, 1, CsvReadError::None, 0},
        {"blank fields", {u" , ,\t"_s, u"1,2024/01/01,5"_s, u","_s}, 1, CsvReadError::None, 0},
        {"values, no time", {u"1,2024/01/01,5"_s, u"2,,5"_s}, 0, CsvReadError::MissingTime, 3},
        {"a blank time", {u"1, ,5"_s}, 0, CsvReadError::MissingTime, 2},
        {"only a number", {u"1"_s}, 0, CsvReadError::MissingTime, 2},
        {"a value after an empty time", {u",,7"_s}, 0, CsvReadError::MissingTime, 2},
    };
    for (const auto& c : cases) {
        const CsvReadResult result = read(QStringList{u"番号,日時,温度[℃]"_s} + c.lines);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        // Only the cases without an error hold a point, each at 2024/01/01 midnight, so value(1)
        // is checked just for them.
        if (c.error == CsvReadError::None) {
            ASSERT_TRUE(result.data) << c.name;
            EXPECT_EQ(result.data->size(), c.points) << c.name;
            EXPECT_EQ(result.data->times.value(1), makeDayNumber(2024, 1, 1)) << c.name;
        }
    }
}

// The operating-time table has one row a day, at most 32767: a record that needs
// more (a stray date decades away) fails the open at the stray line instead of
// showing an empty table. Records without the table open whatever their span.
TEST(CsvReader, AStrayDateFailsAnOperatingTimeRecordAtItsLine) {
    const struct {
        const char* name;
        QString model;
        QStringList lines; // data lines from line 4
        CsvReadError error;
        int line;
    } cases[] = {
        {"the latest time stray",
         u"ZR-30V"_s,
         {u"1,2024/01/01,14"_s, u"2,9999/12/31,14"_s, u"3,2024/01/02,12"_s},
         CsvReadError::SpanTooLong,
         5},
        {"the first line stray",
         u"ZR-30V"_s,
         {u"1,1900/01/01,14"_s, u"2,2024/01/01,14"_s, u"3,2024/01/02,12"_s},
         CsvReadError::SpanTooLong,
         4},
        {"the longest span the table holds",
         u"ZR-30V"_s,
         {u"1,2000/01/01,14"_s, u"2,2089/09/16,12"_s},
         CsvReadError::None,
         0},
        {"a day more",
         u"ZR-30V"_s,
         {u"1,2000/01/01,14"_s, u"2,2089/09/17,12"_s},
         CsvReadError::SpanTooLong,
         5},
        {"a temperature record",
         u"MT820-TH"_s,
         {u"1,1900/01/01,14"_s, u"2,2024/01/01,14"_s},
         CsvReadError::None,
         0},
    };
    for (const auto& c : cases) {
        // The model comes from the second information line and the heading is the same in every
        // case, so the two 1900 cases differ only in their model.
        const CsvReadResult result = read(
            QStringList{u"ダウンロードデータ"_s, u"機種名,"_s + c.model, u"番号,日時,電圧[V]"_s} + c.lines);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
        // A failed open hands back no data, and a successful one hands back data.
        EXPECT_EQ(result.data != nullptr, c.error == CsvReadError::None) << c.name;
    }
}

// readCsvValue takes the leading number of a field. Blanks inside are skipped, so "1 2" is 12.
// Reading stops where the number cannot go on: "12.5V" is 12.5 and "1.2.3" is 1.2. Text without
// digits, or a sign alone, gives 0. "&H1F" reads as hexadecimal 1F, which is 31.
TEST(CsvReader, ValuesFollowTheLeadingNumberRule) {
    const struct {
        std::string_view field;
        double value;
    } cases[] = {
        {"23.45", 23.45}, {"-0.5", -0.5},  {"100", 100}, {"", 0},        {"abc", 0},    {" 12 ", 12},
        {"1 2", 12},      {"12.5V", 12.5}, {"+7", 7},    {".5", 0.5},    {"-.5", -0.5}, {"1e3", 1000},
        {"&H1F", 31},     {"-0", 0},       {"5.", 5},    {"1.2.3", 1.2}, {"-", 0},
    };
    for (const auto& c : cases) {
        const double value = readCsvValue(c.field);
        EXPECT_EQ(value, c.value) << c.field;
        // EXPECT_EQ treats -0.0 as equal to 0.0, so the sign bit is checked on its own: "-0", "-"
        // and every other zero result must come out as +0.
        EXPECT_FALSE(value == 0.0 && std::signbit(value)) << c.field;
    }
}

TEST(CsvReader, PlainNumbersReadExactlyAsTheLeadingNumberRuleReadsThem) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> digits(1, 18);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int n = 0; n < 20000; ++n) {
        std::string text = random() % 2 ? "-" : "";
        // digits gives 1..18, so % 8 yields 0..7 integer digits; 0 comes only when digits is 8 or
        // 16.
        const int integerDigits = digits(random) % 8;
        for (int i = 0; i < integerDigits; ++i)
            text += static_cast<char>('0' + digit(random));
        // With no integer digits, a point and 1..18 fraction digits always follow, so no text is
        // empty or only a sign. Up to 18 fraction digits go past what a double holds exactly,
        // which tests how both readers round.
        if (integerDigits == 0 || random() % 2) {
            text += '.';
            const int fractionDigits = digits(random);
            for (int i = 0; i < fractionDigits; ++i)
                text += static_cast<char>('0' + digit(random));
        }
        const double fast = readCsvValue(text);
        const double rule = leadingNumber(std::string_view(text));
        // Bytes are compared rather than values, so that a difference in the sign of a zero or in
        // the last bit counts as a mismatch.
        EXPECT_EQ(std::memcmp(&fast, &rule, sizeof fast), 0) << text;
    }
}

// The first point carries run marker 1 and the rest carry 0. The zero values in the data lines are
// kept as points, while the empty line and the line of commas give none, so three points remain. A
// file read this way is marked as coming from a file and as saved, and has no skipped lines.
TEST(CsvReader, PointsGetARunMarkerAndEmptyLinesCarryNone) {
    const CsvReadResult result =
        read({u"番号,日時,温度[℃],湿度[%RH]"_s, u"1,2024/01/01,21.5,40"_s, u"2,2024/01/01 0:00:10,22,0"_s,
              u""_s, u",,,"_s, u"3,2024/01/01 0:00:20,0,41"_s});
    ASSERT_TRUE(result.data);
    const DataSet& data = *result.data;
    ASSERT_EQ(data.size(), 3); // the empty lines carry no point
    EXPECT_EQ(values(data.runMarkers), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(values(data.channel(1)), (std::vector<double>{21.5, 22, 0}));
    EXPECT_EQ(values(data.channel(2)), (std::vector<double>{40, 0, 41}));
    EXPECT_EQ(data.origin(), DataSet::kFile);
    EXPECT_TRUE(data.saved);
    EXPECT_TRUE(result.skipped.empty());
}

// A damaged data line is never turned into a point: a value that is not wholly a
// number, a line without the field of a value, and a last line without its end
// (the file cut inside it, in a character or not) are left out and named, the
// first few of them, with how many there were. A bad time is still refused.
TEST(CsvReader, DamagedDataLinesAreLeftOutAndNamed) {
    const std::string heading = cp932Lines({u"番号,日時,電圧[V],備考"_s, u"1,2024/01/01 0:00:00,12.5,"_s});
    const std::string good = "9,2024/01/01 0:09:00,12.5,\r\n";
    std::string remark; // "点検" cut after its first byte
    appendCp932(remark, u"点検"_s);
    using F = CsvLineFault;
    const struct {
        const char* name;
        std::string lines; // after line 2
        int points;
        std::vector<std::pair<int, CsvLineFault>> named;
        int count;
        CsvReadError error = CsvReadError::None;
    } cases[] = {
        {"letters in a value", "3,2024/01/01 0:01:00,1x2.4,\r\n" + good, 2, {{3, F::ValueNotANumber}}, 1},
        {"a value of letters", "3,2024/01/01 0:01:00,abc,\r\n" + good, 2, {{3, F::ValueNotANumber}}, 1},
        {"an empty value", "3,2024/01/01 0:01:00,,\r\n" + good, 2, {{3, F::ValueNotANumber}}, 1},
        {"a value with a unit", "3,2024/01/01 0:01:00,12.5V\r\n" + good, 2, {{3, F::ValueNotANumber}}, 1},
        {"the value field missing", "3,2024/01/01 0:01:00\r\n" + good, 2, {{3, F::FieldsMissing}}, 1},
        {"cut in the value", good + "4,2024/01/01 0:10:00,12.", 2, {{4, F::LineCut}}, 1},
        {"cut in the time", good + "4,2024/01/01 0:1", 2, {{4, F::LineCut}}, 1},
        {"cut in a character",
         good + "4,2024/01/01 0:10:00,12.5," + remark.substr(0, 1),
         2,
         {{4, F::LineCut}},
         1},
        {"a whole last line without its end", good + "4,2024/01/01 0:10:00,12.5,", 2, {{4, F::LineCut}}, 1},
        {"only commas after the last line end", good + ",,,", 2, {}, 0},
        {"numbers by the leading-number rule",
         "3,2024/01/01 0:01:00, 1 2 ,\r\n4,2024/01/01 0:02:00,+1e1\r\n",
         3,
         {},
         0},
        {"seven damaged lines",
         "a,2024/01/01 0:01:00,x\r\n" + good + "b,2024/01/01 0:01:00,-\r\n" + good +
             "c,2024/01/01 0:01:00,.\r\n" + "d,2024/01/01 0:01:00\r\n" + "e,2024/01/01 0:01:00,&H\r\n" +
             "f,2024/01/01 0:01:00,1e\r\n" + "g,2024/01/01 0:01",
         3,
         {{3, F::ValueNotANumber},
          {5, F::ValueNotANumber},
          {7, F::ValueNotANumber},
          {8, F::FieldsMissing},
          {9, F::ValueNotANumber}},
         7},
        {"a bad time is refused", "3,2024/13/01 0:01:00,1x2.4\r\n" + good, 0, {}, 0, CsvReadError::BadTime},
    };
    for (const auto& c : cases) {
        // Each case reads the bytes from memory in one call with the default partition.
        const CsvReadResult result = readCsvBytes(heading + c.lines, u"x.csv"_s);
        EXPECT_EQ(result.error, c.error) << c.name;
        // A refused file gives no points or skipped lines to check, so only its error is compared.
        if (c.error != CsvReadError::None) continue;
        ASSERT_TRUE(result.data) << c.name;
        EXPECT_EQ(result.data->size(), c.points) << c.name;
        std::vector<std::pair<int, CsvLineFault>> named;
        for (const CsvSkippedLine& line : result.skipped.named())
            named.emplace_back(line.line, line.fault);
        EXPECT_EQ(named, c.named) << c.name;
        EXPECT_EQ(result.skipped.count(), c.count) << c.name;
        // Every point that is left is one of a sound line.
        for (int i = 1; i <= result.data->size(); ++i)
            EXPECT_GT(result.data->channel(1).value(i), 1.0) << c.name << ", point " << i;
    }
}

// std::erase drops every LF, leaving lone CR line ends, and each CR still ends a line; the
// bad-input cases show that LF alone fails the open instead.
TEST(CsvReader, LoneCrLineEndsReadLikeCrLf) {
    std::string bytes = cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,21.5"_s, u"2,2024/01/02,22.5"_s});
    std::erase(bytes, '\n');
    const CsvReadResult result = readCsvBytes(bytes, u"a.csv"_s);
    ASSERT_TRUE(result.data);
    EXPECT_EQ(values(result.data->channel(1)), (std::vector<double>{21.5, 22.5}));
}

// A blank line and a line of commas between the information lines and the heading do not stop the
// heading from being found. 10秒 becomes 10 with the unit Seconds, and v1.02 becomes the version
// number 1.02.
TEST(CsvReader, TheStatusRecordComesFromTheInformationLines) {
    QStringList lines = kInformation;
    lines << u""_s << u",,"_s << u"番号,日時,温度[℃]"_s;
    const CsvReadResult result = read(lines);
    ASSERT_TRUE(result.data);
    const LoggerStatus& status = *result.data->status();
    EXPECT_EQ(status.recognitionName, u"A1"_s);
    EXPECT_EQ(status.recordInterval, 10.0);
    EXPECT_EQ(status.recordIntervalUnit, IntervalUnit::Seconds);
    EXPECT_EQ(status.model.modelName(), u"MT820-TH"_s);
    EXPECT_EQ(status.model.model, 3);
    EXPECT_EQ(status.versionNumber, 1.02);
    EXPECT_EQ(status.others, u"test.csv"_s);
    EXPECT_FALSE(status.memoryPointer.has_value()); // the point count is not read
    EXPECT_FALSE(result.opeTimeFields.has_value());
}

// Only the leading number of the text is taken as the interval: 5分30秒 gives 5 in seconds, while 1分
// gives 1 in minutes. Text without a number, or the label without a field, gives 0 seconds rather
// than a failed open. A heading of only number and time opens, so every case has data.
TEST(CsvReader, IntervalLinesGiveUnitAndValue) {
    const struct {
        const char16_t* line;
        double value;
        IntervalUnit unit;
    } cases[] = {
        {u"記録間隔,10秒", 10, IntervalUnit::Seconds},   {u"記録間隔,1分", 1, IntervalUnit::Minutes},
        {u"記録間隔,5分30秒", 5, IntervalUnit::Seconds}, {u"記録間隔,abc", 0, IntervalUnit::Seconds},
        {u"記録間隔", 0, IntervalUnit::Seconds},
    };
    for (const auto& c : cases) {
        const CsvReadResult result = read({QString::fromUtf16(c.line), u"番号,日時"_s});
        ASSERT_TRUE(result.data);
        EXPECT_EQ(result.data->status()->recordInterval, c.value);
        EXPECT_EQ(result.data->status()->recordIntervalUnit, c.unit);
    }
}

// Inside quotes a comma stays in the field and a doubled quote stands for one, so the model text
// reads MT710-V-ZR, "x" and lands in otherModelName. The quoted time and value of the data line
// read like plain ones.
TEST(CsvReader, QuotedFieldsKeepTheirCommas) {
    const CsvReadResult result = read({u"認識名称,\"A,1\""_s, u"機種名,\"MT710-V-ZR, \"\"x\"\"\""_s,
                                       u"番号,日時,温度[℃]"_s, u"1,\"2024/01/01 1:00:00\",\"21.5\""_s});
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->status()->recognitionName, u"A,1"_s);
    EXPECT_EQ(result.data->status()->model.otherModelName, u"MT710-V-ZR, \"x\""_s);
    EXPECT_EQ(values(result.data->channel(1)), std::vector<double>{21.5});
}

// The operating-time line holds 番号 and 日時 in a remark and the label 認識名称 among its fields. It must
// neither be taken as the heading nor change the recognition name from A1. Counting 稼働表 as field
// 0, value(9) is the tenth field.
TEST(CsvReader, RemarksOnTheOperatingTimeLineCannotTakeOverOtherLines) {
    // Typed remarks that hold the heading words or an information label.
    QStringList lines = kInformation;
    lines << u"稼働表,機種,EX,型式,T,備考,認識名称,閾値,13,番号と日時を確認,"_s << u",,"_s
          << u"番号,日時,電圧[V]"_s << u"1,2024/01/01 10:00:00,14"_s;
    const CsvReadResult result = read(lines);
    // On failure the message shows the error as its integer and the line it was reported at.
    ASSERT_TRUE(result.data) << static_cast<int>(result.error) << " line " << result.line;
    EXPECT_EQ(result.data->size(), 1);
    EXPECT_EQ(result.data->status()->recognitionName, u"A1"_s);
    ASSERT_TRUE(result.opeTimeFields.has_value());
    EXPECT_EQ(result.opeTimeFields->value(9), u"番号と日時を確認"_s);
}

TEST(CsvReader, ALooseHeadingIsFoundWhenThereIsNoExactOne) {
    const CsvReadResult result = read({u"x"_s, u"No.番号,記録日時,日時,温度[℃]"_s, u"1,0,2024/01/01,5"_s});
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->channelCount(), 3); // "No.番号" and "記録日時" are kind 100 columns
    EXPECT_EQ(result.data->times.value(1), makeDayNumber(2024, 1, 1));
}

// line is the 1-based line of the fault, or 0 for reasons that belong to the whole file, such as
// no heading, LF line ends or too many values.
struct BadInput {
    const char* name;
    std::string bytes;
    CsvReadError error;
    int line;
};

std::string withData(const std::string& dataLines) {
    return cp932Lines({u"認識名称,A1"_s, u"番号,日時,温度[℃]"_s}) + dataLines;
}

std::string manyLines(int dataLines) {
    std::string bytes = cp932Lines({u"番号,日時,温度[℃]"_s});
    for (int i = 0; i < dataLines; ++i)
        bytes += "1,2024/01/01,1\r\n";
    return bytes;
}

TEST(CsvReader, BadInputFailsTheOpenWithItsReason) {
    const std::string heading257 = cp932Lines({u"番号,日時"_s + u",x"_s.repeated(kCsvMaxColumns - 1)});
    const BadInput cases[] = {
        {"empty file", "", CsvReadError::NoHeading, 0},
        {"no heading line", "a,b\r\nc\r\n", CsvReadError::NoHeading, 0},
        {"NUL byte", withData(std::string("1,2024/01/01,2\0", 15) + "\r\n"), CsvReadError::NulByte, 3},
        {"invalid bytes before the heading", std::string("\x81\r\n").append(withData("")),
         CsvReadError::InvalidEncoding, 1},
        {"invalid bytes in the heading", std::string("\xA0").append(cp932Lines({u"番号,日時"_s})),
         CsvReadError::InvalidEncoding, 1},
        {"invalid bytes in a data line", withData("1,2024/01/01,2\r\n2,2024/01/01,\x85\x40\r\n"),
         CsvReadError::InvalidEncoding, 4},
        {"more fields than the heading", withData("1,2024/01/01,2\r\n2,2024/01/01,2,3\r\n"),
         CsvReadError::TooManyFields, 4},
        {"time text not a date", withData("1,yesterday,2\r\n"), CsvReadError::BadTime, 3},
        {"time without a date", withData("1,12:00:00,2\r\n"), CsvReadError::BadTime, 3},
        {"month 13", withData("1,2009/13/01,2\r\n"), CsvReadError::BadTime, 3},
        {"29 February of a common year", withData("1,2009/02/29,2\r\n"), CsvReadError::BadTime, 3},
        {"time in full-width digits", withData(cp932Lines({u"1,２００９/05/12,2"_s})), CsvReadError::BadTime,
         3},
        {"value out of range", withData("1,2024/01/01,1e999\r\n"), CsvReadError::BadValue, 3},
        {"heading without a time column", cp932Lines({u"番号,日時[s],温度[℃]"_s}), CsvReadError::NoTimeColumn,
         1},
        {"too many columns", heading257, CsvReadError::TooManyColumns, 1},
        {"a line of 100 MB", withData(std::string(100 << 20, '1')), CsvReadError::LineTooLong, 3},
        {"more than 1000001 lines", manyLines(1000001), CsvReadError::TooManyLines, 1000002},
        {"lines ended by LF only", "\x94\xD4\x8D\x86,\x93\xFA\x8E\x9E,x\n1,2024/01/01,1\n2,2024/01/01,2\n",
         CsvReadError::LfLineEnds, 0},
        {"LF only, larger than a line may be", std::string("a,b\n").append(kCsvMaxLineBytes, '1') + "\n",
         CsvReadError::LfLineEnds, 0},
    };
    for (const BadInput& c : cases) {
        const CsvReadResult result = readCsvBytes(c.bytes, u"bad.csv"_s);
        EXPECT_FALSE(result.data) << c.name;
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
    }
}

// The file is read in one pass, yet the reason given is the one of the whole
// file's checks first: a fault further down the file can outrank an earlier one.
TEST(CsvReader, TheReasonOfAFaultDoesNotDependOnWhereItIs) {
    // The heading has kCsvMaxColumns - 1 columns: 番号 and 日時, plus kCsvMaxColumns - 3 columns
    // titled x.
    std::string tooManyValues = cp932Lines({u"番号,日時"_s + u",x"_s.repeated(kCsvMaxColumns - 3)});
    const int linesOverTheLimit = static_cast<int>(kCsvMaxStoredValues / (kCsvMaxColumns - 1)) + 1;
    std::string badHeading = cp932Lines({u"番号,日時,"_s});
    badHeading.resize(badHeading.size() - 2);
    badHeading += "\x81\r\n";
    tooManyValues += "1,yesterday\r\n";
    for (int i = 1; i < linesOverTheLimit; ++i)
        tooManyValues += "1,2024/01/01\r\n";
    const BadInput cases[] = {
        {"a NUL byte after a bad time",
         withData(std::string("1,yesterday,2\r\n").append("1,2024/01/01,\0", 14).append("\r\n")),
         CsvReadError::NulByte, 4},
        {"a line too long after too many fields",
         withData("1,2024/01/01,2,3\r\n").append(kCsvMaxLineBytes + 1, '1').append("\r\n"),
         CsvReadError::LineTooLong, 4},
        {"a NUL byte after a heading in bad bytes",
         std::string(badHeading).append("1,2024/01/01,\0", 14).append("\r\n"), CsvReadError::NulByte, 2},
        {"a heading in bad bytes before a bad time", badHeading + "1,yesterday,\r\n",
         CsvReadError::InvalidEncoding, 1},
        {"too many values after a bad time", tooManyValues, CsvReadError::TooManyValues, 0},
        {"a loose heading, then an exact one that is bad",
         cp932Lines({u"No.番号,記録日時"_s, u"番号,日時,温度[℃]"_s, u"1,yesterday,2"_s}),
         CsvReadError::BadTime, 3},
    };
    for (const BadInput& c : cases) {
        const CsvReadResult result = readCsvBytes(c.bytes, u"bad.csv"_s);
        EXPECT_FALSE(result.data) << c.name;
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.line, c.line) << c.name;
    }
}

// Times of one day share the day's calendar arithmetic; each must still be its own.
TEST(CsvReader, TimesAcrossDaysMonthsAndYearsReadAsTheirDate) {
    const CsvReadResult result =
        read({u"番号,日時,温度[℃]"_s, u"1,2023/12/31 23:59:59,1"_s, u"2,2024/01/01,1"_s,
              u"3,2024/01/01 0:00:01,1"_s, u"4,2024/02/29 12:00:00,1"_s, u"5,2024-02-29T12:00:01,1"_s,
              u"6,2024/3/1 1:02,1"_s, u"7,2023/12/31 23:59:58,1"_s});
    ASSERT_TRUE(result.data);
    const double expected[] = {makeDayNumber(2023, 12, 31, 23, 59, 59), makeDayNumber(2024, 1, 1),
                               makeDayNumber(2024, 1, 1, 0, 0, 1),      makeDayNumber(2024, 2, 29, 12),
                               makeDayNumber(2024, 2, 29, 12, 0, 1),    makeDayNumber(2024, 3, 1, 1, 2),
                               makeDayNumber(2023, 12, 31, 23, 59, 58)};
    ASSERT_EQ(result.data->size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(result.data->times.value(i + 1), expected[i]) << i;
}

// The heading plus kCsvMaxLines - 1 data lines makes a file of exactly kCsvMaxLines lines, and
// every data line becomes a point.
TEST(CsvReader, AFileOfExactlyTheLineLimitOpens) {
    const CsvReadResult result = readCsvBytes(manyLines(kCsvMaxLines - 1), u"big.csv"_s);
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->size(), kCsvMaxLines - 1);
}

// Each test gets its own temporary directory, which QTemporaryDir removes with the fixture.
class CsvReaderFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // An empty name gives the directory itself, which the folder case uses.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// upper.CSV opens, so the csv check ignores case, and plain.txt is refused as NotCsvPath. A
// missing file, a directory and a FIFO all fail as CannotRead, even though each is named .csv. A
// FIFO with no writer would block a plain open for reading, so the case checks that the read
// returns.
TEST_F(CsvReaderFiles, OnlyRegularFilesWithCsvInAnyCaseInThePathAreRead) {
    const std::string bytes = cp932Lines({u"番号,日時,温度[℃]"_s, u"1,2024/01/01,21.5"_s});
    ASSERT_TRUE(test::writeBytes(path(u"upper.CSV"_s), bytes));
    ASSERT_TRUE(test::writeBytes(path(u"plain.txt"_s), bytes));
    ASSERT_TRUE(test::writeBytes(path(u"good.csv"_s), bytes));
    ASSERT_TRUE(QDir(path({})).mkdir(u"folder.csv"_s));
    // mkfifo returns 0 on success, and 0600 lets only the owner read and write.
    ASSERT_EQ(mkfifo(path(u"pipe.csv"_s).toLocal8Bit().constData(), 0600), 0);
    const struct {
        const char16_t* name;
        CsvReadError error;
    } cases[] = {
        {u"good.csv", CsvReadError::None},         {u"upper.CSV", CsvReadError::None},
        {u"plain.txt", CsvReadError::NotCsvPath},  {u"missing.csv", CsvReadError::CannotRead},
        {u"folder.csv", CsvReadError::CannotRead}, {u"pipe.csv", CsvReadError::CannotRead}, // no hang
    };
    for (const auto& c : cases) {
        const CsvReadResult result = readCsvFile(path(QString::fromUtf16(c.name)));
        EXPECT_EQ(result.error, c.error) << QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(result.data != nullptr, c.error == CsvReadError::None);
    }
    // others takes only the file name, without the directory part of the path.
    EXPECT_EQ(readCsvFile(path(u"good.csv"_s)).data->status()->others, u"good.csv"_s);
}

} // namespace
} // namespace talix
