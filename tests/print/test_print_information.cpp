// The information texts above the printouts and the statistics of the list's range.
#include "support/small_data_sets.h"

#include "core/day_time.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"
#include "print/print_information.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

using test::makeDataSet;

// A day number counts days, so one minute is 1/1440 of one, added to a fixed start time.
double minute(int m) {
    return makeDayNumber(2024, 6, 1, 8, 0, 0) + m / 1440.0;
}

// Worked sums: all eight values add to 25, points 3 to 8 to 12, points 4 to 8 to 13; the single
// point 6 holds 0 and an empty range has no points, so both expect zero everywhere.
TEST(ChannelStatistics, HighestLowestAndAverageOfTheRange) {
    // Points 1..8 (1-based): ties at 2 and 5 (highest 9), at 3 and 7 (lowest -1).
    const auto data =
        makeDataSet({minute(0), minute(1), minute(2), minute(3), minute(4), minute(5), minute(6), minute(7)},
                    {{ChannelKind::kTemperatureC, {4, 9, -1, 2, 9, 0, -1, 3}}});
    // Channels are numbered from 1, as the two-channel test below also reads them.
    const Channel& values = data->channel(1);
    const struct {
        const char* name;
        int first;
        int last;
        ChannelStatistics expected;
    } cases[] = {
        {"all points: the earliest of equal extremes", 1, 8, {2, 3, 9.0, -1.0, 25.0 / 8}},
        {"from after the first tie", 3, 8, {5, 3, 9.0, -1.0, 12.0 / 6}},
        {"from after both first ties", 4, 8, {5, 7, 9.0, -1.0, 13.0 / 5}},
        {"one point", 6, 6, {6, 6, 0.0, 0.0, 0.0}},
        {"empty range", 5, 4, {0, 0, 0.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChannelStatistics s = ChannelStatistics::of(values, c.first, c.last);
        EXPECT_EQ(s.highestPoint, c.expected.highestPoint);
        EXPECT_EQ(s.lowestPoint, c.expected.lowestPoint);
        EXPECT_DOUBLE_EQ(s.highest, c.expected.highest);
        EXPECT_DOUBLE_EQ(s.lowest, c.expected.lowest);
        EXPECT_DOUBLE_EQ(s.average, c.expected.average);
    }
}

TEST(PrintInformation, ListTextHasTheHeadAndEachChannelsStatistics) {
    auto data =
        makeDataSet({minute(0), minute(1), minute(2)}, {{ChannelKind::kTemperatureC, {21.004, 25.5, 25.5}},
                                                        {ChannelKind::kHumidity, {40, 38.125, 55}}});
    data->status()->recognitionName = QStringLiteral("ENG1");
    data->status()->setVersionText(QStringLiteral("v1.02"));
    // The head is built from the same accessors the code under test reads, so the check covers
    // only the labels, their order and the line breaks.
    const QString head = dataFormCaption(*data) + QStringLiteral("\r\n\r\n認識名称 ") +
                         data->status()->recognitionNameText() + QStringLiteral("\r\n\r\n機種名 ") +
                         data->status()->model.modelName() + QStringLiteral("\r\nﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ ") +
                         data->status()->firmwareVersionText();
    // The graph text is the head alone, without any statistics.
    EXPECT_EQ(graphInformation(*data), head);
    const QString t1 = data->channel(1).kind.title();
    const QString t2 = data->channel(2).kind.title();
    EXPECT_EQ(listInformation(*data, 1, 3), head + QStringLiteral("\r\n\r\n") + t1 +
                                                QStringLiteral("\r\n   最高 25.50 - 2024/06/01 08:01:00 \r\n"
                                                               "   最低 21.00 - 2024/06/01 08:00:00 \r\n"
                                                               "   平均 24.00\r\n\r\n") +
                                                t2 +
                                                QStringLiteral("\r\n   最高 55.00 - 2024/06/01 08:02:00 \r\n"
                                                               "   最低 38.13 - 2024/06/01 08:01:00 \r\n"
                                                               "   平均 44.38"));
    // Only the chosen points count.
    EXPECT_TRUE(
        listInformation(*data, 2, 2).contains(QStringLiteral("   最低 25.50 - 2024/06/01 08:01:00 \r\n")));
}

// A data set without a status record still gets every label, each followed by an empty value.
TEST(PrintInformation, WithoutAStatusRecordTheValuesAreEmpty) {
    DataSet data;
    data.times.append(minute(0));
    EXPECT_TRUE(graphInformation(data).endsWith(
        QStringLiteral("\r\n\r\n認識名称 \r\n\r\n機種名 \r\nﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ ")));
}

// The second point lies 600 minutes after the first, so the last recorded time reads 18:00:00.
TEST(PrintInformation, OperatingTimeTextEndsWithAnEmptyLine) {
    const auto data = makeDataSet({minute(0), minute(600)}, {{ChannelKind::kVoltage30, {12, 14}}},
                                  DataSet::kDownload, test::kOperatingTimeModel);
    OperatingTime model;
    model.setModelName(QStringLiteral("EX200"));
    model.setTypeName(QStringLiteral("5B"));
    model.setChannelNumber(QStringLiteral("北工区"));
    const QString text = operatingTimeInformation(*data, model);
    EXPECT_EQ(text, dataFormCaption(*data) +
                        QStringLiteral("\r\n\r\n機種 EX200\r\n\r\n型式 5B\r\n\r\n備考 北工区\r\n"
                                       "\r\n先頭記録日時 2024/06/01 08:00:00\r\n"
                                       "\r\n最終記録日時 2024/06/01 18:00:00\r\n\r\n"));
    // The text ends in two breaks, and the line split turns that into one final empty line.
    const QStringList lines = informationLines(text);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.at(2), QStringLiteral("機種 EX200"));
    EXPECT_EQ(lines.constLast(), QString());
}

// Any of the three break forms splits; a single break at the very end adds no line, a double one
// adds one empty line, and empty text gives none.
TEST(PrintInformation, LinesSplitAtEveryKindOfBreak) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {"a"}},
        {QStringLiteral("a\r\nb\nc\rd"), {"a", "b", "c", "d"}},
        {QStringLiteral("a\r\n"), {"a"}},
        {QStringLiteral("a\r\n\r\n"), {"a", ""}},
        {QStringLiteral("\r\n"), {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(informationLines(c.text), c.lines);
    }
}

} // namespace
} // namespace talix
