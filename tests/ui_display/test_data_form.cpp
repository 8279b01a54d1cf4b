// The data window as the operator meets it: layout below and above the minimum
// content size, the panel toggle, the tabs by model, the initial states by
// origin, the remembered size and the save question when closing.
#include "../support/private_settings_home.h"
#include "ui_display_test_support.h"

#include "core/app_settings.h"
#include "core/day_time.h"
#include "core/lang_japanese.h"
#include "core/settings_store.h"
#include "ui/display/control_operating_time.h"
#include "ui/display/data_form.h"
#include "ui/display/data_form_info_panel.h"
#include "ui/display/data_form_real_frame.h"
#include "ui/display/data_graph.h"
#include "ui/display/data_list.h"
#include "ui/display/graph_bottom_bar.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::Px;

// A day number in which 1.0 is one day: the information test below expects kStart to show as
// 2009/05/12 09:05:03 and kStart + 1/1440 as one minute later.
const double kStart = MakeDayNumber(2009, 5, 12, 9, 5, 3);

class DataFormTest : public PrivateSettingsHome {
protected:
    // A window standing alone with its inner area at the given size.
    std::unique_ptr<DataForm> OpenAlone(std::unique_ptr<Class_AllData> data, QSize inner) {
        // The form is built, given its data and resized without being shown, so the layout checks
        // depend on the size alone.
        auto form = std::make_unique<DataForm>();
        form->AllDataSet(std::move(data));
        form->resize(inner);
        return form;
    }
};

// --- Layout ------------------------------------------------------------------

struct ScrollCase {
    const char* name;
    // Pixels added to the minimum inner size; a negative value makes that direction too short.
    int widthDelta; // pixels from the minimum inner width
    int heightDelta;
    bool barsShown;
};

class DataFormScrollBars : public DataFormTest, public ::testing::WithParamInterface<ScrollCase> {};

