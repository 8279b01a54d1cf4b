// The list tab: rows read from the data set, the order reversed by the number
// heading, rows following new samples, the fill ratio for the progress display.
#include "support/ui_display_test_support.h"

#include "core/day_time.h"
#include "core/texts.h"
#include "ui/list/data_list_model.h"
#include "ui/list/data_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

// Day numbers count days, so one second is 1/86400 of a day.
const double kStart = makeDayNumber(2009, 5, 12, 9, 5, 3);
const double kSecond = 1.0 / 86400;

QString cell(const DataListModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

// Column 0 holds the 1-based point number, so this gives the point shown in each row, top first.
std::vector<int> pointsInRows(const DataListModel& model) {
    std::vector<int> points;
    for (int row = 0; row < model.rowCount(); ++row)
        points.push_back(cell(model, row, 0).toInt());
    return points;
}

class DataListTest : public ::testing::Test {
protected:
    // Rows are made only when the list is shown, so the tests wait until the window is exposed.
    void show(const DataSet& data) {
        m_list.resize(800, 400);
        m_list.setDataSet(&data);
        m_list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
    }
    // Clicks the middle of the heading on the header's viewport, so sorting goes through the
    // header's own click handling.
    void clickHeading(int section) {
        QHeaderView* header = m_list.dataListView()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    const DataListModel& listModel() { return *m_list.model(); }

    DataListView m_list;
};

// The upper alarm at 30 marks only point 2 (31.0), whose remark names the channel; point 1's
// remark is empty. Values show two decimals, so 60.125 shows as 60.13.
TEST_F(DataListTest, RowsShowNumberTimeValuesAndRemarks) {
    auto data =
        test::makeDataSet({kStart, kStart + 60 * kSecond}, {{ChannelKind::kTemperatureC, {23.4, 31.0}},
                                                            {ChannelKind::kHumidity, {55, 60.125}}});
    data->channel(1).checkUpperAlarm(30);
    show(*data);
    const DataListModel& model = listModel();
    ASSERT_EQ(model.columnCount(), 5);
    const QStringList headings{u"番号"_s, u"日時"_s, u"温度[℃]"_s, u"湿度[%RH]"_s, u"備考"_s};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), headings[c]);
    EXPECT_EQ(cell(model, 0, 0), u"1"_s);
    EXPECT_EQ(cell(model, 0, 1), u"2009/05/12 09:05:03"_s);
    EXPECT_EQ(cell(model, 0, 2), u"23.40"_s);
    EXPECT_EQ(cell(model, 0, 4), QString());
    EXPECT_EQ(cell(model, 1, 1), u"2009/05/12 09:06:03"_s);
    EXPECT_EQ(cell(model, 1, 3), u"60.13"_s);
    EXPECT_EQ(cell(model, 1, 4), u"ｱﾗｰﾑ  温度[℃] "_s);
    // Column widths of the design: 1000, 2000, 1000 per channel, 2000 twips.
    EXPECT_EQ(m_list.dataListView()->columnWidth(0), test::px(1000));
    EXPECT_GE(m_list.dataListView()->columnWidth(1), test::px(2000));
    const QFontMetrics metrics = m_list.dataListView()->fontMetrics();
    EXPECT_GT(m_list.dataListView()->columnWidth(1), metrics.horizontalAdvance(cell(model, 0, 1)));
    EXPECT_EQ(m_list.dataListView()->columnWidth(2), test::px(1000));
    EXPECT_EQ(m_list.dataListView()->columnWidth(4), test::px(2000));
}

TEST_F(DataListTest, HeadingOfAChannelWithoutUnitIsItsName) {
    auto data = test::makeDataSet({kStart}, {{ChannelKind::kUserDefined, {1.0}}});
    data->channel(1).kind.setTitle(u"回転数"_s);
    show(*data);
    EXPECT_EQ(listModel().headerData(2, Qt::Horizontal).toString(), u"回転数"_s);
}

