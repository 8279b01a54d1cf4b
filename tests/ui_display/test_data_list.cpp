// The list tab: rows read from the data set, the order reversed by the number
// heading, rows following new samples, the fill ratio for the progress display.
#include "ui_display_test_support.h"

#include "core/day_time.h"
#include "core/lang_japanese.h"
#include "ui/display/data_list.h"
#include "ui/display/data_list_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

// Start time of every data set in this file. Times are day numbers, so the first row's date cell
// reads 2009/05/12 09:05:03.
const double kStart = MakeDayNumber(2009, 5, 12, 9, 5, 3);
// One second as a fraction of a day (1/86400), so kStart + 60 * kSecond is one minute later and
// shows as 09:06:03.
const double kSecond = 1.0 / 86400;

// Reads a cell through the model's default role as text. A value that is not valid gives an empty
// string, which is what the remark check on an alarm-free row relies on.
QString Cell(const DataListModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

// Point number of each row, read from column 0 in row order, so the sorting tests can compare the
// whole order at once.
std::vector<int> PointsInRows(const DataListModel& model) {
    std::vector<int> points;
    for (int row = 0; row < model.rowCount(); ++row)
        points.push_back(Cell(model, row, 0).toInt());
    return points;
}

class DataListTest : public ::testing::Test {
protected:
    // The data is set before showing, and the wait for exposure ensures header geometry and column
    // widths exist before a test clicks headings or measures columns.
    void Show(const Class_AllData& data) {
        list_.resize(800, 400);
        list_.SetData(&data);
        list_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
    }
    // Aims at the middle of a section: its viewport position plus half its width, at half the
    // header's height. The click then lands on that section whatever the column widths are.
    void ClickHeading(int section) {
        QHeaderView* header = list_.DataListView()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // The model is reached through the widget, so the tests read the same rows the view shows.
    const DataListModel& Model() const { return *list_.Model(); }

    Control_DataList list_;
};

// Two points a minute apart with a temperature channel and a humidity channel.
TEST_F(DataListTest, RowsShowNumberTimeValuesAndRemarks) {
    auto data =
        test::MakeDataSet({kStart, kStart + 60 * kSecond}, {{Class_DataKind::kTemperatureC, {23.4, 31.0}},
                                                            {Class_DataKind::kHumidity, {55, 60.125}}});
    // An upper alarm limit of 30 on channel 1 flags the second point's 31.0, while the first
    // point's 23.4 leaves its remark empty.
    data->DataValue(1).BaseValueAlarmUpperCheck(30);
    Show(*data);
    const DataListModel& model = Model();
    // Number, date-time, one column for each of the two channels, and remarks: 2 + 2 + 1 = 5
    // columns.
    ASSERT_EQ(model.columnCount(), 5);
    const QStringList headings{u"番号"_s, u"日時"_s, u"温度[℃]"_s, u"湿度[%RH]"_s, u"備考"_s};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), headings[c]);
    EXPECT_EQ(Cell(model, 0, 0), u"1"_s);
    EXPECT_EQ(Cell(model, 0, 1), u"2009/05/12 09:05:03"_s);
    // Values are shown with two decimals, so 23.4 reads 23.40, and 60.125 on the second row reads
    // 60.13.
    EXPECT_EQ(Cell(model, 0, 2), u"23.40"_s);
    EXPECT_EQ(Cell(model, 0, 4), QString());
    EXPECT_EQ(Cell(model, 1, 1), u"2009/05/12 09:06:03"_s);
    EXPECT_EQ(Cell(model, 1, 3), u"60.13"_s);
    // The remark is compared as a whole string, so its half-width katakana and the exact spacing
    // around the channel heading are part of the expected format.
    EXPECT_EQ(Cell(model, 1, 4), u"ｱﾗｰﾑ  温度[℃] "_s);
    // Column widths of the design: 1000, 2000, 1000 per channel, 2000 twips.
    EXPECT_EQ(list_.DataListView()->columnWidth(0), test::Px(1000));
    // The date-time column may be wider than its 2000-twip design width, but it must be wide
    // enough for the formatted date of the first row.
    EXPECT_GE(list_.DataListView()->columnWidth(1), test::Px(2000));
    const QFontMetrics metrics = list_.DataListView()->fontMetrics();
    EXPECT_GT(list_.DataListView()->columnWidth(1), metrics.horizontalAdvance(Cell(model, 0, 1)));
    EXPECT_EQ(list_.DataListView()->columnWidth(2), test::Px(1000));
    EXPECT_EQ(list_.DataListView()->columnWidth(4), test::Px(2000));
}

TEST_F(DataListTest, HeadingOfAChannelWithoutUnitIsItsName) {
    auto data = test::MakeDataSet({kStart}, {{Class_DataKind::kUserDefined, {1.0}}});
    data->DataValue(1).SUB_DATA_KIND.setTitle_(u"回転数"_s);
    Show(*data);
    EXPECT_EQ(Model().headerData(2, Qt::Horizontal).toString(), u"回転数"_s);
}

