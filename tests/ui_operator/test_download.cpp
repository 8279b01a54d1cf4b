// Stopping a recording and downloading it through the operation panel: the
// progress display runs while the records arrive, a data window opens with them,
// and only then is the logger's data marked as downloaded.
#include "operator_test_support.h"

#include "core/lang_japanese.h"
#include "model/hard_status.h"
#include "opetime/ope_time.h"
#include "opetime/ope_time_one_day.h"
#include "ui/display/data_form.h"
#include "ui/operator/message_form.h"
#include "ui/operator/progress_display.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

namespace talix::test {
namespace {

QList<DataForm*> DataWindows(MainForm& main) {
    QList<DataForm*> forms;
    for (QMdiSubWindow* window : main.MdiArea()->subWindowList())
        if (auto* form = qobject_cast<DataForm*>(window->widget())) forms << form;
    return forms;
}

TEST_F(OperatorWindowsTest, StopAndDownloadOfAWrappedMemoryOpensADataWindowThenMarksIt) {
    ASSERT_TRUE(PlugInAndConnect());
    const Class_HardStatus before = *Status().GetCurrentStatus();
    ASSERT_EQ(before.HARDSTAT_LOOP_COUNT, 1); // the memory has wrapped once
    ASSERT_EQ(before.HARDSTAT_REC_POINT(), 30000);
    ASSERT_EQ(Panel().LogCommand(1)->text(), Lang().LANG_0080());
    lines.clear();

    // What the progress display shows, seen every 2 ms.
    QStringList messages;
    double highestDownloadRate = -1.0;
    bool mainWindowWasDisabled = false;
    qsizetype linesWhenWindowOpened = -1;
    const auto watch = [&] {
        if (MessageForm* window = Main().Progress().Window(); window != nullptr && window->isVisible()) {
            if (!messages.contains(window->Message())) messages << window->Message();
            if (window->Message() == Lang().LANG_0046())
                highestDownloadRate = std::max(highestDownloadRate, window->Rate());
            EXPECT_EQ(window->windowTitle(), AppName());
        }
        if (Main().Progress().IsActive() && !Main().IsMainWindowEnabled()) mainWindowWasDisabled = true;
        if (linesWhenWindowOpened < 0 && !DataWindows(Main()).isEmpty()) linesWhenWindowOpened = lines.size();
    };

    Panel().LogCommand(1)->click();
    ASSERT_TRUE(WaitFor(
        [&] {
            watch();
            return lines.contains(QStringLiteral("48 01")) && Idle();
        },
        120'000));

    EXPECT_EQ(lines.first(), QStringLiteral("17"));
    EXPECT_TRUE(messages.contains(Lang().LANG_0046()));
    EXPECT_GT(highestDownloadRate, 0.0);
    EXPECT_LE(highestDownloadRate, 50.0); // the transfer is the first half of the bar
    EXPECT_TRUE(mainWindowWasDisabled);

    // One data window with every record, opened before the mark was sent.
    const QList<DataForm*> forms = DataWindows(Main());
    ASSERT_EQ(forms.size(), 1);
    ASSERT_NE(forms[0]->BaseData(), nullptr);
    EXPECT_EQ(forms[0]->BaseData()->Size(), 30000);
    ASSERT_GE(linesWhenWindowOpened, 0);
    EXPECT_FALSE(lines.mid(0, linesWhenWindowOpened).contains(QStringLiteral("48 01")));
    EXPECT_EQ(lines.last(), QStringLiteral("48 01"));
    EXPECT_TRUE(logger->engine().state().downloaded);

    // The voltage logger's window opens on its operating-time page, and the engine's runs
    // give hours on some days.
    EXPECT_EQ(forms[0]->MainTabStrip()->currentIndex(), DataForm::kOperatingTimeTab);
    const auto& opeTime = forms[0]->BaseData()->HardStatus()->OpeTime;
    ASSERT_NE(opeTime, nullptr);
    int daysWithHours = 0;
    for (int day = 0; day < opeTime->DayCount(); ++day)
        if (opeTime->GetOneDay(day)->G_Data().GetOpeTime() > 0.0f) ++daysWithHours;
    EXPECT_GE(opeTime->DayCount(), 20);
    EXPECT_GT(daysWithHours, 5);
    EXPECT_GT(opeTime->AccumulationOpeTime(), 0.0f);

    // The progress display has ended; the panel shows the stopped logger.
    EXPECT_FALSE(Main().Progress().IsActive());
    EXPECT_EQ(Main().Progress().Window(), nullptr);
    EXPECT_TRUE(Main().IsMainWindowEnabled());
    EXPECT_FALSE(Main().ProgressRatioTimer()->isActive());
    EXPECT_EQ(Status().GetCurrentStatus()->HARDSTAT_DOWNLOAD_FLAG, 16);
    EXPECT_EQ(Panel().LogCommand(1)->text(), Lang().LANG_0042());
    EXPECT_TRUE(ShownMessageBoxes(Main()).isEmpty());
    // The new window is listed first in the Window menu.
    EXPECT_TRUE(WaitFor(
        [&] { return !Main().WindowList().isEmpty() && Main().WindowList().first()->widget() == forms[0]; }));
}

} // namespace
} // namespace talix::test
