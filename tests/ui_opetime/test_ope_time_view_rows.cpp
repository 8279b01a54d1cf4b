// Which days the rows of the operating-time view show: filling, scrolling, the
// wheel, rows added to the record.
#include "ope_time_view_fixture.h"

#include "ui/display/control_operating_time_header.h"

#include <QLabel>

using namespace talix;
using namespace talix::test;

namespace {

// Dates the rows show, "" for a disabled row whose parts are hidden.
std::vector<QString> ShownDates(Control_OperatingTime& view) {
    // A row counts as showing a date only if it is enabled and its remark field is visible within
    // it. Otherwise its entry is empty.
    std::vector<QString> dates;
    for (int i = 0; i < Control_OperatingTime::kRowCount; ++i) {
        const Control_OneDayOpeTime& row = *view.Control_OneDayOpeTime1(i);
        const bool shown = row.isEnabled() && row.RefField()->isVisibleTo(&row);
        dates.push_back(shown ? row.DateText() : QString());
    }
    return dates;
}

// The listed dates are padded with empty strings, one per row, up to kRowCount.
std::vector<QString> Expected(std::initializer_list<QString> filled) {
    std::vector<QString> dates(filled);
    dates.resize(Control_OperatingTime::kRowCount);
    return dates;
}

} // namespace

// Day d runs for 2 + d hours, so the rows show 2, 3 and 4 hours for a total of 9. The scroll bar's
// range ends at the last day's index, 2.
TEST_F(OpeTimeViewTest, ThreeDaysFillThreeRowsAndDisableTheRest) {
    Attach(DaysRecord(3));
    EXPECT_EQ(ShownDates(*view), Expected({u"2024年03月01日"_s, u"2024年03月02日"_s, u"2024年03月03日"_s}));
    EXPECT_EQ(Row(0).HoursText(), "2.0H");
    EXPECT_EQ(Row(2).HoursText(), "4.0H");
    EXPECT_EQ(Row(3).DateText(), ""); // emptied, not only hidden
    EXPECT_EQ(Scroll().minimum(), 0);
    EXPECT_EQ(Scroll().maximum(), 2);
    EXPECT_EQ(Scroll().pageStep(), 5);
    EXPECT_EQ(view->Header()->Label_AccumulationOpeTime()->text(), u" 累積稼働時間　9.0H "_s);
}

// Two running peaks show how the threshold follows the peak: 14 V gives 13 and 28 V gives 26. Day
// 0 then counts its 2 running hours in both cases.
TEST_F(OpeTimeViewTest, CreatesTheModelInTheStatusRecordWithTheThresholdOfThePeak) {
    const struct {
        double running;
        double threshold;
    } cases[] = {{14.0, 13.0}, {28.0, 26.0}};
    for (const auto& c : cases) {
        SetUp();
        Attach(DaysRecord(1, c.running));
        ASSERT_NE(data->HardStatus()->OpeTime, nullptr);
        EXPECT_EQ(view->OpeTime(), data->HardStatus()->OpeTime);
        EXPECT_EQ(Model().Threshold(), c.threshold) << c.running;
        EXPECT_EQ(Row(0).HoursText(), "2.0H") << c.running;
    }
}

TEST_F(OpeTimeViewTest, KeepsAModelReadFromAFileAndItsFirstDataSet) {
    auto record = DaysRecord(2);
    auto model = std::make_shared<Class_OpeTime>();
    // At 14.5 V not even the 14 V running samples reach the threshold, so day 0 shows 0.0 hours.
    model->setThreshold(14.5); // above the running voltage: nothing counts
    model->setModelName(u"長い機種名の機械ＡＢＣＤＥＦＧＨ"_s);
    model->SetData(*record);
    model->GetOneDay(1)->setRef(u"点検"_s);
    record->HardStatus()->OpeTime = model;
    Attach(std::move(record));

    EXPECT_EQ(view->OpeTime(), model);
    EXPECT_EQ(Row(0).HoursText(), "0.0H");
    EXPECT_EQ(RemarkBox(1).text(), u"点検"_s);
    // The box shows what fits; the model keeps the whole name until it is edited.
    EXPECT_EQ(view->Header()->Text_Model()->text().size(), 14);
    EXPECT_EQ(model->ModelName(), u"長い機種名の機械ＡＢＣＤＥＦＧＨ"_s);

    auto other = DaysRecord(5);
    // Passing a second record does not replace the attached one or give it a model. The range
    // still fits the first record's two days.
    view->SetBaseData(*other);
    EXPECT_EQ(view->BaseData(), data.get());
    EXPECT_EQ(other->HardStatus()->OpeTime, nullptr);
    EXPECT_EQ(Scroll().maximum(), 1);
}