// The number heading's icon is identified by its cache key, so a changed key means the descending
// icon is shown. Clicks on any other heading must leave the order as it is.
TEST_F(DataListTest, NumberHeadingReversesTheOrderAndOtherHeadingsDoNothing) {
    auto data = test::makeSeries(4, kStart, ChannelKind::kTemperatureC);
    show(*data);
    const qint64 ascendingMark =
        listModel().headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey();
    EXPECT_EQ(pointsInRows(listModel()), (std::vector<int>{1, 2, 3, 4}));

    clickHeading(0);
    EXPECT_EQ(listModel().order(), Qt::DescendingOrder);
    EXPECT_EQ(pointsInRows(listModel()), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_NE(listModel().headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey(),
              ascendingMark);

    for (int section = 1; section < listModel().columnCount(); ++section)
        clickHeading(section);
    EXPECT_EQ(pointsInRows(listModel()), (std::vector<int>{4, 3, 2, 1}));

    clickHeading(0);
    EXPECT_EQ(pointsInRows(listModel()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(listModel().headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().cacheKey(),
              ascendingMark);
    EXPECT_FALSE(listModel().headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
}

TEST_F(DataListTest, SelectionStaysOnItsPointWhenReversed) {
    auto data = test::makeSeries(10, kStart, ChannelKind::kTemperatureC);
    show(*data);
    QTableView* view = m_list.dataListView();
    // Row 2 holds point 3 in ascending order; after the reversal the single selected row must
    // still be point 3's.
    view->selectRow(2);
    clickHeading(0);
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(listModel().pointOfRow(selected[0].row()), 3);
}

// A long list: the table holds only the page in sight, moved by the scroll bar,
// the wheel and the keys; the selection is a point's, wherever the page goes.
TEST_F(DataListTest, ALongListHoldsOnlyTheRowsInSight) {
    // The model holds only the rows in sight, so its row count is the page size. The scroll bar
    // stands for all points, with a maximum of kPoints - sight so the last page ends on the last
    // point.
    constexpr int kPoints = 100000;
    auto data = test::makeSeries(kPoints, kStart, ChannelKind::kTemperatureC);
    show(*data);
    QTableView* view = m_list.dataListView();
    QScrollBar* scroll = m_list.scrollBar();
    const int sight = view->model()->rowCount();
    ASSERT_GT(sight, 3);
    EXPECT_LT(sight, 100);
    EXPECT_EQ(view->verticalHeader()->count(), sight) << "no section kept for the rows out of sight";
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->maximum(), kPoints - sight);
    auto firstShown = [&] { return view->model()->index(0, 0).data().toInt(); };
    auto lastShown = [&] { return view->model()->index(sight - 1, 0).data().toInt(); };
    auto selectedShown = [&] {
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].data().toInt() : 0;
    };

    // The scroll value counts rows from 0, so a value of 500 puts point 501 at the top.
    scroll->setValue(500);
    EXPECT_EQ(firstShown(), 501);
    QWheelEvent down(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &down);
    EXPECT_GT(firstShown(), 501) << "the wheel moves the page down";

    const struct {
        Qt::Key key;
        int selected; // the point selected afterwards
    } keys[] = {{Qt::Key_End, kPoints}, {Qt::Key_Up, kPoints - 1}, {Qt::Key_PageUp, kPoints - 1 - sight},
                {Qt::Key_Home, 1},      {Qt::Key_Down, 2},         {Qt::Key_PageDown, 2 + sight}};
    for (const auto& k : keys) {
        QTest::keyClick(view, k.key);
        EXPECT_EQ(m_list.selectedPoint(), k.selected) << k.key;
        EXPECT_EQ(selectedShown(), k.selected) << "the selected point is in sight after " << k.key;
    }
    EXPECT_EQ(lastShown(), 2 + sight);

    // Scrolled away, the selection is kept; reversed, it stays on its point.
    scroll->setValue(kPoints / 2);
    EXPECT_EQ(selectedShown(), 0);
    EXPECT_EQ(m_list.selectedPoint(), 2 + sight);
    clickHeading(0);
    EXPECT_EQ(m_list.selectedPoint(), 2 + sight);
    QTest::keyClick(view, Qt::Key_Down);
    // In descending order the row below holds the next lower point, so Down from 2 + sight selects
    // 1 + sight.
    EXPECT_EQ(m_list.selectedPoint(), 1 + sight) << "down goes to earlier points in descending order";
    EXPECT_EQ(selectedShown(), 1 + sight);

    // A click selects the point of its row.
    scroll->setValue(0);
    // Still descending, row 0 holds point 100000, so the second row is point 99999.
    const QRect second = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(m_list.selectedPoint(), kPoints - 1);

    // Another data set starts at its top, with nothing selected.
    scroll->setValue(1000);
    auto other = test::makeSeries(kPoints, kStart, ChannelKind::kTemperatureC);
    m_list.setDataSet(other.get());
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_EQ(firstShown(), 1);
    EXPECT_EQ(m_list.selectedPoint(), 0);
    EXPECT_EQ(selectedShown(), 0);
}

struct AddCase {
    const char* name;
    bool descending;
    // Seconds are converted with kSecond into day numbers after kStart.
    std::vector<double> addedSeconds; // times of the added points, seconds after the start
    std::vector<int> expected;        // points in row order afterwards
};

class DataListAdding : public DataListTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(DataListAdding, NewSamplesTakeTheirPlaceInTheOrder) {
    const AddCase& c = GetParam();
    // A real-time data set of points at 0, 10 and 20 seconds; each append adds one sample with the
    // value 9.
    auto data = test::makeDataSet({kStart, kStart + 10 * kSecond, kStart + 20 * kSecond},
                                  {{ChannelKind::kTemperatureC, {1, 2, 3}}}, DataSet::kRealTime);
    show(*data);
    if (c.descending) clickHeading(0);
    for (const double seconds : c.addedSeconds) {
        auto sample = test::makeDataSet({kStart + seconds * kSecond}, {{ChannelKind::kTemperatureC, {9}}});
        data->append(*sample);
    }
    EXPECT_EQ(pointsInRows(listModel()), c.expected);
    // rowOfPoint must invert pointOfRow for every row after the insertions.
    for (int row = 0; row < listModel().rowCount(); ++row)
        EXPECT_EQ(listModel().rowOfPoint(listModel().pointOfRow(row)), row);
    EXPECT_EQ(m_list.dataSettingProgressRatio(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataListAdding,
    ::testing::Values(AddCase{"AscendingAppendsAtTheEnd", false, {30, 40}, {1, 2, 3, 4, 5}},
                      AddCase{"DescendingAddsAtTheTop", true, {30, 40}, {5, 4, 3, 2, 1}},
                      AddCase{"SameSecondFollowsTheEarlierPoint", false, {20.2}, {1, 2, 3, 4}},
                      // A clock set back: the sample is placed by its time.
                      AddCase{"EarlierTimeAscending", false, {15, 30}, {1, 2, 4, 3, 5}},
                      AddCase{"EarlierTimeDescending", true, {15, 30, 5}, {5, 3, 4, 2, 6, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataListTest, PointsOutOfTimeOrderAreListedByTime) {
    // The times at 2, 0, 1 and 0 seconds for points 1 to 4 list as 2, 4, 3, 1. The two points at 0
    // s keep their point order, and the top row shows point 2's value.
    auto data = test::makeDataSet({kStart + 2 * kSecond, kStart, kStart + kSecond, kStart},
                                  {{ChannelKind::kTemperatureC, {1, 2, 3, 4}}}, DataSet::kFile);
    show(*data);
    EXPECT_EQ(pointsInRows(listModel()), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(cell(listModel(), 0, 2), u"2.00"_s);
    clickHeading(0);
    EXPECT_EQ(pointsInRows(listModel()), (std::vector<int>{1, 3, 4, 2}));
    // Each point is found in its row, also among points of the same time.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(listModel().rowOfPoint(listModel().pointOfRow(row)), row);
    // A point number beyond the data set has no row.
    EXPECT_EQ(listModel().rowOfPoint(5), -1);
}

TEST_F(DataListTest, ProgressRatio) {
    // Without a data set the ratio is 0; once the rows are set, even for an empty data set, it is
    // 100.
    EXPECT_EQ(m_list.dataSettingProgressRatio(), 0); // no data set
    auto empty = test::makeSeries(0, kStart, ChannelKind::kTemperatureC);
    m_list.setDataSet(empty.get());
    EXPECT_EQ(m_list.dataSettingProgressRatio(), 100); // nothing left to fill
    auto large = test::makeSeries(2500, kStart, ChannelKind::kTemperatureC);
    m_list.setDataSet(large.get());
    EXPECT_EQ(listModel().rowCount(), 2500);
    EXPECT_EQ(m_list.dataSettingProgressRatio(), 100);
    // Points already in time order need no per-row memory in the model.
    EXPECT_EQ(listModel().memoryBytes(), 0u); // in time order: nothing kept per row
}

TEST_F(DataListTest, ListForgetsADataSetThatGoes) {
    auto data = test::makeSeries(3, kStart, ChannelKind::kTemperatureC);
    show(*data);
    // Once the data set is released, the list returns no cell data and reports a ratio of 0.
    data.reset();
    EXPECT_FALSE(listModel().data(listModel().index(0, 0)).isValid());
    EXPECT_EQ(m_list.dataSettingProgressRatio(), 0);
}

// A list not shown makes no rows until it is shown or asked for them: the data
// set's rows as they are then, and none for a data set gone meanwhile.
TEST_F(DataListTest, RowsAreMadeWhenTheListIsShown) {
    const DataListModel* rows = m_list.findChild<DataListModel*>();
    ASSERT_NE(rows, nullptr);
    auto data = test::makeSeries(2500, kStart, ChannelKind::kTemperatureC);
    // Setting the data set on a list that is not shown makes no rows, yet the ratio reports 100.
    m_list.setDataSet(data.get());
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_EQ(m_list.dataSettingProgressRatio(), 100);
    // 100.0 is in days. The point appended before the list is shown is among its rows: 2501, the
    // last numbered 2501.
    data->append(*test::makeSeries(1, kStart + 100.0, ChannelKind::kTemperatureC)); // 100 days on
    show(*data);
    EXPECT_EQ(rows->rowCount(), 2501);
    EXPECT_EQ(cell(listModel(), 2500, 0), u"2501"_s);

    // A list never shown whose data set is gone before it makes rows reports a ratio of 0 and has
    // no rows.
    DataListView hidden;
    auto gone = test::makeSeries(3, kStart, ChannelKind::kTemperatureC);
    hidden.setDataSet(gone.get());
    gone.reset();
    EXPECT_EQ(hidden.dataSettingProgressRatio(), 0);
    EXPECT_EQ(hidden.model()->rowCount(), 0);
}

} // namespace
} // namespace talix