// A short direction shows both bars: OnePixelNarrow has width minW - 1 and height minH + 300, yet
// both bars appear. The content picture never shrinks below the minimum, and without bars the
// visible area and the content both equal the inner size.
TEST_P(DataFormScrollBars, BothBarsShowWhenEitherDirectionIsShort) {
    const ScrollCase& c = GetParam();
    const int minW = Px(DataForm::kMinimumWidthTwips);
    const int minH = Px(DataForm::kMinimumHeightTwips, Qt::Vertical);
    const QSize inner(minW + c.widthDelta, minH + c.heightDelta);
    auto form = OpenAlone(test::MakeSeries(10, kStart, Class_DataKind::kTemperatureC), inner);

    EXPECT_EQ(!form->WindowHScroll()->isHidden(), c.barsShown);
    EXPECT_EQ(!form->WindowVScroll()->isHidden(), c.barsShown);
    const QSize base = form->BasePicture()->size();
    EXPECT_GE(base.width(), minW);
    EXPECT_GE(base.height(), minH);
    if (!c.barsShown) {
        EXPECT_EQ(form->WindowPicture()->size(), inner);
        EXPECT_EQ(base, inner);
        return;
    }
    // A bar is 250 twips thick and takes room in both directions. So the visible area is the inner
    // size minus one bar each way, and each bar's maximum is how far the content exceeds that
    // area.
    const int bar = Px(250);
    const QSize visible = form->WindowPicture()->size();
    EXPECT_EQ(visible, QSize(inner.width() - bar, inner.height() - bar));
    EXPECT_EQ(form->WindowHScroll()->maximum(), base.width() - visible.width());
    EXPECT_EQ(form->WindowVScroll()->maximum(), base.height() - visible.height());
    EXPECT_EQ(form->WindowVScroll()->geometry(), QRect(inner.width() - bar, 0, bar, visible.height()));
    EXPECT_EQ(form->WindowHScroll()->geometry(), QRect(0, inner.height() - bar, visible.width(), bar));
    EXPECT_EQ(form->WindowVScroll()->pageStep(), std::lround(visible.height() * 0.9));
    EXPECT_EQ(form->WindowVScroll()->singleStep(), std::lround(visible.height() * 0.1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataFormScrollBars,
                         ::testing::Values(ScrollCase{"AtTheMinimum", 0, 0, false},
                                           ScrollCase{"Larger", 200, 150, false},
                                           ScrollCase{"OnePixelNarrow", -1, 300, true},
                                           ScrollCase{"OnePixelLow", 300, -1, true},
                                           ScrollCase{"SmallerBothWays", -200, -150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scrolling moves the content picture by the negated bar values. Growing the window past the
// minimum hides the bars, zeroes them and puts the content back at the origin.
TEST_F(DataFormTest, ScrollingMovesTheContentAndEnlargingResetsIt) {
    const int minW = Px(DataForm::kMinimumWidthTwips);
    const int minH = Px(DataForm::kMinimumHeightTwips, Qt::Vertical);
    auto form =
        OpenAlone(test::MakeSeries(10, kStart, Class_DataKind::kTemperatureC), QSize(minW - 100, minH - 80));
    form->WindowHScroll()->setValue(form->WindowHScroll()->maximum());
    form->WindowVScroll()->setValue(30);
    EXPECT_EQ(form->BasePicture()->pos(), QPoint(-form->WindowHScroll()->maximum(), -30));

    // Ten pixels above the minimum in both directions, so neither bar is needed.
    form->resize(minW + 10, minH + 10);
    EXPECT_TRUE(form->WindowHScroll()->isHidden());
    EXPECT_EQ(form->WindowHScroll()->value(), 0);
    EXPECT_EQ(form->WindowVScroll()->value(), 0);
    EXPECT_EQ(form->BasePicture()->pos(), QPoint(0, 0));
}

TEST_F(DataFormTest, PanelToggleGivesItsHeightToTheTabStripAndViews) {
    auto form = OpenAlone(test::MakeSeries(10, kStart, Class_DataKind::kTemperatureC), QSize(800, 600));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The panel height in pixels, which is where the tab strip and the toggle button start while
    // the panel is shown.
    const int panel = Px(DataForm::kPanelHeightTwips, Qt::Vertical);
    QWidget* list = form->View(DataForm::kListTab);
    QPushButton* toggle = form->MianControlDispSelectCommand();
    const int viewTop = form->View(DataForm::kGraphTab)->y();
    ASSERT_EQ(form->MainTabStrip()->y(), panel);
    EXPECT_EQ(toggle->text(), Lang().LANG_0007());
    EXPECT_EQ(toggle->y(), panel);
    EXPECT_FALSE(form->MianControlPicture()->isHidden());

    // The first click hides the panel and swaps the caption from LANG_0007 to LANG_0009. It moves
    // the strip and the toggle to the top and shifts each view up by exactly the panel height. The
    // list stays as tall as the graph, and the strip takes the focus.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(form->MianControlPicture()->isHidden());
    EXPECT_EQ(toggle->text(), Lang().LANG_0009());
    EXPECT_EQ(form->MainTabStrip()->y(), 0);
    EXPECT_EQ(toggle->y(), 0);
    EXPECT_EQ(form->View(DataForm::kGraphTab)->y(), viewTop - panel);
    EXPECT_EQ(list->height(), form->View(DataForm::kGraphTab)->height());
    EXPECT_TRUE(form->MainTabStrip()->hasFocus());

    // A second click restores the panel, its caption and the earlier positions.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(form->MianControlPicture()->isHidden());
    EXPECT_EQ(toggle->text(), Lang().LANG_0007());
    EXPECT_EQ(form->MainTabStrip()->y(), panel);
    EXPECT_EQ(form->View(DataForm::kGraphTab)->y(), viewTop);
}

TEST_F(DataFormTest, ViewsSitInsideTheTabStrip) {
    auto form = OpenAlone(test::MakeSeries(10, kStart, Class_DataKind::kTemperatureC), QSize(900, 700));
    // The strip's rectangle is built here, ending 100 twips above the bottom of the content
    // picture.
    const QRect strip(
        form->MainTabStrip()->geometry().topLeft(),
        QSize(form->MainTabStrip()->width(),
              form->BasePicture()->height() - form->MainTabStrip()->y() - Px(100, Qt::Vertical)));
    // Margins in twips: the strip stands 100 from each side. A view sits 100 inside the strip on
    // each side, at least 350 below the strip top and 100 above its bottom.
    EXPECT_EQ(strip.left(), Px(100));
    EXPECT_EQ(strip.width(), form->BasePicture()->width() - Px(200));
    const QRect view = form->View(DataForm::kListTab)->geometry();
    EXPECT_EQ(view.left(), strip.left() + Px(100));
    EXPECT_EQ(view.width(), strip.width() - Px(200));
    EXPECT_GE(view.top(), strip.top() + Px(350, Qt::Vertical));
    EXPECT_EQ(view.bottom(), strip.bottom() - Px(100, Qt::Vertical));
    const QPushButton* toggle = form->MianControlDispSelectCommand();
    // The toggle's x is half the room left beside it on the strip width; a 600-pixel strip and a
    // 40-pixel button give 280.
    EXPECT_EQ(toggle->x(), (strip.width() - toggle->width()) / 2);
    // The frames of the panel keep 100 twips from its right edge.
    EXPECT_EQ(form->DataSaveFrame()->geometry().right() + 1, form->BasePicture()->width() - Px(100));
    EXPECT_EQ(form->DataSaveFrame()->geometry().bottom() + 1, Px(DataForm::kPanelHeightTwips, Qt::Vertical));
}

// --- Tabs and initial states -------------------------------------------------

struct TabCase {
    const char* name;
    int model;
    int tabs;
    int selected;
};

class DataFormTabs : public DataFormTest, public ::testing::WithParamInterface<TabCase> {};

// The model decides the tabs. The operating-time model gets a third tab and opens on it at index
// 2, while a temperature model gets two tabs and opens on the first. View(kOperatingTimeTab) is
// null when there are only two.
TEST_P(DataFormTabs, OperatingTimeModelsOpenOnTheThirdTab) {
    const TabCase& c = GetParam();
    auto form = OpenAlone(
        test::MakeSeries(200, kStart, Class_DataKind::kVoltage30, Class_AllData::kDownload, c.model),
        QSize(900, 700));
    QTabBar* tabs = form->MainTabStrip();
    ASSERT_EQ(tabs->count(), c.tabs);
    EXPECT_EQ(tabs->tabText(0), Lang().LANG_0040());
    EXPECT_EQ(tabs->tabText(1), Lang().LANG_0070());
    EXPECT_EQ(tabs->currentIndex(), c.selected);
    EXPECT_EQ(form->View(DataForm::kOperatingTimeTab) != nullptr, c.tabs == 3);
    // Only the selected tab's view is shown, both at opening and after the list tab is chosen.
    for (int tab = 0; tab < c.tabs; ++tab)
        EXPECT_EQ(!form->View(tab)->isHidden(), tab == c.selected) << tab;

    // Choosing another tab shows its view alone.
    tabs->setCurrentIndex(DataForm::kListTab);
    for (int tab = 0; tab < c.tabs; ++tab)
        EXPECT_EQ(!form->View(tab)->isHidden(), tab == DataForm::kListTab);
}

INSTANTIATE_TEST_SUITE_P(Models, DataFormTabs,
                         ::testing::Values(TabCase{"OperatingTime", test::kOperatingTimeModel, 3, 2},
                                           TabCase{"Temperature", test::kTemperatureModel, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFormTest, OperatingTimeTabIsHeadedAndFilled) {
    auto form = OpenAlone(test::MakeSeries(3000, kStart, Class_DataKind::kVoltage30, Class_AllData::kDownload,
                                           test::kOperatingTimeModel),
                          QSize(900, 700));
    EXPECT_EQ(form->MainTabStrip()->tabText(2), Lang().LANG_OPE_Table());
    // The operating-time control holds the same data pointer as the window.
    EXPECT_EQ(form->Control_OperatingTime1()->BaseData(), form->BaseData());
}

struct OriginCase {
    const char* name;
    int origin;
    int model;
    bool realFrame;
    bool saveEnabled;
    bool displayChanges;
};

class DataFormOrigins : public DataFormTest, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(DataFormOrigins, InitialStatesFollowTheOrigin) {
    const OriginCase& c = GetParam();
    auto form = OpenAlone(test::MakeSeries(5, kStart, Class_DataKind::kVoltage30, c.origin, c.model),
                          QSize(900, 700));
    // The real-time frame is shown only for real-time data. The auto check starts checked while
    // the timer stays stopped, and the caption comes from GetDataFormCaption.
    EXPECT_EQ(!form->RealFrame()->isHidden(), c.realFrame);
    EXPECT_EQ(form->FileSaveCommand()->isEnabled(), c.saveEnabled);
    EXPECT_EQ(form->Control_DataGraph1()->DispChangeEnableFrag(), c.displayChanges);
    EXPECT_TRUE(form->RealAutoCheck()->isChecked());
    EXPECT_FALSE(form->RealTimer()->isActive());
    EXPECT_EQ(form->windowTitle(), GetDataFormCaption(*form->BaseData()));
}

// Saving is enabled for downloads and for file data with the operating-time table, but not for
// plain file data or real-time data. Graph display changes are off only for real-time data.
INSTANTIATE_TEST_SUITE_P(
    Origins, DataFormOrigins,
    ::testing::Values(
        OriginCase{"Download", Class_AllData::kDownload, test::kTemperatureModel, false, true, true},
        OriginCase{"RealTime", Class_AllData::kRealTime, test::kTemperatureModel, true, false, false},
        OriginCase{"File", Class_AllData::kFile, test::kTemperatureModel, false, false, true},
        // The operating-time table is edited in the window, so it can always be saved.
        OriginCase{"FileWithOperatingTime", Class_AllData::kFile, test::kOperatingTimeModel, false, true,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFormTest, CaptionsComeFromTheTextTable) {
    auto form = OpenAlone(test::MakeSeries(5, kStart, Class_DataKind::kTemperatureC), QSize(900, 700));
    EXPECT_EQ(form->FileSaveCommand()->text(), u"保存(csv)"_s);
    EXPECT_EQ(form->PrintOutCommand()->text(), u"印刷"_s);
    EXPECT_EQ(form->RealFrame()->title(), u"リアルタイム"_s);
    // The auto check has no caption of its own, and the save frame has no title.
    EXPECT_EQ(form->RealAutoCheck()->text(), QString());
    EXPECT_TRUE(form->DataSaveFrame()->title().isEmpty());
    EXPECT_EQ(form->MianControlDispSelectCommand()->font().pointSize(), 6);
    EXPECT_EQ(form->MianControlDispSelectCommand()->focusPolicy(), Qt::NoFocus);
}

TEST_F(DataFormTest, InformationTextDescribesTheDataSet) {
    // Two samples one minute apart, so the end row reads 09:06:03 and the count row reads 2点.
    auto data =
        test::MakeDataSet({kStart, kStart + 1.0 / 1440}, {{Class_DataKind::kTemperatureC, {20.0, 21.0}}});
    data->HardStatus()->HARDSTAT_RECOGNITION_NAME = u"A1"_s;
    auto form = OpenAlone(std::move(data), QSize(900, 700));
    // Rows by index: 0 is the recognition name, 1 the start, 2 the end, 4 the point count, 5 the
    // model text and 6 the firmware label.
    const auto& info = form->MianControlPicture()->CurrentInformation();
    EXPECT_EQ(info.heading, u"ダウンロードデータ"_s);
    EXPECT_EQ(info.rows[0].label, u"認識名称"_s);
    EXPECT_EQ(info.rows[0].value, u"A1"_s);
    EXPECT_EQ(info.rows[1].value, u"2009/05/12 09:05:03"_s);
    EXPECT_EQ(info.rows[2].value, u"2009/05/12 09:06:03"_s);
    EXPECT_EQ(info.rows[4].value, u"2点"_s);
    EXPECT_EQ(info.rows[5].value, u"MT820-TH"_s);
    EXPECT_EQ(info.rows[6].label, u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ"_s);

    // File data are headed by the caption; a new sample is shown after InfoUpdate.
    auto file = test::MakeSeries(3, kStart, Class_DataKind::kTemperatureC, Class_AllData::kFile);
    file->HardStatus()->HARDSTAT_OTHERS = u"x.csv"_s;
    auto fileForm = OpenAlone(std::move(file), QSize(900, 700));
    EXPECT_EQ(fileForm->MianControlPicture()->CurrentInformation().heading, u"ファイルデータ - \"x.csv\""_s);
    auto sample = test::MakeSeries(1, kStart + 1, Class_DataKind::kTemperatureC);
    fileForm->BaseData()->DataAdd(*sample);
    fileForm->InfoUpdate();
    EXPECT_EQ(fileForm->MianControlPicture()->CurrentInformation().rows[4].value, u"4点"_s);
}

// The ratio is 0 before any data and 100 once all 2500 rows are in the list model.
TEST_F(DataFormTest, ProgressRatioIsTheListsFill) {
    DataForm form;
    EXPECT_EQ(form.DataSettingProgressRatio(), 0);
    form.AllDataSet(test::MakeSeries(2500, kStart, Class_DataKind::kTemperatureC));
    EXPECT_EQ(form.DataSettingProgressRatio(), 100);
    EXPECT_EQ(form.Control_DataList1()->DataListView()->model()->rowCount(), 2500);
}

TEST_F(DataFormTest, PrintButtonWaitsForPrinting) {
    auto form = OpenAlone(test::MakeSeries(5, kStart, Class_DataKind::kTemperatureC), QSize(900, 700));
    QPushButton* print = form->PrintOutCommand();
    QPushButton* graphPrint = form->Control_DataGraph1()->BottomBar()->GraphPrintOutCommand();
    // Printing starts unavailable: both print buttons are disabled and the window's button carries
    // a tooltip. Turning the graph flag on alone does not enable it.
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(graphPrint->isEnabled());
    EXPECT_FALSE(print->toolTip().isEmpty());
    form->GraphPrintOutCommandEnabled(true);
    EXPECT_FALSE(print->isEnabled());

    // With printing available, both buttons are enabled and the tooltip clears. Turning the graph
    // flag off, as in a real-time run, disables both again.
    form->SetPrintingAvailable(true);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(graphPrint->isEnabled());
    EXPECT_TRUE(print->toolTip().isEmpty());
    form->GraphPrintOutCommandEnabled(false); // a real-time run
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(graphPrint->isEnabled());
    form->GraphPrintOutCommandEnabled(true);

    // The printed kind follows the current tab: List from the list tab and Graph from the graph
    // tab. The graph's own button also gives Graph, so the order is List, Graph, Graph.
    QSignalSpy printed(form.get(), &DataForm::PrintRequested);
    form->MainTabStrip()->setCurrentIndex(DataForm::kListTab);
    print->click();
    form->MainTabStrip()->setCurrentIndex(DataForm::kGraphTab);
    print->click();
    graphPrint->click(); // the graph's own print button prints like the window's
    ASSERT_EQ(printed.count(), 3);
    EXPECT_EQ(printed[2][0].value<DataForm::PrintKind>(), DataForm::PrintKind::Graph);
    EXPECT_EQ(printed[0][0].value<DataForm::PrintKind>(), DataForm::PrintKind::List);
    EXPECT_EQ(printed[1][0].value<DataForm::PrintKind>(), DataForm::PrintKind::Graph);
}

// --- Size and closing ----------------------------------------------------------

class DataFormInArea : public DataFormTest {
protected:
    // The area is 1200 by 900 pixels, shown and exposed before any window opens, so tests can
    // check visibility and the active sub-window.
    void SetUp() override {
        DataFormTest::SetUp();
        area_.resize(1200, 900);
        area_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area_));
    }
    // A window as the main window makes it: the widget of an MDI child.
    DataForm* Open(std::unique_ptr<Class_AllData> data) {
        auto* form = new DataForm;
        // Set before the data arrive, so any question asked from then on is answered by prompt_.
        form->SetUserPrompt(&prompt_);
        QMdiSubWindow* sub = area_.addSubWindow(form);
        // A QPointer becomes null if its sub-window is destroyed, so the list never holds a
        // dangling pointer.
        subWindows_.push_back(sub);
        form->AllDataSet(std::move(data));
        return form;
    }
    // Open puts the form inside a QMdiSubWindow, which becomes its parent widget.
    static QMdiSubWindow* Sub(DataForm* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }
    // Five samples with the default origin; closing a form that holds them asks the save question,
    // as the FileSaveCheck test shows.
    static std::unique_ptr<Class_AllData> Unsaved(int points = 5) {
        return test::MakeSeries(points, kStart, Class_DataKind::kTemperatureC);
    }

    QMdiArea area_;
    test::ScriptedPrompt prompt_;
    QTemporaryDir dir_;
    std::vector<QPointer<QMdiSubWindow>> subWindows_;
};

TEST_F(DataFormInArea, FirstWindowTakesNinetyPercentOfTheArea) {
    DataForm* form = Open(Unsaved());
    const QSize inner = area_.viewport()->size();
    // Ninety percent of the viewport in each direction, within a pixel for rounding: a 1000 by 800
    // viewport gives about 900 by 720.
    EXPECT_NEAR(Sub(form)->width(), inner.width() * 0.9, 1.0);
    EXPECT_NEAR(Sub(form)->height(), inner.height() * 0.9, 1.0);
    EXPECT_TRUE(Sub(form)->isVisible());
    EXPECT_EQ(area_.activeSubWindow(), Sub(form));
}

TEST_F(DataFormInArea, SizeIsRememberedInTwipsWhenClosing) {
    // An empty data set, so closing asks nothing and the size is stored without a question.
    DataForm* form = Open(test::MakeSeries(0, kStart, Class_DataKind::kTemperatureC));
    Sub(form)->resize(700, 500);
    ASSERT_TRUE(Sub(form)->close());
    // The size is stored in twips under DataForm SizeW and SizeH, and the next window opens at the
    // same 700 by 500 pixels.
    EXPECT_EQ(GetSetting(AppName(), u"DataForm"_s, u"SizeW"_s, {}).toInt(),
              std::lround(PixelsToTwips(700, nullptr)));
    EXPECT_EQ(GetSetting(AppName(), u"DataForm"_s, u"SizeH"_s, {}).toInt(),
              std::lround(PixelsToTwips(500, nullptr, Qt::Vertical)));

    DataForm* next = Open(Unsaved());
    EXPECT_EQ(Sub(next)->size(), QSize(700, 500));
}

TEST_F(DataFormInArea, SizeIsNotStoredWhenMaximised) {
    SaveSetting(AppName(), u"DataForm"_s, u"SizeW"_s, u"9000"_s);
    DataForm* form = Open(test::MakeSeries(0, kStart, Class_DataKind::kTemperatureC));
    // A maximised window stores nothing, so the 9000 written beforehand survives.
    Sub(form)->showMaximized();
    ASSERT_TRUE(Sub(form)->close());
    EXPECT_EQ(GetSetting(AppName(), u"DataForm"_s, u"SizeW"_s, {}), u"9000"_s);
}

TEST_F(DataFormInArea, StoredSizesThatCannotApplyAreIgnored) {
    // Neither stored value can be used: one is not a number and the other is far too large. So the
    // size set before AllDataSet stays 640 by 480.
    SaveSetting(AppName(), u"DataForm"_s, u"SizeW"_s, u"abc"_s);
    SaveSetting(AppName(), u"DataForm"_s, u"SizeH"_s, u"1e30"_s);
    auto* form = new DataForm;
    QMdiSubWindow* sub = area_.addSubWindow(form);
    sub->resize(640, 480);
    form->AllDataSet(Unsaved());
    EXPECT_EQ(sub->size(), QSize(640, 480));
}

struct CloseCase {
    const char* name;
    int points;
    int origin;
    std::deque<bool> answers; // to the save question, then to any further question
    bool chooseFile;          // the save dialog returns a path
    // The save goes to a folder that does not exist, so the write fails.
    bool unwritablePath;
    // closes is what close() returns. asked means the single save question was put, saved that the
    // file exists afterwards, and failureMessage that LANG_0058 was shown.
    bool closes;
    bool asked;
    bool saved;
    bool failureMessage;
};

class DataFormClosing : public DataFormInArea, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DataFormClosing, SaveQuestionRules) {
    const CloseCase& c = GetParam();
    ASSERT_TRUE(dir_.isValid());
    DataForm* form = Open(test::MakeSeries(c.points, kStart, Class_DataKind::kTemperatureC, c.origin));
    QPointer<DataForm> alive(form);
    const QString caption = form->Caption();
    const QString path =
        c.unwritablePath ? dir_.filePath(u"missing/folder/x.csv"_s) : dir_.filePath(u"x.csv"_s);
    prompt_.yesNoAnswers = c.answers;
    if (c.chooseFile) prompt_.saveAnswer = path;
    // FormQueryUnload is raised exactly once per close attempt, whatever the outcome.
    QSignalSpy unload(form, &DataForm::FormQueryUnload);

    EXPECT_EQ(Sub(form)->close(), c.closes);
    EXPECT_EQ(unload.count(), 1);
    if (c.asked) {
        ASSERT_EQ(prompt_.questions.size(), 1);
        // The question quotes the window caption in apostrophes after a leading blank.
        EXPECT_EQ(prompt_.questions[0], u" '"_s + caption + u"' のデータを保存しますか？"_s);
    } else {
        EXPECT_TRUE(prompt_.questions.isEmpty());
    }
    EXPECT_EQ(QFileInfo::exists(path), c.saved);
    EXPECT_EQ(prompt_.messages.contains(Lang().LANG_0058()), c.failureMessage);
    if (!c.closes) {
        // The data stay with the open window, still unsaved, and the next close asks again.
        ASSERT_FALSE(alive.isNull());
        EXPECT_FALSE(form->BaseData()->FileSaveFlag);
        // Answering No this time lets the window close.
        prompt_.yesNoAnswers = {false};
        EXPECT_TRUE(Sub(form)->close());
    }
}

// Empty data and file data close without a question, and No closes without saving. Yes with a
// chosen path saves and closes. Yes with no path, as from a cancelled save dialog, keeps the
// window, and a failed write keeps it and shows LANG_0058.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFormClosing,
    ::testing::Values(
        CloseCase{"EmptyDataSetAsksNothing",
                  0,
                  Class_AllData::kDownload,
                  {},
                  false,
                  false,
                  true,
                  false,
                  false,
                  false},
        CloseCase{"FileDataAreSaved", 5, Class_AllData::kFile, {}, false, false, true, false, false, false},
        CloseCase{"NoClosesWithoutSaving",
                  5,
                  Class_AllData::kDownload,
                  {false},
                  false,
                  false,
                  true,
                  true,
                  false,
                  false},
        CloseCase{
            "YesSavesAndCloses", 5, Class_AllData::kDownload, {true}, true, false, true, true, true, false},
        CloseCase{"CancelledSaveDialogKeepsTheWindow",
                  5,
                  Class_AllData::kDownload,
                  {true},
                  false,
                  false,
                  false,
                  true,
                  false,
                  false},
        CloseCase{"FailedWriteKeepsTheWindow",
                  5,
                  Class_AllData::kRealTime,
                  {true},
                  true,
                  true,
                  false,
                  true,
                  false,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving through the button sets FileSaveFlag, after which closing asks nothing.
TEST_F(DataFormInArea, SavedDataAreNotAskedAgain) {
    ASSERT_TRUE(dir_.isValid());
    DataForm* form = Open(Unsaved());
    prompt_.saveAnswer = dir_.filePath(u"saved.csv"_s);
    QTest::mouseClick(form->FileSaveCommand(), Qt::LeftButton);
    EXPECT_TRUE(form->BaseData()->FileSaveFlag);
    EXPECT_TRUE(Sub(form)->close());
    EXPECT_TRUE(prompt_.questions.isEmpty());
}

TEST_F(DataFormInArea, FileSaveCheckAloneDoesNotClose) {
    DataForm* form = Open(Unsaved());
    prompt_.yesNoAnswers = {false};
    // FileSaveCheck returns true when No is answered but does not close the window, and the
    // question is asked only once.
    EXPECT_TRUE(form->FileSaveCheck());
    EXPECT_TRUE(Sub(form)->isVisible());
    EXPECT_EQ(prompt_.questions.size(), 1);
}

} // namespace
} // namespace talix
