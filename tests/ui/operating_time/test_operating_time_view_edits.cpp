// Edits in the operating-time view: remarks, machine texts and the threshold go
// into the model at once; a new threshold recalculates every day.
#include "support/ope_time_view_fixture.h"

#include "core/texts.h"
#include "ui/operating_time/operating_time_header.h"
#include "ui/operating_time/value_box.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace talix;
using namespace talix::test;

TEST_F(OpeTimeViewTest, ARemarkTakesSixCharactersTheFileCanHoldWithCommasFullWidth) {
    const struct {
        QString typed;
        QString shown;
        QString stored;
    } cases[] = {
        {u"1234567"_s, u"123456"_s, u"123456"_s}, // the seventh character is refused
        {u"オイル交換済み"_s, u"オイル交換済"_s, u"オイル交換済"_s},
        {u"oil,chg"_s, u"oil，ch"_s, u"oil，ch"_s}, // a comma is kept full-width where it is typed
        {u"5€x"_s, u"5x"_s, u"5x"_s},               // no form in the file's code page: refused
        {u"café"_s, u"caf"_s, u"caf"_s},
        {u"µA 2–3"_s, u"µA 2–3"_s, u"µA 2–3"_s}, // written as look-alikes
    };
    attach(daysRecord(3));
    for (const auto& c : cases) {
        remarkBox(1).clear();
        type(&remarkBox(1), c.typed);
        EXPECT_EQ(remarkBox(1).text(), c.shown);
        EXPECT_EQ(model().oneDay(1)->ref(), c.stored);
        EXPECT_EQ(model().oneDay(0)->ref(), "");
        // The box says what became of a comma, beside it, as it is typed.
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == Texts::commaStoredFullWidth(),
                  c.typed.contains(u','));
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }
    EXPECT_EQ(remarkBox(1).toolTip(), Texts::commaStoredFullWidth());
}

TEST_F(OpeTimeViewTest, ARemarkBelongsToTheDayItsRowShows) {
    attach(daysRecord(10));
    scroll().setValue(4);
    type(&remarkBox(1), u"点検"_s);
    EXPECT_EQ(model().oneDay(5)->ref(), u"点検"_s);
    EXPECT_EQ(model().oneDay(1)->ref(), "");
    scroll().setValue(0);
    EXPECT_EQ(remarkBox(1).text(), "");
    EXPECT_EQ(remarkBox(5).text(), u"点検"_s);
}

TEST_F(OpeTimeViewTest, HeaderBoxesTakeFourteenCharactersWithCommasFullWidth) {
    attach(daysRecord(1));
    const QString fifteen = u"ABCDEFGHIJKLMNO"_s;
    const struct {
        QLineEdit* box;
        QString (*stored)(const OperatingTime&);
    } boxes[] = {
        {view->header()->textModel(), [](const OperatingTime& m) { return m.modelName(); }},
        {view->header()->textType(), [](const OperatingTime& m) { return m.typeName(); }},
        {view->header()->textChannelNumber(), [](const OperatingTime& m) { return m.channelNumber(); }},
    };
    for (const auto& b : boxes) {
        QTest::keyClicks(b.box, fifteen);
        EXPECT_EQ(b.box->text(), fifteen.left(14));
        EXPECT_EQ(b.stored(model()), fifteen.left(14));
        b.box->clear();
        QTest::keyClicks(b.box, u"X,1"_s);
        EXPECT_EQ(b.stored(model()), u"X，1"_s);
    }
}

TEST_F(OpeTimeViewTest, ANewThresholdRecalculatesEveryDayAndKeepsTheRemarks) {
    attach(daysRecord(3));
    for (int i = 0; i < 3; ++i)
        type(&remarkBox(i), QString(u"日%1"_s).arg(i));
    ValueBox& threshold = *view->header()->valueTextThreshold();
    EXPECT_EQ(threshold.lineEdit()->text(), "13");

    // 12 V: the resting 12.4 V counts as well, so every day runs all day but the
    // record's last minute, which holds no state.
    threshold.lineEdit()->selectAll();
    QTest::keyClicks(threshold.lineEdit(), "12");
    QTest::keyClick(threshold.lineEdit(), Qt::Key_Return);

    EXPECT_EQ(model().threshold(), 12.0);
    const char* hours[] = {"24.0H", "24.0H", "24.0H"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row(i).hoursText(), hours[i]) << i;
        EXPECT_EQ(model().oneDay(i)->ref(), QString(u"日%1"_s).arg(i));
        EXPECT_EQ(remarkBox(i).text(), QString(u"日%1"_s).arg(i));
    }
    EXPECT_NEAR(model().accumulationOperatingTime(), 72.0 - 1.0 / 60.0, 1e-3);
    EXPECT_EQ(view->header()->labelAccumulationOperatingTime()->text(), u" 累積稼働時間　72.0H "_s);

    // The spin button: 13 counts the running hours only again.
    QTest::mouseClick(threshold.upButton(), Qt::LeftButton);
    EXPECT_EQ(model().threshold(), 13.0);
    EXPECT_EQ(row(1).hoursText(), "3.0H");
    EXPECT_EQ(view->header()->labelAccumulationOperatingTime()->text(), u" 累積稼働時間　9.0H "_s);
}

TEST_F(OpeTimeViewTest, EditsMakeAFileRecordAskToBeSavedAgain) {
    const struct {
        const char* name;
        void (*edit)(OpeTimeViewTest&);
    } cases[] = {
        {"remark", [](OpeTimeViewTest& t) { QTest::keyClicks(&t.remarkBox(0), "x"); }},
        {"model name", [](OpeTimeViewTest& t) { QTest::keyClicks(t.view->header()->textModel(), "x"); }},
        {"threshold",
         [](OpeTimeViewTest& t) {
             QTest::mouseClick(t.view->header()->valueTextThreshold()->upButton(), Qt::LeftButton);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        auto record = daysRecord(2);
        record->setOrigin(DataSet::kFile); // read from a file: saved
        attach(std::move(record));
        ASSERT_TRUE(data->saved);
        scroll().setValue(1); // showing days only changes nothing
        EXPECT_TRUE(data->saved) << c.name;
        c.edit(*this);
        EXPECT_FALSE(data->saved) << c.name;
    }
}
