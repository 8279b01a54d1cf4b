// Edits in the operating-time view: remarks, machine texts and the threshold go
// into the model at once; a new threshold recalculates every day.
#include "ope_time_view_fixture.h"

#include "ui/display/control_operating_time_header.h"
#include "ui/display/control_value_text.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace talix;
using namespace talix::test;

// The cases cover the limits of the remark box. A seventh character is refused by the box, and a
// comma stays visible in the box but is stripped before the text reaches the model.
TEST_F(OpeTimeViewTest, ARemarkTakesSixCharactersWithoutCommas) {
    const struct {
        QString typed;
        QString shown;
        QString stored;
    } cases[] = {
        {u"1234567"_s, u"123456"_s, u"123456"_s}, // the seventh character is refused
        {u"オイル交換済み"_s, u"オイル交換済"_s, u"オイル交換済"_s},
        {u"a,b"_s, u"a,b"_s, u"ab"_s}, // the comma never reaches the model
    };
    Attach(DaysRecord(3));
    for (const auto& c : cases) {
        // The same box is reused for every case, so it is cleared first.
        RemarkBox(1).clear();
        Type(&RemarkBox(1), c.typed);
        EXPECT_EQ(RemarkBox(1).text(), c.shown);
        EXPECT_EQ(Model().GetOneDay(1)->Ref(), c.stored);
        // Day 0 must stay empty, which shows that the edit reached only the day of row 1.
        EXPECT_EQ(Model().GetOneDay(0)->Ref(), "");
    }
}

// With the view scrolled to 4, row 1 shows day 4 + 1 = 5. The remark is stored on day 5, and at
// scroll 0 it appears in row 5.
TEST_F(OpeTimeViewTest, ARemarkBelongsToTheDayItsRowShows) {
    Attach(DaysRecord(10));
    Scroll().setValue(4);
    Type(&RemarkBox(1), u"点検"_s);
    EXPECT_EQ(Model().GetOneDay(5)->Ref(), u"点検"_s);
    EXPECT_EQ(Model().GetOneDay(1)->Ref(), "");
    Scroll().setValue(0);
    EXPECT_EQ(RemarkBox(1).text(), "");
    EXPECT_EQ(RemarkBox(5).text(), u"点検"_s);
}

// Each header box is checked in two ways: with fifteen typed characters, the box and the model
// both keep the first fourteen; with "X,1" typed, the model gets "X1".
TEST_F(OpeTimeViewTest, HeaderBoxesTakeFourteenCharactersWithoutCommas) {
    Attach(DaysRecord(1));
    const QString fifteen = u"ABCDEFGHIJKLMNO"_s;
    const struct {
        QLineEdit* box;
        QString (*stored)(const Class_OpeTime&);
    } boxes[] = {
        {view->Header()->Text_Model(), [](const Class_OpeTime& m) { return m.ModelName(); }},
        {view->Header()->Text_Type(), [](const Class_OpeTime& m) { return m.TypeName(); }},
        {view->Header()->Text_ChannelNumber(), [](const Class_OpeTime& m) { return m.ChannelNumber(); }},
    };
    for (const auto& b : boxes) {
        QTest::keyClicks(b.box, fifteen);
        EXPECT_EQ(b.box->text(), fifteen.left(14));
        EXPECT_EQ(b.stored(Model()), fifteen.left(14));
        b.box->clear();
        QTest::keyClicks(b.box, u"X,1"_s);
        EXPECT_EQ(b.stored(Model()), u"X1"_s);
    }
}

// Remarks are typed first so the test can check that recalculating the days keeps them.
TEST_F(OpeTimeViewTest, ANewThresholdRecalculatesEveryDayAndKeepsTheRemarks) {
    Attach(DaysRecord(3));
    for (int i = 0; i < 3; ++i)
        Type(&RemarkBox(i), QString(u"日%1"_s).arg(i));
    Control_ValueText& threshold = *view->Header()->ValueText_Threshold();
    // The default of 13 is the threshold derived from the 14 V running peak, as in the
    // model-creation test.
    EXPECT_EQ(threshold.Text1()->text(), "13");

    // 12 V: the resting 12.4 V counts as well, so every day runs all day but the
    // record's last minute, which holds no state.
    threshold.Text1()->selectAll();
    QTest::keyClicks(threshold.Text1(), "12");
    QTest::keyClick(threshold.Text1(), Qt::Key_Return);

    EXPECT_EQ(Model().Threshold(), 12.0);
    const char* hours[] = {"24.0H", "24.0H", "24.0H"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Row(i).HoursText(), hours[i]) << i;
        EXPECT_EQ(Model().GetOneDay(i)->Ref(), QString(u"日%1"_s).arg(i));
        EXPECT_EQ(RemarkBox(i).text(), QString(u"日%1"_s).arg(i));
    }
    // Three days of 1440 minutes, less the last minute, give 72 − 1/60 hours. Each row still
    // rounds to "24.0H".
    EXPECT_NEAR(Model().AccumulationOpeTime(), 72.0 - 1.0 / 60.0, 1e-3);
    EXPECT_EQ(view->Header()->Label_AccumulationOpeTime()->text(), u" 累積稼働時間　72.0H "_s);

    // The spin button: 13 counts the running hours only again.
    QTest::mouseClick(threshold.UpButton(), Qt::LeftButton);
    EXPECT_EQ(Model().Threshold(), 13.0);
    // At 13 V only running time counts again. Day 1 runs for 2 + 1 = 3 hours, and the total is 2 +
    // 3 + 4 = 9 hours.
    EXPECT_EQ(Row(1).HoursText(), "3.0H");
    EXPECT_EQ(view->Header()->Label_AccumulationOpeTime()->text(), u" 累積稼働時間　9.0H "_s);
}

// A record read from a file begins as saved. Scrolling must keep that state, while each kind of
// edit must clear FileSaveFlag. SetUp gives every case a new view and record.
TEST_F(OpeTimeViewTest, EditsMakeAFileRecordAskToBeSavedAgain) {
    const struct {
        const char* name;
        void (*edit)(OpeTimeViewTest&);
    } cases[] = {
        {"remark", [](OpeTimeViewTest& t) { QTest::keyClicks(&t.RemarkBox(0), "x"); }},
        {"model name", [](OpeTimeViewTest& t) { QTest::keyClicks(t.view->Header()->Text_Model(), "x"); }},
        {"threshold",
         [](OpeTimeViewTest& t) {
             QTest::mouseClick(t.view->Header()->ValueText_Threshold()->UpButton(), Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        auto record = DaysRecord(2);
        record->setDataFormType(Class_AllData::kFile); // read from a file: saved
        Attach(std::move(record));
        ASSERT_TRUE(data->FileSaveFlag);
        Scroll().setValue(1); // showing days only changes nothing
        EXPECT_TRUE(data->FileSaveFlag) << c.name;
        c.edit(*this);
        EXPECT_FALSE(data->FileSaveFlag) << c.name;
    }
}
