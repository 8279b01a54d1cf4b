// Which days the rows of the operating-time view show: filling, scrolling, the
// wheel, rows added to the record.
#include "support/ope_time_view_fixture.h"

#include "ui/operating_time/operating_time_header.h"

#include <QLabel>

using namespace talix;
using namespace talix::test;

namespace {

// Dates the rows show, "" for a disabled row whose parts are hidden.
std::vector<QString> shownDates(OperatingTimeView& view) {
    // A row counts as showing a date only if it is enabled and its remark field is visible;
    // `isVisibleTo` checks the row's own hiding even when no window is on screen.
    std::vector<QString> dates;
    for (int i = 0; i < OperatingTimeView::kRowCount; ++i) {
        const OperatingDayRow& row = *view.dayRow(i);
        const bool shown = row.isEnabled() && row.refField()->isVisibleTo(&row);
        dates.push_back(shown ? row.dateText() : QString());
    }
    return dates;
}

// Pads the filled dates with empty strings up to `kRowCount`, the shape that `shownDates` returns.
std::vector<QString> expected(std::initializer_list<QString> filled) {
    std::vector<QString> dates(filled);
    dates.resize(OperatingTimeView::kRowCount);
    return dates;
}

} // namespace

// The scroll maximum is the day count minus one, here 2, so the last day can reach the top row.
// The total 9.0H, with 2.0H in the first row and 4.0H in the third, leaves 3.0H for the second
// day.
TEST_F(OpeTimeViewTest, ThreeDaysFillThreeRowsAndDisableTheRest) {
    attach(daysRecord(3));
    EXPECT_EQ(shownDates(*view), expected({u"2024年03月01日"_s, u"2024年03月02日"_s, u"2024年03月03日"_s}));
    EXPECT_EQ(row(0).hoursText(), "2.0H");
    EXPECT_EQ(row(2).hoursText(), "4.0H");
    EXPECT_EQ(row(3).dateText(), ""); // emptied, not only hidden
    EXPECT_EQ(scroll().minimum(), 0);
    EXPECT_EQ(scroll().maximum(), 2);
    EXPECT_EQ(scroll().pageStep(), 5);
    EXPECT_EQ(view->header()->labelAccumulationOperatingTime()->text(), u" 累積稼働時間　9.0H "_s);
}

// Peaks of 14 V and 28 V give thresholds of 13 and 26, and both still count 2.0H on the first day.
TEST_F(OpeTimeViewTest, CreatesTheModelInTheStatusRecordWithTheThresholdOfThePeak) {
    const struct {
        double running;
        double threshold;
    } cases[] = {{14.0, 13.0}, {28.0, 26.0}};
    for (const auto& c : cases) {
        SetUp();
        attach(daysRecord(1, c.running));
        ASSERT_NE(data->status()->operatingTime, nullptr);
        EXPECT_EQ(view->operatingTime(), data->status()->operatingTime);
        EXPECT_EQ(model().threshold(), c.threshold) << c.running;
        EXPECT_EQ(row(0).hoursText(), "2.0H") << c.running;
    }
}

// A model already in the status record is kept as is: its 14.5 threshold gives 0.0H, and its
// remark and long name survive.
TEST_F(OpeTimeViewTest, KeepsAModelReadFromAFileAndItsFirstDataSet) {
    auto record = daysRecord(2);
    auto model = std::make_shared<OperatingTime>();
    model->setThreshold(14.5); // above the running voltage: nothing counts
    model->setModelName(u"長い機種名の機械ＡＢＣＤＥＦＧＨ"_s);
    model->setDataSet(*record);
    model->oneDay(1)->setRef(u"点検"_s);
    record->status()->operatingTime = model;
    attach(std::move(record));

    EXPECT_EQ(view->operatingTime(), model);
    EXPECT_EQ(row(0).hoursText(), "0.0H");
    EXPECT_EQ(remarkBox(1).text(), u"点検"_s);
    // The box shows what fits; the model keeps the whole name until it is edited.
    EXPECT_EQ(view->header()->textModel()->text().size(), 14);
    EXPECT_EQ(model->modelName(), u"長い機種名の機械ＡＢＣＤＥＦＧＨ"_s);

    // A second `setBaseData` changes nothing: the view keeps the first record, the other record
    // gets no model, and the maximum stays 1 for two days.
    auto other = daysRecord(5);
    view->setBaseData(*other);
    EXPECT_EQ(view->baseData(), data.get());
    EXPECT_EQ(other->status()->operatingTime, nullptr);
    EXPECT_EQ(scroll().maximum(), 1);
}