// With zero samples there are no days, the range stays 0, and a notch towards the user leaves the
// first index at 0.
TEST_F(OpeTimeViewTest, AnEmptyRecordShowsNoDay) {
    Attach(MinuteRecord(FirstDay(), 0));
    EXPECT_EQ(ShownDates(*view), Expected({}));
    EXPECT_EQ(Scroll().maximum(), 0);
    EXPECT_EQ(view->Header()->Label_AccumulationOpeTime()->text(), u" 累積稼働時間　0.0H "_s);
    Wheel(*view, -1);
    EXPECT_EQ(view->FirstIndex(), 0);
}

TEST_F(OpeTimeViewTest, ScrollingToTheLastDayLeavesOneFilledRow) {
    Attach(DaysRecord(3));
    // Scrolled to index 2 of a three-day record, only row 0 is filled. It shows day 2 with its 4
    // hours.
    Scroll().setValue(2);
    EXPECT_EQ(view->FirstIndex(), 2);
    EXPECT_EQ(ShownDates(*view), Expected({u"2024年03月03日"_s}));
    EXPECT_EQ(Row(0).HoursText(), "4.0H");
    Scroll().setValue(1);
    EXPECT_EQ(ShownDates(*view), Expected({u"2024年03月02日"_s, u"2024年03月03日"_s}));
}

// Across ten days the scroll range is 0 to 9. A notch towards the user moves one day later and a
// notch away moves one day earlier, stopping at either end. The step is the same whether the notch
// is sent to the view or to the scroll bar.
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
    Attach(DaysRecord(10));
    for (const auto& c : cases) {
        for (QWidget* target : {static_cast<QWidget*>(view.get()), static_cast<QWidget*>(&Scroll())}) {
            Scroll().setValue(c.from);
            Wheel(*target, c.notches, c.keys);
            EXPECT_EQ(Scroll().value(), c.expected) << c.name << " on " << target->metaObject()->className();
            EXPECT_EQ(view->FirstIndex(), c.expected) << c.name;
        }
    }
}

TEST_F(OpeTimeViewTest, RowsFollowAddedRecordRowsAndKeepRemarks) {
    Attach(MinuteRecord(FirstDay(), 1440));
    Model().GetOneDay(0)->setRef(u"朝点検"_s);
    EXPECT_EQ(Scroll().maximum(), 0);

    // Day 1 and half of day 2 arrive the way a real-time run adds its samples.
    auto more = MinuteRecord(FirstDay() + 1, 1440 + 720, kRunning, FirstDay());
    data->DataAdd(*more);

    // The range grows to the third day, and the remark set on day 0 survives the recalculation.
    // The total becomes 2 + 3 + 4 = 9 hours.
    EXPECT_EQ(Scroll().maximum(), 2);
    EXPECT_EQ(ShownDates(*view), Expected({u"2024年03月01日"_s, u"2024年03月02日"_s, u"2024年03月03日"_s}));
    EXPECT_EQ(Row(1).HoursText(), "3.0H");
    EXPECT_EQ(Row(2).HoursText(), "4.0H");
    EXPECT_EQ(RemarkBox(0).text(), u"朝点検"_s);
    EXPECT_EQ(view->Header()->Label_AccumulationOpeTime()->text(), u" 累積稼働時間　9.0H "_s);
}
