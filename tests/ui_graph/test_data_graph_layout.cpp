// The graph view's layout: graph heights, the scroll bar, the side panels, the
// close buttons and the controls disabled by the display-change flag.
#include "graph_widget_fixture.h"

namespace talix {
namespace {

using test::GraphWidgetTest;

// One row of expectations: the data kinds opened, the widget's width and height in twips, how many
// graphs are shown, whether the vertical scroll bar appears, each shown graph's height and width
// in twips, and the scroll bar's maximum in twips.
struct LayoutCase {
    const char* name;
    std::vector<int> kinds;
    double width;
    double height;
    int shown;
    bool scrolling;
    double graphHeight;
    double graphWidth;
    int scrollExtent;
};

TEST_F(GraphWidgetTest, GraphHeightsAndTheScrollBar) {
    // Short aliases keep the case table readable.
    constexpr int T = Class_DataKind::kTemperatureC;
    constexpr int H = Class_DataKind::kHumidity;
    constexpr int D = Class_DataKind::kDewPointC;
    // The bar takes the bottom 645 twips: at 9000 high, 8355 remain, so two graphs get 8355 / 2 =
    // 4177.5 each. At 4000 high only 3355 remain, two graphs of 2000 need 4000, and the extent is
    // 4000 - 3355 = 645; four graphs give 8000 - 5355 = 2645. Graphs lose 570 of width to the
    // panel, and another 250 when scrolling.
    const LayoutCase cases[] = {
        {"a dew point starts hidden; two graphs share the height",
         {T, H, D},
         12000,
         9000,
         2,
         false,
         4177.5,
         12000 - 570,
         0},
        {"one graph takes all above the bar", {T}, 12000, 9000, 1, false, 8355, 12000 - 570, 0},
        {"too low for two graphs of 2000", {T, H}, 9000, 4000, 2, true, 2000, 9000 - 570 - 250, 645},
        {"four graphs", {T, H, T, H}, 9000, 6000, 4, true, 2000, 9000 - 570 - 250, 2645},
    };
    // Each case reopens the widget with its own kinds and size, so no layout carries over from the
    // previous case.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.kinds, c.width, c.height);
        EXPECT_EQ(graph->ShownGraphCount(), c.shown);
        EXPECT_EQ(graph->VScroll()->isVisible(), c.scrolling);
        if (c.scrolling) {
            // One pixel is 15 twips at 96 DPI: the view's height is whole pixels.
            EXPECT_NEAR(graph->VScroll()->maximum(), c.scrollExtent,
                        PixelsToTwips(1, graph.get(), Qt::Vertical));
            // The scroll bar spans only the area above the bar, 645 twips short of the full
            // height.
            EXPECT_EQ(graph->VScroll()->geometry().height(), Px(c.height - 645, Qt::Vertical));
        }
        // Shown graphs stack from the top with no gap: each starts on the pixel row after the
        // previous one's bottom. Hidden channels are skipped and take no space.
        int top = 0;
        for (int ch = 1; ch <= graph->ChannelCount(); ++ch) {
            // The initial display flag of the channel's data kind decides visibility; the display
            // check value must mirror it as 1 or 0.
            const bool shown = data->DataValue(ch).SUB_DATA_KIND.InitDispFlag();
            EXPECT_EQ(graph->DataDispCheckValue(ch), shown ? 1 : 0);
            EXPECT_EQ(Picture(ch)->isVisible(), shown);
            if (!shown) continue;
            const QRect picture = Picture(ch)->geometry();
            // One pixel of tolerance absorbs the rounding from twips to whole pixels.
            EXPECT_NEAR(picture.height(), TwipsToPixels(c.graphHeight, graph.get(), Qt::Vertical), 1.0);
            EXPECT_NEAR(picture.width(), TwipsToPixels(c.graphWidth, graph.get()), 1.0);
            EXPECT_EQ(picture.top(), top);
            top = picture.bottom() + 1;
            // The side panel beside it, as high, 570 wide.
            EXPECT_EQ(Panel(ch)->geometry().top(), picture.top());
            EXPECT_EQ(Panel(ch)->geometry().left(), picture.right() + 1);
            EXPECT_EQ(Panel(ch)->height(), picture.height());
            EXPECT_NEAR(Panel(ch)->width(), TwipsToPixels(570, graph.get()), 1.0);
            // Each shown graph is drawn at its size.
            EXPECT_EQ(Picture(ch)->Image().size(), picture.size());
        }
        // The bar sits directly under the graph area and spans the whole widget.
        EXPECT_EQ(Bar()->geometry().top(), Px(c.height - 645, Qt::Vertical));
        EXPECT_EQ(Bar()->width(), graph->width());
    }
}

// With two graphs at 9000 by 4000 the extent is 645 twips, so scrolling to 645 reaches the end.
TEST_F(GraphWidgetTest, ScrollingMovesGraphsAndPanelsTogether) {
    Open({Class_DataKind::kTemperatureC, Class_DataKind::kHumidity}, 9000, 4000);
    ASSERT_TRUE(graph->VScroll()->isVisible());
    const int drawings = graph->DrawingCount();
    graph->VScroll()->setValue(645);
    // Graph 1 is moved up by the scrolled amount, and panels and the second graph follow it.
    EXPECT_NEAR(Picture(1)->geometry().top(), -TwipsToPixels(645, graph.get(), Qt::Vertical), 1.0);
    EXPECT_EQ(Panel(1)->geometry().top(), Picture(1)->geometry().top());
    EXPECT_EQ(Picture(2)->geometry().top(), Picture(1)->geometry().bottom() + 1);
    EXPECT_EQ(Panel(2)->geometry().top(), Picture(2)->geometry().top());
    // The drawing count is taken before scrolling, so any redraw triggered by scrolling would show
    // up here.
    EXPECT_FALSE(graph->RedrawPending()) << "scrolling moves the pictures without drawing";
    EXPECT_EQ(graph->DrawingCount(), drawings);
    // Made high enough, the bar disappears and the graphs are back at the top.
    Resize(9000, 9000);
    EXPECT_FALSE(graph->VScroll()->isVisible());
    EXPECT_EQ(Picture(1)->geometry().top(), 0);
}

// Starts with two graphs shown, both closable.
TEST_F(GraphWidgetTest, TheLastGraphCannotBeClosedAndSetDataShowsClosedGraphsAgain) {
    Open({Class_DataKind::kTemperatureC, Class_DataKind::kHumidity}, 12000, 9000);
    EXPECT_TRUE(Panel(1)->G_Close_Command()->isEnabled());
    EXPECT_TRUE(Panel(2)->G_Close_Command()->isEnabled());
    QTest::mouseClick(Panel(1)->G_Close_Command(), Qt::LeftButton);
    EXPECT_EQ(graph->DataDispCheckValue(1), 0);
    EXPECT_FALSE(Picture(1)->isVisible());
    EXPECT_FALSE(Panel(1)->isVisible());
    EXPECT_EQ(graph->ShownGraphCount(), 1);
    EXPECT_EQ(Picture(2)->geometry().top(), 0);
    // The remaining graph takes all the height above the bar, 9000 - 645 twips.
    EXPECT_NEAR(Picture(2)->height(), TwipsToPixels(9000 - 645, graph.get(), Qt::Vertical), 1.0);
    // The close button of the only shown graph is disabled, so at least one graph always stays.
    EXPECT_FALSE(Panel(2)->G_Close_Command()->isEnabled());
    // Pending drawing is run first, so the null image reflects the finished redraw rather than a
    // stale state.
    graph->FlushRedraw();
    EXPECT_TRUE(Axis(1).SUB_DATA_GRAPH_IMAGE.isNull()) << "a hidden graph keeps no image";

    // Setting the same data again restores graphs from their initial display flags, including the
    // closed one.
    graph->SetData(data.get());
    EXPECT_EQ(graph->ShownGraphCount(), 2);
}

TEST_F(GraphWidgetTest, TheDisplayChangeFlagDisablesZoomScrollAndFitOnly) {
    Open({Class_DataKind::kTemperatureC, Class_DataKind::kHumidity}, 12000, 9000);
    // Both flag values are checked in turn: zoom and up/down on every panel, and date zoom,
    // left/right, the control frame and the fit button on the bar follow the flag. Close and print
    // stay enabled either way.
    for (bool enabled : {false, true}) {
        graph->setDispChangeEnableFrag(enabled);
        for (int c = 1; c <= 2; ++c) {
            for (QToolButton* b : {Panel(c)->G_ZOOM_IN_Command(), Panel(c)->G_ZOOM_OUT_Command(),
                                   Panel(c)->G_UP_Command(), Panel(c)->G_DOWN_Command()})
                EXPECT_EQ(b->isEnabled(), enabled);
            EXPECT_TRUE(Panel(c)->G_Close_Command()->isEnabled());
        }
        for (QToolButton* b : {Bar()->G_Date_Zoom_In_Command(), Bar()->G_Date_Zoom_Out_Command(),
                               Bar()->G_Left_Command(), Bar()->G_Right_Command()})
            EXPECT_EQ(b->isEnabled(), enabled);
        EXPECT_EQ(Bar()->GraphControlFrame()->isEnabled(), enabled);
        EXPECT_EQ(Bar()->G_Just_Command()->isEnabled(), enabled);
        EXPECT_TRUE(Bar()->GraphPrintOutCommand()->isEnabled());
    }
    // The print button has its own setter, independent of the display-change flag.
    graph->setGraphPrintOutCommandEnabled(false);
    EXPECT_FALSE(Bar()->GraphPrintOutCommand()->isEnabled());
}

TEST_F(GraphWidgetTest, ButtonsHaveNoTabStopButThePrintButton) {
    Open({Class_DataKind::kTemperatureC}, 12000, 9000);
    // Every button in the widget must have no focus except the print button; the button's text
    // names the failing one.
    for (QAbstractButton* b : graph->findChildren<QAbstractButton*>())
        EXPECT_EQ(b->focusPolicy() == Qt::NoFocus, b != Bar()->GraphPrintOutCommand())
            << b->text().toStdString();
}

} // namespace
} // namespace talix
