// The data window as the operator meets it: layout below and above the minimum
// content size, the panel toggle, the tabs by model, the initial states by
// origin, the remembered size and the save question when closing.
#include "support/private_settings_home.h"
#include "support/ui_display_test_support.h"

#include "core/app_settings.h"
#include "core/day_time.h"
#include "core/settings_store.h"
#include "core/texts.h"
#include "ui/data_window/data_info_panel.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/real_time_frame.h"
#include "ui/graph/graph_bottom_bar.h"
#include "ui/graph/graph_view.h"
#include "ui/list/data_list_model.h"
#include "ui/list/data_list_view.h"
#include "ui/operating_time/operating_time_view.h"
#include "ui/print/print_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::px;

const double kStart = makeDayNumber(2009, 5, 12, 9, 5, 3);

class DataFormTest : public PrivateSettingsHome {
protected:
    // A window standing alone with its inner area at the given size.
    std::unique_ptr<DataWindow> openAlone(std::unique_ptr<DataSet> data, QSize inner) {
        // The window is created without a parent, so it stands alone and the returned pointer is
        // its only owner. The data go in before the resize, so every layout check sees a window
        // that already holds its data.
        auto form = std::make_unique<DataWindow>();
        form->allDataSet(std::move(data));
        form->resize(inner);
        return form;
    }
};

// --- Layout ------------------------------------------------------------------

struct ScrollCase {
    const char* name;
    // Negative values make the window smaller than the minimum content size. For example, -1
    // leaves it one pixel short in that direction.
    int widthDelta; // pixels from the minimum inner width
    int heightDelta;
    // Whether both scroll bars are expected to be visible. The two bars always share one state in
    // these cases.
    bool barsShown;
};

class DataFormScrollBars : public DataFormTest, public ::testing::WithParamInterface<ScrollCase> {};

// The test proves that a shortfall in one direction shows both bars. OnePixelNarrow has 300 spare
// pixels of height and still expects the vertical bar.
TEST_P(DataFormScrollBars, BothBarsShowWhenEitherDirectionIsShort) {
    const ScrollCase& c = GetParam();
    // Both minimums are converted from twips. The height is converted along the vertical axis,
    // because px takes an orientation and the two axes may convert differently.
    const int minW = px(DataWindow::kMinimumWidthTwips);
    const int minH = px(DataWindow::kMinimumHeightTwips, Qt::Vertical);
    const QSize inner(minW + c.widthDelta, minH + c.heightDelta);
    auto form = openAlone(test::makeSeries(10, kStart, ChannelKind::kTemperatureC), inner);

    EXPECT_EQ(!form->horizontalScrollBar()->isHidden(), c.barsShown);
    EXPECT_EQ(!form->verticalScrollBar()->isHidden(), c.barsShown);
    // The content never shrinks below the minimum, whatever the window size.
    const QSize base = form->content()->size();
    EXPECT_GE(base.width(), minW);
    EXPECT_GE(base.height(), minH);
    // With no bars, the viewport, the content and the window's inner size are all the same.
    if (!c.barsShown) {
        EXPECT_EQ(form->viewport()->size(), inner);
        EXPECT_EQ(base, inner);
        return;
    }
    // Each scroll bar is 250 twips thick, converted to pixels.
    const int bar = px(250);
    const QSize visible = form->viewport()->size();
    // Each bar takes its own thickness out of the opposite direction of the viewport.
    EXPECT_EQ(visible, QSize(inner.width() - bar, inner.height() - bar));
    // The range of each bar is how far the content overhangs the visible area. For example,
    // content 500 wide in a 400-wide viewport gives a maximum of 100.
    EXPECT_EQ(form->horizontalScrollBar()->maximum(), base.width() - visible.width());
    EXPECT_EQ(form->verticalScrollBar()->maximum(), base.height() - visible.height());
    // The vertical bar runs down the right edge and stops at the viewport's bottom. The horizontal
    // bar stops at the viewport's right edge, so the corner square stays empty.
    EXPECT_EQ(form->verticalScrollBar()->geometry(), QRect(inner.width() - bar, 0, bar, visible.height()));
    EXPECT_EQ(form->horizontalScrollBar()->geometry(), QRect(0, inner.height() - bar, visible.width(), bar));
    // A page step is 90% of the visible height and a single step is 10%. For example, a visible
    // height of 300 gives 270 and 30.
    EXPECT_EQ(form->verticalScrollBar()->pageStep(), std::lround(visible.height() * 0.9));
    EXPECT_EQ(form->verticalScrollBar()->singleStep(), std::lround(visible.height() * 0.1));
}