// The number heading toggles between ascending and descending order. Clicks on any other heading
// leave both the order and the sort mark alone.
TEST_F(DataListTest, NumberHeadingReversesTheOrderAndOtherHeadingsDoNothing) {
    auto data = test::MakeSeries(4, kStart, Class_DataKind::kTemperatureC);
    Show(*data);
    // An icon's cache key identifies it, so equal keys mean the same ascending mark is shown again
    // after the second click.
    const qint64 ascendingMark =
        Model().headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey();
    EXPECT_EQ(PointsInRows(Model()), (std::vector<int>{1, 2, 3, 4}));

    ClickHeading(0);
    EXPECT_EQ(Model().Order(), Qt::DescendingOrder);
    EXPECT_EQ(PointsInRows(Model()), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_NE(Model().headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey(),
              ascendingMark);

    // Clicks every heading except the number; the rows must stay descending.
    for (int section = 1; section < Model().columnCount(); ++section)
        ClickHeading(section);
    EXPECT_EQ(PointsInRows(Model()), (std::vector<int>{4, 3, 2, 1}));

    ClickHeading(0);
    EXPECT_EQ(PointsInRows(Model()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Model().headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey(),
              ascendingMark);
    // Only the number heading carries a decoration; the date heading's decoration is not valid at
    // all.
    EXPECT_FALSE(Model().headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
}

// In ascending order row 2 holds point 3. After reversing, the selection must follow point 3 to
// its new row instead of staying on row 2.
TEST_F(DataListTest, SelectionStaysOnItsPointWhenReversed) {
    auto data = test::MakeSeries(10, kStart, Class_DataKind::kTemperatureC);
    Show(*data);
    QTableView* view = list_.DataListView();
    view->selectRow(2);
    ClickHeading(0);
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(Model().PointOfRow(selected[0].row()), 3);
}

struct AddCase {
    const char* name;
    bool descending;
    std::vector<double> addedSeconds; // times of the added points, seconds after the start
    std::vector<int> expected;        // points in row order afterwards
};

class DataListAdding : public DataListTest, public ::testing::WithParamInterface<AddCase> {};

// Three points at 0, 10 and 20 seconds in a real-time data set. Each case adds one-point data sets
// with value 9 at its times, optionally after switching to descending order. The fill ratio must
// still be 100 afterwards.
TEST_P(DataListAdding, NewSamplesTakeTheirPlaceInTheOrder) {
    const AddCase& c = GetParam();
    auto data = test::MakeDataSet({kStart, kStart + 10 * kSecond, kStart + 20 * kSecond},
                                  {{Class_DataKind::kTemperatureC, {1, 2, 3}}}, Class_AllData::kRealTime);
    Show(*data);
    if (c.descending) ClickHeading(0);
    for (const double seconds : c.addedSeconds) {
        auto sample = test::MakeDataSet({kStart + seconds * kSecond}, {{Class_DataKind::kTemperatureC, {9}}});
        data->DataAdd(*sample);
    }
    EXPECT_EQ(PointsInRows(Model()), c.expected);
    EXPECT_EQ(list_.DataSettingProgressRatio(), 100);
}

// Trace of the last case: points 4, 5 and 6 arrive at 15, 30 and 5 seconds. Sorted by time the
// points run 1, 6, 2, 4, 3, 5, which is listed descending as 5, 3, 4, 2, 6, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataListAdding,
    ::testing::Values(AddCase{"AscendingAppendsAtTheEnd", false, {30, 40}, {1, 2, 3, 4, 5}},
                      AddCase{"DescendingAddsAtTheTop", true, {30, 40}, {5, 4, 3, 2, 1}},
                      AddCase{"SameSecondFollowsTheEarlierPoint", false, {20.2}, {1, 2, 3, 4}},
                      // A clock set back: the sample is placed by its time.
                      AddCase{"EarlierTimeAscending", false, {15, 30}, {1, 2, 4, 3, 5}},
                      AddCase{"EarlierTimeDescending", true, {15, 30, 5}, {5, 3, 4, 2, 6, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Points 1 to 4 at 2, 0, 1 and 0 seconds, from a file. By time the rows are 2, 4, 3, 1, with the
// two points at 0 s kept in point order. The first row therefore shows point 2's value, 2.00, and
// reversing gives exactly the opposite sequence.
TEST_F(DataListTest, PointsOutOfTimeOrderAreListedByTime) {
    auto data = test::MakeDataSet({kStart + 2 * kSecond, kStart, kStart + kSecond, kStart},
                                  {{Class_DataKind::kTemperatureC, {1, 2, 3, 4}}}, Class_AllData::kFile);
    Show(*data);
    EXPECT_EQ(PointsInRows(Model()), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(Cell(Model(), 0, 2), u"2.00"_s);
    ClickHeading(0);
    EXPECT_EQ(PointsInRows(Model()), (std::vector<int>{1, 3, 4, 2}));
}

// With no data set the ratio is 0, and an empty set counts as fully filled. A 2500-point series
// already in time order has every row at once with a ratio of 100, and the model keeps no per-row
// memory.
TEST_F(DataListTest, ProgressRatio) {
    EXPECT_EQ(list_.DataSettingProgressRatio(), 0); // no data set
    auto empty = test::MakeSeries(0, kStart, Class_DataKind::kTemperatureC);
    list_.SetData(empty.get());
    EXPECT_EQ(list_.DataSettingProgressRatio(), 100); // nothing left to fill
    auto large = test::MakeSeries(2500, kStart, Class_DataKind::kTemperatureC);
    list_.SetData(large.get());
    EXPECT_EQ(Model().rowCount(), 2500);
    EXPECT_EQ(list_.DataSettingProgressRatio(), 100);
    EXPECT_EQ(Model().MemoryBytes(), 0u); // in time order: nothing kept per row
}

// Destroying the data set while it is shown leaves the model returning invalid data for former
// rows, and the ratio drops back to 0 as with no data.
TEST_F(DataListTest, ListForgetsADataSetThatGoes) {
    auto data = test::MakeSeries(3, kStart, Class_DataKind::kTemperatureC);
    Show(*data);
    data.reset();
    EXPECT_FALSE(Model().data(Model().index(0, 0)).isValid());
    EXPECT_EQ(list_.DataSettingProgressRatio(), 0);
}

} // namespace
} // namespace talix
