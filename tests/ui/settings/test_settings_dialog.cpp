// The DispMode setting: chosen in the application setting dialog, read by the
// bar heading of the operating-time view at its next layout.
#include "support/ope_time_view_fixture.h"

#include "core/app_settings.h"
#include "ui/operating_time/operating_title_row.h"
#include "ui/settings/settings_dialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace talix;
using namespace talix::test;

namespace {

// Leaves the setting as every other test expects it.
struct DisplayModeReset {
    // Runs when the test body ends, even after a failed EXPECT, so a case that stored -1 cannot
    // leave the machine mode set for later tests.
    ~DisplayModeReset() { saveDisplayMode(0); }
};

} // namespace

TEST(SettingsDialog, SelectsTheStoredModeAndStoresOnlyOnOk) {
    const DisplayModeReset reset;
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
    // Each case stores a mode first and then builds a new dialog, so the radio buttons show the
    // stored value: the last case stores 2, sees the machine option checked, and OK writes -1, not
    // 2.
    for (const auto& c : cases) {
        saveDisplayMode(c.stored);
        SettingsDialog form;
        EXPECT_EQ(form.windowTitle(), u"設定"_s);
        EXPECT_EQ(form.okButton()->text(), u"設定"_s);
        EXPECT_EQ(form.cancelButton()->text(), u"ｷｬﾝｾﾙ"_s);
        form.show();
        EXPECT_EQ(form.optionEngine()->isChecked(), c.engineChecked) << c.name;
        EXPECT_EQ(form.optionWorkingMachine()->isChecked(), !c.engineChecked) << c.name;
        QTest::mouseClick(c.chooseWorkingMachine ? form.optionWorkingMachine() : form.optionEngine(),
                          Qt::LeftButton);
        // Only OK writes the choice: in the cancel case the machine option is clicked yet 0 stays
        // stored. Either button must hide the dialog.
        QTest::mouseClick(c.ok ? form.okButton() : form.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << c.name;
        EXPECT_EQ(displayMode(), c.expected) << c.name;
    }
}

TEST_F(OpeTimeViewTest, TheBarHeadingFollowsDispModeInANewWindow) {
    const DisplayModeReset reset;
    const struct {
        int mode;
        QString heading;
    } cases[] = {{-1, u"作業機稼働状況"_s}, {0, u"エンジン稼働状況"_s}};
    for (const auto& c : cases) {
        saveDisplayMode(c.mode);
        // SetUp is called again inside the loop so that each mode is read by a freshly built view,
        // not by the one the fixture made first.
        SetUp(); // a newly opened window
        attach(daysRecord(1));
        const OperatingTitleRow& title = *view->titleRow();
        EXPECT_EQ(title.stateText(), c.heading);
        EXPECT_EQ(title.dateText(), u"日付"_s);
        EXPECT_EQ(title.timeText(), u"稼働時間"_s);
        EXPECT_EQ(title.refText(), u"備考"_s);
    }
    // An open view takes the setting at its next layout.
    saveDisplayMode(-1);
    // Widening by 10 pixels forces a new layout of the open view, and that is when it reads the
    // mode stored just before.
    view->resize(view->width() + 10, view->height());
    EXPECT_EQ(view->titleRow()->stateText(), u"作業機稼働状況"_s);
}