// A record with no minutes fills no row, and a wheel notch towards the user leaves the first index
// at 0.
TEST_F(OpeTimeViewTest, AnEmptyRecordShowsNoDay) {
    attach(minuteRecord(firstDay(), 0));
    EXPECT_EQ(shownDates(*view), expected({}));
    EXPECT_EQ(scroll().maximum(), 0);
    EXPECT_EQ(view->header()->labelAccumulationOperatingTime()->text(), u" 累積稼働時間　0.0H "_s);
    wheel(*view, -1);
    EXPECT_EQ(view->firstIndex(), 0);
}

// The scroll value is the first day shown, so at 2 only the last of three days fills a row.
TEST_F(OpeTimeViewTest, ScrollingToTheLastDayLeavesOneFilledRow) {
    attach(daysRecord(3));
    scroll().setValue(2);
    EXPECT_EQ(view->firstIndex(), 2);
    EXPECT_EQ(shownDates(*view), expected({u"2024年03月03日"_s}));
    EXPECT_EQ(row(0).hoursText(), "4.0H");
    scroll().setValue(1);
    EXPECT_EQ(shownDates(*view), expected({u"2024年03月02日"_s, u"2024年03月03日"_s}));
}

// A notch away moves back one day and a notch towards moves forward one, clamped to 0 and 9 for
// ten days. Shift and Control do not change the step. Each case is tried both on the view and on
// its scroll bar.
TEST_F(OpeTimeViewTest, TheWheelMovesOneDayPerNotchWithinTheRecord) {
    const struct {
        const char* name;
        int from;
        int notches; // +1 away from the user, -1 towards
        Qt::KeyboardModifiers keys;
        int expected;
    } cases[] = {
        {"away at the first day", 0, 1, Qt::NoModifier, 0},
        {"towards at the first day", 0, -1, Qt::NoModifier, 1},
        {"towards at the last day", 9, -1, Qt::NoModifier, 9},
        {"away at the last day", 9, 1, Qt::NoModifier, 8},
        {"keys do not change the step", 4, -1, Qt::ShiftModifier | Qt::ControlModifier, 5},
    };
    attach(daysRecord(10));
    for (const auto& c : cases) {
        for (QWidget* target : {static_cast<QWidget*>(view.get()), static_cast<QWidget*>(&scroll())}) {
            scroll().setValue(c.from);
            wheel(*target, c.notches, c.keys);
            EXPECT_EQ(scroll().value(), c.expected) << c.name << " on " << target->metaObject()->className();
            EXPECT_EQ(view->firstIndex(), c.expected) << c.name;
        }
    }
}

// 1440 minutes make one day. The appended record runs 1440 + 720 minutes, adding a full second day
// and half of a third, so the maximum becomes 2 and the first day's remark is kept.
TEST_F(OpeTimeViewTest, RowsFollowAddedRecordRowsAndKeepRemarks) {
    attach(minuteRecord(firstDay(), 1440));
    model().oneDay(0)->setRef(u"朝点検"_s);
    EXPECT_EQ(scroll().maximum(), 0);

    // Day 1 and half of day 2 arrive the way a real-time run adds its samples.
    auto more = minuteRecord(firstDay() + 1, 1440 + 720, kRunning, firstDay());
    data->append(*more);

    EXPECT_EQ(scroll().maximum(), 2);
    EXPECT_EQ(shownDates(*view), expected({u"2024年03月01日"_s, u"2024年03月02日"_s, u"2024年03月03日"_s}));
    EXPECT_EQ(row(1).hoursText(), "3.0H");
    EXPECT_EQ(row(2).hoursText(), "4.0H");
    EXPECT_EQ(remarkBox(0).text(), u"朝点検"_s);
    EXPECT_EQ(view->header()->labelAccumulationOperatingTime()->text(), u" 累積稼働時間　9.0H "_s);
}
