// The graph view's layout: graph heights, the scroll bar, the side panels, the
// close buttons and the controls disabled by the display-change flag.
#include "graph_widget_fixture.h"

#include "support/qt_print_to.h"

namespace talix {
namespace {

using test::GraphWidgetTest;

// Sizes are in twips. scrollExtent is the scroll bar's expected maximum, also in twips.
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
    constexpr int T = ChannelKind::kTemperatureC;
    constexpr int H = ChannelKind::kHumidity;
    constexpr int D = ChannelKind::kDewPointC;
    // Here 645 twips go to the bottom bar, 570 to a side panel and 250 to the scroll bar, with
    // graphs at least 2000 high. So one graph gets 9000-645 = 8355 and two get 4177.5 each. Two
    // graphs of 2000 in 4000-645 = 3355 leave 645 to scroll, and four leave 8000-5355 = 2645.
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
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kinds, c.width, c.height);
        EXPECT_EQ(graph->shownGraphCount(), c.shown);
        EXPECT_EQ(graph->verticalScrollBar()->isVisible(), c.scrolling);
        if (c.scrolling) {
            // One pixel is 15 twips at 96 DPI: the view's height is whole pixels.
            EXPECT_NEAR(graph->verticalScrollBar()->maximum(), c.scrollExtent,
                        pixelsToTwips(1, graph.get(), Qt::Vertical));
            // The scroll bar runs down to the top of the bottom bar.
            EXPECT_EQ(graph->verticalScrollBar()->geometry().height(), px(c.height - 645, Qt::Vertical));
        }
        // Graphs stack with no gap, so each one must start on the row after the previous graph's
        // bottom.
        int top = 0;
        for (int ch = 1; ch <= graph->channelCount(); ++ch) {
            // Which graphs start shown comes from the channel kind, so the dew point in the first
            // case stays hidden.
            const bool shown = data->channel(ch).kind.initiallyShown();
            EXPECT_EQ(graph->channelShown(ch), shown);
            EXPECT_EQ(pictureOf(ch)->isVisible(), shown);
            if (!shown) continue;
            const QRect picture = pictureOf(ch)->geometry();
            EXPECT_NEAR(picture.height(), twipsToPixels(c.graphHeight, graph.get(), Qt::Vertical), 1.0);
            EXPECT_NEAR(picture.width(), twipsToPixels(c.graphWidth, graph.get()), 1.0);
            EXPECT_EQ(picture.top(), top);
            top = picture.bottom() + 1;
            // The side panel beside it, as high, 570 wide.
            EXPECT_EQ(panel(ch)->geometry().top(), picture.top());
            EXPECT_EQ(panel(ch)->geometry().left(), picture.right() + 1);
            EXPECT_EQ(panel(ch)->height(), picture.height());
            EXPECT_NEAR(panel(ch)->width(), twipsToPixels(570, graph.get()), 1.0);
            // Each shown graph is drawn at its size.
            EXPECT_EQ(pictureOf(ch)->image().size(), picture.size());
        }
        // The bottom bar sits 645 twips above the view's bottom and spans its full width, scroll
        // bar included.
        EXPECT_EQ(bar()->geometry().top(), px(c.height - 645, Qt::Vertical));
        EXPECT_EQ(bar()->width(), graph->width());
    }
}

TEST_F(GraphWidgetTest, ScrollingMovesGraphsAndPanelsTogether) {
    open({ChannelKind::kTemperatureC, ChannelKind::kHumidity}, 9000, 4000);
    ASSERT_TRUE(graph->verticalScrollBar()->isVisible());
    const int drawings = graph->drawingCount();
    // Scroll values are in twips, so 645 moves graph 1 up by 645 twips in pixels. Its panel and
    // graph 2 must follow it.
    graph->verticalScrollBar()->setValue(645);
    EXPECT_NEAR(pictureOf(1)->geometry().top(), -twipsToPixels(645, graph.get(), Qt::Vertical), 1.0);
    EXPECT_EQ(panel(1)->geometry().top(), pictureOf(1)->geometry().top());
    EXPECT_EQ(pictureOf(2)->geometry().top(), pictureOf(1)->geometry().bottom() + 1);
    EXPECT_EQ(panel(2)->geometry().top(), pictureOf(2)->geometry().top());
    // Scrolling only moves the pictures: no redraw may be pending and the drawing count must not
    // change.
    EXPECT_FALSE(graph->redrawPending()) << "scrolling moves the pictures without drawing";
    EXPECT_EQ(graph->drawingCount(), drawings);
    // Made high enough, the bar disappears and the graphs are back at the top.
    resize(9000, 9000);
    EXPECT_FALSE(graph->verticalScrollBar()->isVisible());
    EXPECT_EQ(pictureOf(1)->geometry().top(), 0);
}

// After graph 1 is closed, graph 2 takes the whole height above the bar and its close button is
// disabled, so the last graph cannot be closed. Setting the data set again shows both graphs.
TEST_F(GraphWidgetTest, TheLastGraphCannotBeClosedAndSetDataShowsClosedGraphsAgain) {
    open({ChannelKind::kTemperatureC, ChannelKind::kHumidity}, 12000, 9000);
    EXPECT_TRUE(panel(1)->closeButton()->isEnabled());
    EXPECT_TRUE(panel(2)->closeButton()->isEnabled());
    QTest::mouseClick(panel(1)->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(graph->channelShown(1));
    EXPECT_FALSE(pictureOf(1)->isVisible());
    EXPECT_FALSE(panel(1)->isVisible());
    EXPECT_EQ(graph->shownGraphCount(), 1);
    EXPECT_EQ(pictureOf(2)->geometry().top(), 0);
    EXPECT_NEAR(pictureOf(2)->height(), twipsToPixels(9000 - 645, graph.get(), Qt::Vertical), 1.0);
    EXPECT_FALSE(panel(2)->closeButton()->isEnabled());
    graph->flushRedraw();
    // Checked after a flush, since the hidden graph's image is released when the view draws.
    EXPECT_TRUE(axis(1).image.isNull()) << "a hidden graph keeps no image";

    graph->setDataSet(data.get());
    EXPECT_EQ(graph->shownGraphCount(), 2);
}

// The flag disables only value zoom and scroll, time zoom and scroll, and fit. The close and print
// buttons stay enabled, and print has its own setter.
TEST_F(GraphWidgetTest, TheDisplayChangeFlagDisablesZoomScrollAndFitOnly) {
    open({ChannelKind::kTemperatureC, ChannelKind::kHumidity}, 12000, 9000);
    for (bool enabled : {false, true}) {
        graph->setDisplayChangeEnabled(enabled);
        for (int c = 1; c <= 2; ++c) {
            for (QToolButton* b : {panel(c)->valueZoomInButton(), panel(c)->valueZoomOutButton(),
                                   panel(c)->valueUpButton(), panel(c)->valueDownButton()})
                EXPECT_EQ(b->isEnabled(), enabled);
            EXPECT_TRUE(panel(c)->closeButton()->isEnabled());
        }
        for (QToolButton* b : {bar()->timeZoomInButton(), bar()->timeZoomOutButton(), bar()->timeLeftButton(),
                               bar()->timeRightButton()})
            EXPECT_EQ(b->isEnabled(), enabled);
        EXPECT_EQ(bar()->timeButtonsArea()->isEnabled(), enabled);
        EXPECT_EQ(bar()->fitButton()->isEnabled(), enabled);
        EXPECT_TRUE(bar()->printButton()->isEnabled());
    }
    graph->setPrintButtonEnabled(false);
    EXPECT_FALSE(bar()->printButton()->isEnabled());
}

} // namespace
} // namespace talix