// AtTheMinimum shows that exactly the minimum counts as enough room. The lambda turns each case's
// name into its test name.
INSTANTIATE_TEST_SUITE_P(Sizes, DataFormScrollBars,
                         ::testing::Values(ScrollCase{"AtTheMinimum", 0, 0, false},
                                           ScrollCase{"Larger", 200, 150, false},
                                           ScrollCase{"OnePixelNarrow", -1, 300, true},
                                           ScrollCase{"OnePixelLow", 300, -1, true},
                                           ScrollCase{"SmallerBothWays", -200, -150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFormTest, ScrollingMovesTheContentAndEnlargingResetsIt) {
    const int minW = px(DataWindow::kMinimumWidthTwips);
    const int minH = px(DataWindow::kMinimumHeightTwips, Qt::Vertical);
    // The window starts 100 pixels too narrow and 80 too low, so both bars are shown.
    auto form =
        openAlone(test::makeSeries(10, kStart, ChannelKind::kTemperatureC), QSize(minW - 100, minH - 80));
    // The content moves opposite to the scroll values: its position is the negated horizontal and
    // vertical values.
    form->horizontalScrollBar()->setValue(form->horizontalScrollBar()->maximum());
    form->verticalScrollBar()->setValue(30);
    EXPECT_EQ(form->content()->pos(), QPoint(-form->horizontalScrollBar()->maximum(), -30));

    // Growing past the minimum in both directions hides the bars. It also sets their values back
    // to 0, so the content returns to the origin.
    form->resize(minW + 10, minH + 10);
    EXPECT_TRUE(form->horizontalScrollBar()->isHidden());
    EXPECT_EQ(form->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(form->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form->content()->pos(), QPoint(0, 0));
}

TEST_F(DataFormTest, PanelToggleGivesItsHeightToTheTabBarAndViews) {
    auto form = openAlone(test::makeSeries(10, kStart, ChannelKind::kTemperatureC), QSize(800, 600));
    // The window is shown and exposed before the test, because the mouse clicks and the focus
    // check need a visible window.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The panel's height in pixels. Both the tab bar and the toggle start right below the panel.
    const int panel = px(DataWindow::kPanelHeightTwips, Qt::Vertical);
    QWidget* list = form->view(DataWindow::kListTab);
    QPushButton* toggle = form->panelToggleButton();
    // The graph view's top is taken before any toggle, so the later positions can be compared with
    // it.
    const int viewTop = form->view(DataWindow::kGraphTab)->y();
    ASSERT_EQ(form->tabBar()->y(), panel);
    EXPECT_EQ(toggle->text(), Texts::settingsShownShort());
    EXPECT_EQ(toggle->y(), panel);
    EXPECT_FALSE(form->infoPanel()->isHidden());

    // Hiding the panel moves the tab bar and the toggle to the top. The views rise by exactly the
    // panel's height.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(form->infoPanel()->isHidden());
    EXPECT_EQ(toggle->text(), Texts::settingsHiddenShort());
    EXPECT_EQ(form->tabBar()->y(), 0);
    EXPECT_EQ(toggle->y(), 0);
    EXPECT_EQ(form->view(DataWindow::kGraphTab)->y(), viewTop - panel);
    // The list view keeps the graph view's height, so changing tabs after a toggle shows a view of
    // the same size.
    EXPECT_EQ(list->height(), form->view(DataWindow::kGraphTab)->height());
    // The focus goes to the tab bar. The toggle itself takes no focus, as the caption test checks.
    EXPECT_TRUE(form->tabBar()->hasFocus());

    // A second click brings everything back to where it was before the first click.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(form->infoPanel()->isHidden());
    EXPECT_EQ(toggle->text(), Texts::settingsShownShort());
    EXPECT_EQ(form->tabBar()->y(), panel);
    EXPECT_EQ(form->view(DataWindow::kGraphTab)->y(), viewTop);
}

TEST_F(DataFormTest, ViewsSitInsideTheTabBar) {
    auto form = openAlone(test::makeSeries(10, kStart, ChannelKind::kTemperatureC), QSize(900, 700));
    // The strip is the tab bar's own rectangle, stretched down to 100 twips above the content's
    // bottom.
    const QRect strip(form->tabBar()->geometry().topLeft(),
                      QSize(form->tabBar()->width(),
                            form->content()->height() - form->tabBar()->y() - px(100, Qt::Vertical)));
    // The tab bar keeps a margin of 100 twips on each side of the content.
    EXPECT_EQ(strip.left(), px(100));
    EXPECT_EQ(strip.width(), form->content()->width() - px(200));
    const QRect view = form->view(DataWindow::kListTab)->geometry();
    // A view sits 100 twips inside the strip at the left, the right and the bottom. Its top is at
    // least 350 twips below the strip's top, which leaves room for the tab headers.
    EXPECT_EQ(view.left(), strip.left() + px(100));
    EXPECT_EQ(view.width(), strip.width() - px(200));
    EXPECT_GE(view.top(), strip.top() + px(350, Qt::Vertical));
    EXPECT_EQ(view.bottom(), strip.bottom() - px(100, Qt::Vertical));
    const QPushButton* toggle = form->panelToggleButton();
    // The toggle's x is half of the strip's width left over beside the button.
    EXPECT_EQ(toggle->x(), (strip.width() - toggle->width()) / 2);
    // The frames of the panel keep 100 twips from its right edge.
    EXPECT_EQ(form->printSaveArea()->geometry().right() + 1, form->content()->width() - px(100));
    // The print and save area ends exactly at the panel's bottom edge.
    EXPECT_EQ(form->printSaveArea()->geometry().bottom() + 1,
              px(DataWindow::kPanelHeightTwips, Qt::Vertical));
}

// --- Tabs and initial states -------------------------------------------------

struct TabCase {
    const char* name;
    // The model number passed to makeSeries. It decides how many tabs the window has.
    int model;
    // How many tabs are expected, and the index of the tab selected when the window opens.
    int tabs;
    int selected;
};

class DataFormTabs : public DataFormTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(DataFormTabs, OperatingTimeModelsOpenOnTheThirdTab) {
    const TabCase& c = GetParam();
    // The series has 200 voltage points from a download, made with the case's model.
    auto form = openAlone(test::makeSeries(200, kStart, ChannelKind::kVoltage30, DataSet::kDownload, c.model),
                          QSize(900, 700));
    QTabBar* tabs = form->tabBar();
    ASSERT_EQ(tabs->count(), c.tabs);
    EXPECT_EQ(tabs->tabText(0), Texts::graph());
    EXPECT_EQ(tabs->tabText(1), Texts::list());
    EXPECT_EQ(tabs->currentIndex(), c.selected);
    // The operating-time view exists only when there are three tabs. For the two-tab model, view
    // returns null.
    EXPECT_EQ(form->view(DataWindow::kOperatingTimeTab) != nullptr, c.tabs == 3);
    // Only the selected tab's view is visible. The tab index is printed on failure.
    for (int tab = 0; tab < c.tabs; ++tab)
        EXPECT_EQ(!form->view(tab)->isHidden(), tab == c.selected) << tab;

    // Choosing another tab shows its view alone.
    tabs->setCurrentIndex(DataWindow::kListTab);
    for (int tab = 0; tab < c.tabs; ++tab)
        EXPECT_EQ(!form->view(tab)->isHidden(), tab == DataWindow::kListTab);
}

// The operating-time model opens on index 2. The temperature model opens on the graph tab, index
// 0.
INSTANTIATE_TEST_SUITE_P(Models, DataFormTabs,
                         ::testing::Values(TabCase{"OperatingTime", test::kOperatingTimeModel, 3, 2},
                                           TabCase{"Temperature", test::kTemperatureModel, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFormTest, OperatingTimeTabIsHeadedAndFilled) {
    // 3000 points of the operating-time model give the window a third tab.
    auto form = openAlone(test::makeSeries(3000, kStart, ChannelKind::kVoltage30, DataSet::kDownload,
                                           test::kOperatingTimeModel),
                          QSize(900, 700));
    EXPECT_EQ(form->tabBar()->tabText(2), Texts::operatingTable());
    // The operating-time view holds the same base data as the window, not a separate set.
    EXPECT_EQ(form->operatingTimeView()->baseData(), form->baseData());
}

struct OriginCase {
    const char* name;
    int origin;
    int model;
    // Whether the real-time area is visible.
    bool realTimeArea;
    // Whether the save button starts enabled.
    bool saveEnabled;
    // Whether the graph view starts with display changes enabled.
    bool displayChanges;
};

class DataFormOrigins : public DataFormTest, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(DataFormOrigins, InitialStatesFollowTheOrigin) {
    const OriginCase& c = GetParam();
    auto form =
        openAlone(test::makeSeries(5, kStart, ChannelKind::kVoltage30, c.origin, c.model), QSize(900, 700));
    // Each expected state is compared with the case. Only the auto-scroll switch is the same for
    // every origin, and it always starts checked.
    EXPECT_EQ(!form->realTimeArea()->isHidden(), c.realTimeArea);
    EXPECT_EQ(form->saveButton()->isEnabled(), c.saveEnabled);
    EXPECT_EQ(form->graphView()->displayChangeEnabled(), c.displayChanges);
    EXPECT_TRUE(form->autoScrollSwitch()->isChecked());
    // The window's title is the caption that dataFormCaption derives from the base data.
    EXPECT_EQ(form->windowTitle(), dataFormCaption(*form->baseData()));
}

// Downloaded data can be saved. Real-time data show the real-time area and lock both saving and
// display changes. File data cannot be saved unless the operating-time model applies.
INSTANTIATE_TEST_SUITE_P(
    Origins, DataFormOrigins,
    ::testing::Values(OriginCase{"Download", DataSet::kDownload, test::kTemperatureModel, false, true, true},
                      OriginCase{"RealTime", DataSet::kRealTime, test::kTemperatureModel, true, false, false},
                      OriginCase{"File", DataSet::kFile, test::kTemperatureModel, false, false, true},
                      // The operating-time table is edited in the window, so it can always be saved.
                      OriginCase{"FileWithOperatingTime", DataSet::kFile, test::kOperatingTimeModel, false,
                                 true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFormTest, CaptionsComeFromTheTextTable) {
    auto form = openAlone(test::makeSeries(5, kStart, ChannelKind::kTemperatureC), QSize(900, 700));
    EXPECT_EQ(form->saveButton()->text(), u"保存(csv)"_s);
    EXPECT_EQ(form->printButton()->text(), u"印刷"_s);
    EXPECT_EQ(form->realTimeArea()->title(), u"リアルタイム"_s);
    // The auto-scroll switch has no text of its own.
    EXPECT_EQ(form->autoScrollSwitch()->text(), QString());
    EXPECT_TRUE(form->printSaveArea()->title().isEmpty());
    // The toggle uses a 6-point font and takes no focus, so clicking it leaves the focus where the
    // window puts it.
    EXPECT_EQ(form->panelToggleButton()->font().pointSize(), 6);
    EXPECT_EQ(form->panelToggleButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(DataFormTest, InformationTextDescribesTheDataSet) {
    // Two temperature samples one minute apart, where 1/1440 is one minute of a day.
    auto data =
        test::makeDataSet({kStart, kStart + 1.0 / 1440}, {{ChannelKind::kTemperatureC, {20.0, 21.0}}});
    // The recognition name shown in the first row comes from the status.
    data->status()->recognitionName = u"A1"_s;
    auto form = openAlone(std::move(data), QSize(900, 700));
    const auto& info = form->infoPanel()->currentInformation();
    EXPECT_EQ(info.heading, u"ダウンロードデータ"_s);
    EXPECT_EQ(info.rows[0].label, u"認識名称"_s);
    EXPECT_EQ(info.rows[0].value, u"A1"_s);
    // Rows 1 and 2 are the first and last times. Row 4 is the point count with its unit, and rows
    // 5 and 6 come from the data set's status. Row 3 is not checked.
    EXPECT_EQ(info.rows[1].value, u"2009/05/12 09:05:03"_s);
    EXPECT_EQ(info.rows[2].value, u"2009/05/12 09:06:03"_s);
    EXPECT_EQ(info.rows[4].value, u"2点"_s);
    EXPECT_EQ(info.rows[5].value, u"MT820-TH"_s);
    EXPECT_EQ(info.rows[6].label, u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ"_s);

    // File data are headed by the caption; a new sample is shown after infoUpdate.
    auto file = test::makeSeries(3, kStart, ChannelKind::kTemperatureC, DataSet::kFile);
    // The file name kept in status()->others is quoted in the heading.
    file->status()->others = u"x.csv"_s;
    auto fileForm = openAlone(std::move(file), QSize(900, 700));
    EXPECT_EQ(fileForm->infoPanel()->currentInformation().heading, u"ファイルデータ - \"x.csv\""_s);
    auto sample = test::makeSeries(1, kStart + 1, ChannelKind::kTemperatureC);
    // Appending alone does not refresh the panel. After infoUpdate, the count goes from 3 to 4.
    fileForm->baseData()->append(*sample);
    fileForm->infoUpdate();
    EXPECT_EQ(fileForm->infoPanel()->currentInformation().rows[4].value, u"4点"_s);
}

TEST_F(DataFormTest, ProgressRatioIsTheListsFill) {
    DataWindow form;
    // A window with no data reports 0.
    EXPECT_EQ(form.dataSettingProgressRatio(), 0);
    // After 2500 points are handed over, the list holds every row and the ratio is 100.
    form.allDataSet(test::makeSeries(2500, kStart, ChannelKind::kTemperatureC));
    EXPECT_EQ(form.dataSettingProgressRatio(), 100);
    EXPECT_EQ(form.listView()->model()->rowCount(), 2500);
}

TEST_F(DataFormTest, PrintButtonsFollowThePrintFlagAndPrintTheSelectedTab) {
    auto form = openAlone(test::makeSeries(5, kStart, ChannelKind::kTemperatureC), QSize(900, 700));
    QPushButton* print = form->printButton();
    QPushButton* graphPrint = form->graphView()->bottomBar()->printButton();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(graphPrint->isEnabled());
    EXPECT_TRUE(print->toolTip().isEmpty());
    form->setPrintButtonsEnabled(false); // a real-time run
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(graphPrint->isEnabled());
    form->setPrintButtonsEnabled(true);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(graphPrint->isEnabled());

    // The spy records printRequested, whose first argument is the kind of print.
    QSignalSpy printed(form.get(), &DataWindow::printRequested);
    // Each click opens a print dialog. The dialog is deleted so the next click can open its own.
    // The ASSERT inside the lambda returns only from the lambda.
    const auto clickAndClose = [&](QPushButton* button) {
        button->click();
        ASSERT_NE(form->printDialog(), nullptr);
        delete form->printDialog();
    };
    // With the list tab current the window's button prints the list, and with the graph tab
    // current it prints the graph.
    form->tabBar()->setCurrentIndex(DataWindow::kListTab);
    clickAndClose(print);
    form->tabBar()->setCurrentIndex(DataWindow::kGraphTab);
    clickAndClose(print);
    // The graph's button is clicked while the graph tab is still current.
    clickAndClose(graphPrint); // the graph's own print button prints like the window's
    ASSERT_EQ(printed.count(), 3);
    // The signals come in the order of the clicks.
    EXPECT_EQ(printed[0][0].value<DataWindow::PrintKind>(), DataWindow::PrintKind::List);
    EXPECT_EQ(printed[1][0].value<DataWindow::PrintKind>(), DataWindow::PrintKind::Graph);
    EXPECT_EQ(printed[2][0].value<DataWindow::PrintKind>(), DataWindow::PrintKind::Graph);
}

// --- Size and closing ----------------------------------------------------------

class DataFormInArea : public DataFormTest {
protected:
    // The area is sized, shown and exposed before any window opens, because a new window's size is
    // worked out from the area's viewport.
    void SetUp() override {
        DataFormTest::SetUp();
        m_area.resize(1200, 900);
        m_area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_area));
    }
    // A window as the main window makes it: the widget of an MDI child.
    DataWindow* open(std::unique_ptr<DataSet> data) {
        // The window has no parent here. addSubWindow wraps it in an MDI child that becomes its
        // parent, which is how sub finds it again.
        auto* form = new DataWindow;
        m_prompt.openDialogExpected = false; // a data window never opens a file
        // Every question, message and file dialog goes to the scripted prompt, whose answers each
        // test sets up beforehand.
        form->setUserPrompt(&m_prompt);
        QMdiSubWindow* sub = m_area.addSubWindow(form);
        m_subWindows.push_back(sub);
        // The data are handed over only after the window is inside the area, so the sizing and the
        // initial states see an MDI child.
        form->allDataSet(std::move(data));
        return form;
    }
    // Returns null if the window is not inside an MDI child.
    static QMdiSubWindow* sub(DataWindow* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }
    static std::unique_ptr<DataSet> unsaved(int points = 5) {
        // Five temperature points. The tests that use this helper expect closing to ask the save
        // question until the data are saved.
        return test::makeSeries(points, kStart, ChannelKind::kTemperatureC);
    }

    QMdiArea m_area;
    test::ScriptedPrompt m_prompt;
    // A temporary folder for the save paths in the closing tests.
    QTemporaryDir m_dir;
    // Guarded pointers, which become null once a closed child is deleted.
    std::vector<QPointer<QMdiSubWindow>> m_subWindows;
};

// A file's heading (its long caption) starts inside the panel at every width and
// is cut with an ellipsis where the panel ends; a short one stays centred.
TEST(DataInfoPanelHeading, StartsInsideThePanelAndIsCutAtItsEdge) {
    QFont font;
    font.setPointSize(12);
    font.setBold(true);
    // All positions are measured with a bold 12-point font.
    const QFontMetricsF metrics(font);
    const QString longCaption = u"ファイルデータ - \"engine_2024_summer_very_long_file_name.csv\""_s;
    // The centre and the margin are pixel values passed to placeHeading, which checks against
    // them.
    const double centre = 133.0;
    const double margin = 6.0;
    const auto shortOne = DataInfoPanel::placeHeading(u"ダウンロードデータ"_s, metrics, centre, margin, 800);
    EXPECT_EQ(shortOne.text, u"ダウンロードデータ"_s);
    // A short heading in a width of 800 stays whole and centred: its left edge is the centre minus
    // half its advance.
    EXPECT_NEAR(shortOne.left, centre - metrics.horizontalAdvance(shortOne.text) / 2.0, 1e-9);
    // At a wide, a middle and a narrow width, the long caption starts no further left than the
    // margin. It ends no further right than the width minus the margin, with half a pixel allowed
    // for rounding.
    for (const double width : {1200.0, 500.0, 200.0}) {
        const auto placed = DataInfoPanel::placeHeading(longCaption, metrics, centre, margin, width);
        EXPECT_GE(placed.left, margin) << width;
        EXPECT_LE(placed.left + metrics.horizontalAdvance(placed.text), width - margin + 0.5) << width;
        EXPECT_TRUE(placed.text.startsWith(u"フ"_s)) << width; // its first character is seen
    }
}

TEST_F(DataFormInArea, FirstWindowTakesNinetyPercentOfTheArea) {
    DataWindow* form = open(unsaved());
    const QSize inner = m_area.viewport()->size();
    // The first window is 90% of the viewport in each direction, within one pixel for rounding. It
    // is also visible and active.
    EXPECT_NEAR(sub(form)->width(), inner.width() * 0.9, 1.0);
    EXPECT_NEAR(sub(form)->height(), inner.height() * 0.9, 1.0);
    EXPECT_TRUE(sub(form)->isVisible());
    EXPECT_EQ(m_area.activeSubWindow(), sub(form));
}

TEST_F(DataFormInArea, SizeIsRememberedInTwipsWhenClosing) {
    // With no points, closing asks nothing, so the close below always succeeds.
    DataWindow* form = open(test::makeSeries(0, kStart, ChannelKind::kTemperatureC));
    sub(form)->resize(700, 500);
    ASSERT_TRUE(sub(form)->close());
    // The size is stored as a whole number of twips, rounded from the pixel size. Width and height
    // are stored separately under DataForm.
    EXPECT_EQ(setting(appName(), u"DataForm"_s, u"SizeW"_s, {}).toInt(),
              std::lround(pixelsToTwips(700, nullptr)));
    EXPECT_EQ(setting(appName(), u"DataForm"_s, u"SizeH"_s, {}).toInt(),
              std::lround(pixelsToTwips(500, nullptr, Qt::Vertical)));

    // The next window opens at the stored size converted back to pixels, 700 by 500.
    DataWindow* next = open(unsaved());
    EXPECT_EQ(sub(next)->size(), QSize(700, 500));
}

TEST_F(DataFormInArea, SizeIsNotStoredWhenMaximised) {
    // A width stored beforehand must survive a close made while the window is maximised.
    saveSetting(appName(), u"DataForm"_s, u"SizeW"_s, u"9000"_s);
    DataWindow* form = open(test::makeSeries(0, kStart, ChannelKind::kTemperatureC));
    sub(form)->showMaximized();
    ASSERT_TRUE(sub(form)->close());
    EXPECT_EQ(setting(appName(), u"DataForm"_s, u"SizeW"_s, {}), u"9000"_s);
}

// A stored size that is no size, too large or below the window's minimum (the save
// button would be scrolled out of sight) gives way to the default.
TEST_F(DataFormInArea, StoredSizesThatCannotApplyAreIgnored) {
    const struct {
        const char16_t* width;
        const char16_t* height;
    } cases[] = {{u"abc", u"1e30"}, {u"3000", u"2000"}, {u"8549", u"6412"}};
    for (const auto& c : cases) {
        saveSetting(appName(), u"DataForm"_s, u"SizeW"_s, QString::fromUtf16(c.width));
        saveSetting(appName(), u"DataForm"_s, u"SizeH"_s, QString::fromUtf16(c.height));
        DataWindow* form = open(unsaved());
        const QSize inner = m_area.viewport()->size();
        // Every case falls back to the default of 90% of the viewport.
        EXPECT_NEAR(sub(form)->width(), inner.width() * 0.9, 1.0)
            << QString::fromUtf16(c.width).toStdString();
        EXPECT_NEAR(sub(form)->height(), inner.height() * 0.9, 1.0)
            << QString::fromUtf16(c.height).toStdString();
        // The data are marked saved, so closing this window later asks no question.
        form->baseData()->saved = true;
    }
}

struct CloseCase {
    const char* name;
    int points;
    // The data's origin. File data close without asking, as the first cases show.
    int origin;
    // The answers are given in turn to the save question.
    std::deque<QuestionAnswer> answers; // to the save question
    bool chooseFile;                    // the save dialog returns a path
    // Points the save to a folder that does not exist, so the write fails.
    bool unwritablePath;
    // What close is expected to return, and whether the question is expected to be asked.
    bool closes;
    bool asked;
    // Whether the file exists afterwards, and whether the failure is reported.
    bool saved;
    bool failureMessage;
};

class DataFormClosing : public DataFormInArea, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DataFormClosing, SaveQuestionRules) {
    const CloseCase& c = GetParam();
    ASSERT_TRUE(m_dir.isValid());
    DataWindow* form = open(test::makeSeries(c.points, kStart, ChannelKind::kTemperatureC, c.origin));
    // The guarded pointer shows whether the window was deleted by the close.
    QPointer<DataWindow> alive(form);
    // The caption is read before closing, because the window may be gone afterwards.
    const QString caption = form->caption();
    const QString path =
        c.unwritablePath ? m_dir.filePath(u"missing/folder/x.csv"_s) : m_dir.filePath(u"x.csv"_s);
    m_prompt.yesNoCancelAnswers = c.answers;
    // Without chooseFile the save answer stays unset, and the save dialog counts as cancelled.
    if (c.chooseFile) m_prompt.saveAnswer = path;
    // closeRequested is emitted once for each close attempt, whether or not the window then
    // closes.
    QSignalSpy unload(form, &DataWindow::closeRequested);

    EXPECT_EQ(sub(form)->close(), c.closes);
    EXPECT_EQ(unload.count(), 1);
    if (c.asked) {
        ASSERT_EQ(m_prompt.questions.size(), 1);
        // The question quotes the window's caption.
        EXPECT_EQ(m_prompt.questions[0], u" '"_s + caption + u"' のデータを保存しますか？"_s);
    } else {
        EXPECT_TRUE(m_prompt.questions.isEmpty());
    }
    // The file exists only when the save was written.
    EXPECT_EQ(QFileInfo::exists(path), c.saved);
    // The failure's message, followed by the file and the system's reason.
    const bool toldFailure =
        std::any_of(m_prompt.messages.begin(), m_prompt.messages.end(),
                    [](const QString& m) { return m.startsWith(Texts::fileNotSaved() + u'\n'); });
    EXPECT_EQ(toldFailure, c.failureMessage);
    if (!c.closes) {
        // The data stay with the open window, still unsaved, and the next close asks again.
        ASSERT_FALSE(alive.isNull());
        EXPECT_FALSE(form->baseData()->saved);
        // The next close is answered No, which closes without saving and leaves no window behind.
        m_prompt.yesNoCancelAnswers = {QuestionAnswer::No};
        EXPECT_TRUE(sub(form)->close());
    }
}

constexpr auto kYes = QuestionAnswer::Yes;

// Each case traces one path. An empty set or file data close without a question. No closes with
// nothing written, and Cancel keeps the window. Yes with a path writes and closes, Yes with a
// cancelled dialog keeps the window, and Yes with an unwritable path keeps it and reports the
// failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFormClosing,
    ::testing::Values(
        CloseCase{
            "EmptyDataSetAsksNothing", 0, DataSet::kDownload, {}, false, false, true, false, false, false},
        CloseCase{"FileDataAreSaved", 5, DataSet::kFile, {}, false, false, true, false, false, false},
        CloseCase{"NoClosesWithoutSaving",
                  5,
                  DataSet::kDownload,
                  {QuestionAnswer::No},
                  false,
                  false,
                  true,
                  true,
                  false,
                  false},
        CloseCase{"CancelKeepsTheWindow",
                  5,
                  DataSet::kRealTime,
                  {QuestionAnswer::Cancel},
                  false,
                  false,
                  false,
                  true,
                  false,
                  false},
        CloseCase{"YesSavesAndCloses", 5, DataSet::kDownload, {kYes}, true, false, true, true, true, false},
        CloseCase{"CancelledSaveDialogKeepsTheWindow",
                  5,
                  DataSet::kDownload,
                  {kYes},
                  false,
                  false,
                  false,
                  true,
                  false,
                  false},
        CloseCase{"FailedWriteKeepsTheWindow",
                  5,
                  DataSet::kRealTime,
                  {kYes},
                  true,
                  true,
                  false,
                  true,
                  false,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The real question: Yes, No and Cancel, Yes the default; Esc is Cancel and
// keeps the window with its data.
TEST_F(DataFormInArea, EscOnTheRealSaveQuestionKeepsTheWindow) {
    DataWindow* form = open(unsaved());
    // With no scripted prompt, the window shows a real message box.
    form->setUserPrompt(nullptr);
    QPointer<DataWindow> alive(form);
    QStringList buttons;
    // close blocks inside the modal box's event loop. A zero timer runs inside that loop, finds
    // the box and answers it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The text of each of the three standard buttons the box has is collected, so their count
        // can be checked after the box is gone.
        for (const QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            if (box->button(b) != nullptr) buttons << box->button(b)->text();
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape counts as Cancel: close returns false, and the window stays visible with its data
    // unsaved.
    EXPECT_FALSE(sub(form)->close());
    EXPECT_EQ(buttons.size(), 3);
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(sub(form)->isVisible());
    EXPECT_FALSE(form->baseData()->saved);
    // The data are marked saved, so any later close does not block on another real box.
    form->baseData()->saved = true;
}

TEST_F(DataFormInArea, SavedDataAreNotAskedAgain) {
    ASSERT_TRUE(m_dir.isValid());
    DataWindow* form = open(unsaved());
    // The save dialog returns this path, so the click writes the file and marks the data saved.
    m_prompt.saveAnswer = m_dir.filePath(u"saved.csv"_s);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(form->baseData()->saved);
    EXPECT_TRUE(sub(form)->close());
    EXPECT_TRUE(m_prompt.questions.isEmpty());
}

TEST_F(DataFormInArea, AskToSaveAloneDoesNotClose) {
    DataWindow* form = open(unsaved());
    m_prompt.yesNoCancelAnswers = {QuestionAnswer::No};
    // askToSave returns true when the answer is No. It asks exactly once and leaves the window
    // open.
    EXPECT_TRUE(form->askToSave());
    EXPECT_TRUE(sub(form)->isVisible());
    EXPECT_EQ(m_prompt.questions.size(), 1);
}

} // namespace
} // namespace talix
