// The DispMode setting: chosen in the application setting dialog, read by the
// bar heading of the operating-time view at its next layout.
#include "ope_time_view_fixture.h"

#include "core/app_settings.h"
#include "ui/display/app_setting_form.h"
#include "ui/display/ope_time_row_title.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace talix;
using namespace talix::test;

namespace {

// Leaves the setting as every other test expects it.
struct DispModeReset {
    // The destructor runs when the test ends, so later tests find the stored mode back at 0.
    ~DispModeReset() { SaveDispMode(0); }
};

} // namespace

// The table covers these rules: a stored 0 selects the engine option, and any other stored value
// selects the working machine. OK stores -1 for the machine or 0 for the engine, while Cancel
// leaves the stored value as it was.
TEST(AppSettingForm, SelectsTheStoredModeAndStoresOnlyOnOk) {
    const DispModeReset reset;
    const struct {
        const char* name;
        int stored;
        bool engineChecked;
        bool chooseWorkingMachine;
        bool ok;
        int expected;
    } cases[] = {
        {"engine, choose machine, OK", 0, true, true, true, -1},
        {"engine, choose machine, cancel", 0, true, true, false, 0},
        {"machine (-1), choose engine, OK", -1, false, false, true, 0},
        {"any non-zero value is the machine", 2, false, true, true, -1},
    };
    for (const auto& c : cases) {
        // The value is stored before the form is built, so the form shows this case's mode.
        SaveDispMode(c.stored);
        AppSettingForm form;
        EXPECT_EQ(form.windowTitle(), u"設定"_s);
        EXPECT_EQ(form.OKCommand()->text(), u"設定"_s);
        EXPECT_EQ(form.CancelCommand()->text(), u"ｷｬﾝｾﾙ"_s);
        form.show();
        EXPECT_EQ(form.Option_Engine()->isChecked(), c.engineChecked) << c.name;
        EXPECT_EQ(form.Option_WorkingMachine()->isChecked(), !c.engineChecked) << c.name;
        QTest::mouseClick(c.chooseWorkingMachine ? form.Option_WorkingMachine() : form.Option_Engine(),
                          Qt::LeftButton);
        QTest::mouseClick(c.ok ? form.OKCommand() : form.CancelCommand(), Qt::LeftButton);
        // Both buttons close the form. Only the stored mode tells them apart.
        EXPECT_FALSE(form.isVisible()) << c.name;
        EXPECT_EQ(GetDispMode(), c.expected) << c.name;
    }
}

TEST_F(OpeTimeViewTest, TheBarHeadingFollowsDispModeInANewWindow) {
    const DispModeReset reset;
    const struct {
        int mode;
        QString heading;
    } cases[] = {{-1, u"作業機稼働状況"_s}, {0, u"エンジン稼働状況"_s}};
    for (const auto& c : cases) {
        SaveDispMode(c.mode);
        // Calling SetUp again builds a new view, which reads the mode just stored.
        SetUp(); // a newly opened window
        Attach(DaysRecord(1));
        const Control_Title& title = *view->Control_Title1();
        EXPECT_EQ(title.StateText(), c.heading);
        EXPECT_EQ(title.DateText(), u"日付"_s);
        EXPECT_EQ(title.TimeText(), u"稼働時間"_s);
        EXPECT_EQ(title.RefText(), u"備考"_s);
    }
    // An open view takes the setting at its next layout.
    SaveDispMode(-1);
    // Resizing makes the open view lay itself out again. The heading then picks up the mode saved
    // after the view was built.
    view->resize(view->width() + 10, view->height());
    EXPECT_EQ(view->Control_Title1()->StateText(), u"作業機稼働状況"_s);
}
