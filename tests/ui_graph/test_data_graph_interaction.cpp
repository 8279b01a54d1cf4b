// The user's side of the graph view: the dragged zoom rectangle, the readout on
// every graph, the repeating buttons, fit, and following a growing data set.
#include "graph_widget_fixture.h"

#include "core/format.h"

#include <QElapsedTimer>

namespace talix {
namespace {

using test::CountColour;
using test::GraphWidgetTest;

// Opaque red as ARGB. Counting its pixels in the composed picture tells whether an invalid
// rectangle or a readout dot was drawn.
constexpr QRgb kRed = 0xFFFF0000;

class GraphInteractionTest : public GraphWidgetTest {
protected:
    // Every test starts with a temperature graph and a humidity graph, 12000 by 9000 twips, each
    // with 600 points a minute apart.
    void SetUp() override { Open({Class_DataKind::kTemperatureC, Class_DataKind::kHumidity}, 12000, 9000); }
    // Press, a single move, then release on graph c's picture: the full gesture that draws a zoom
    // rectangle while the change flag is on.
    void Drag(int c, QPoint from, QPoint to) {
        QTest::mousePress(Picture(c), Qt::LeftButton, {}, from);
        QTest::mouseMove(Picture(c), to);
        QTest::mouseRelease(Picture(c), Qt::LeftButton, {}, to);
    }
};

// Drags on graph 1 from point 100 at 14.0 to point 300 at 8.0. Time must zoom on both graphs, but
// values only on graph 1.
TEST_F(GraphInteractionTest, AValidRectangleZoomsTimeOfAllGraphsAndValuesOfItsGraph) {
    const double t0 = times[100];
    const double t1 = times[300];
    const QPoint a = PixelOf(1, t0, 14.0);
    const QPoint b = PixelOf(1, t1, 8.0);
    // The frame is copied before the drag. The corners are mapped back through it because rounding
    // to whole pixels shifts them slightly from the requested times and values.
    const GraphFrame frame = Picture(1)->Frame();
    const QPointF pa = frame.FromPixel(a);
    const QPointF pb = frame.FromPixel(b);
    const double otherTop = Axis(2).SUB_DATA_DISP_TOP;

    QTest::mousePress(Picture(1), Qt::LeftButton, {}, a);
    QTest::mouseMove(Picture(1), b);
    // While the button is held the rectangle overlay is shown. A valid rectangle draws no red.
    EXPECT_EQ(Picture(1)->CurrentOverlay(), GraphPicture::Overlay::ZoomRectangle);
    EXPECT_TRUE(Picture(1)->ZoomRectangleValid());
    EXPECT_EQ(CountColour(Picture(1)->Composed(), kRed), 0);
    QTest::mouseRelease(Picture(1), Qt::LeftButton, {}, b);

    EXPECT_EQ(Picture(1)->CurrentOverlay(), GraphPicture::Overlay::None);
    // Frame x is relative to frame.base, so the base is added back to get absolute day numbers.
    EXPECT_NEAR(Left(), frame.base + pa.x(), 1e-9);
    EXPECT_NEAR(Right(), frame.base + pb.x(), 1e-9);
    EXPECT_DOUBLE_EQ(Axis(1).SUB_DATA_DISP_TOP, pa.y());
    EXPECT_DOUBLE_EQ(Axis(1).SUB_DATA_DISP_BOTTOM, pb.y());
    EXPECT_EQ(Axis(2).SUB_DATA_DISP_TOP, otherTop);
    // The zoom only requests a redraw. QTRY_VERIFY runs the event loop until the redraw has
    // happened.
    EXPECT_TRUE(graph->RedrawPending());
    QTRY_VERIFY(!graph->RedrawPending());
    // Drawn again: the visible points are those of the rectangle (to within a pixel).
    EXPECT_NEAR(graph->GraphDateTimeSub.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT, 101, 1);
    EXPECT_NEAR(graph->GraphDateTimeSub.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT, 301, 1);
}

// Three gestures from point 100 at 12.0 that are too small to zoom: no movement at all, half a
// minute wide, and 0.3 high. Each shows an invalid rectangle, and on release the time and value
// ranges stay as they were.
TEST_F(GraphInteractionTest, AnInvalidRectangleIsRedAndCrossedAndChangesNothing) {
    const double left = Left();
    const double right = Right();
    const double top = Axis(1).SUB_DATA_DISP_TOP;
    const QPoint a = PixelOf(1, times[100], 12.0);
    struct Case {
        const char* name;
        QPoint to;
    } const cases[] = {
        {"a click without moving", a},
        {"less than a minute wide", PixelOf(1, times[100] + 0.5 * kOneMinute, 6.0)},
        {"less than 0.5 high", PixelOf(1, times[400], 12.3)},
    };
    for (const auto& c : cases) {
        QTest::mousePress(Picture(1), Qt::LeftButton, {}, a);
        QTest::mouseMove(Picture(1), c.to);
        EXPECT_EQ(Picture(1)->CurrentOverlay(), GraphPicture::Overlay::ZoomRectangle) << c.name;
        EXPECT_FALSE(Picture(1)->ZoomRectangleValid()) << c.name;
        // A press without movement has no area to draw, so red is expected only when the mouse
        // moved.
        if (c.to != a) {
            EXPECT_GT(CountColour(Picture(1)->Composed(), kRed), 0) << c.name;
        }
        QTest::mouseRelease(Picture(1), Qt::LeftButton, {}, c.to);
        EXPECT_EQ(Picture(1)->CurrentOverlay(), GraphPicture::Overlay::None) << c.name;
        EXPECT_EQ(Left(), left) << c.name;
        EXPECT_EQ(Right(), right) << c.name;
        EXPECT_EQ(Axis(1).SUB_DATA_DISP_TOP, top) << c.name;
    }
}

// The press at x 2 lies left of the data area. The rectangle's left edge is taken at the area's
// edge, so the left time is kept and the right edge lands past times[199].
TEST_F(GraphInteractionTest, ARectangleStartedLeftOfTheDataAreaStartsAtItsEdge) {
    const double left = Left();
    Drag(1, QPoint(2, PixelOf(1, left, 14.0).y()), PixelOf(1, times[200], 8.0));
    EXPECT_NEAR(Left(), left, 1e-9);
    EXPECT_GT(Right(), times[199]);
}

// With the display-change flag off, pressing and moving shows only the readout, and the time range
// stays where it was.
TEST_F(GraphInteractionTest, WithTheFlagOffAPressStartsNoRectangleButTheReadoutWorks) {
    graph->setDispChangeEnableFrag(false);
    graph->FlushRedraw();
    const double left = Left();
    const QPoint a = PixelOf(1, times[100], 14.0);
    QTest::mousePress(Picture(1), Qt::LeftButton, {}, a);
    QTest::mouseMove(Picture(1), PixelOf(1, times[300], 8.0));
    EXPECT_EQ(Picture(1)->CurrentOverlay(), GraphPicture::Overlay::Readout);
    QTest::mouseRelease(Picture(1), Qt::LeftButton, {}, PixelOf(1, times[300], 8.0));
    EXPECT_EQ(Left(), left);
}

// A twenty-minute range spreads the points far apart in pixels. The mouse at 0.2 minute after
// times[200] is then clearly nearest to that point, which is point number 201.
TEST_F(GraphInteractionTest, TheReadoutShowsTheNearestPointOnEveryGraph) {
    // Twenty minutes across the graph; the mouse a little after point 201 on graph 2.
    graph->GraphDateTimeSub.Set_DispDate(times[190], times[210]);
    graph->RequestRedraw();
    graph->FlushRedraw();
    const QPoint mouse = PixelOf(2, times[200] + 0.2 * kOneMinute, 20.0);
    QTest::mouseMove(Picture(2), mouse);
    const GraphFrame& f = Picture(2)->Frame();
    const int k = graph->PointIndex().NearestPoint(f.base + f.FromPixel(mouse).x(), Left(), Right());
    ASSERT_EQ(k, 201);
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(Picture(c)->CurrentOverlay(), GraphPicture::Overlay::Readout);
        const double value = data->DataValue(c).ConvertedValue(k);
        // Expected readout: the point's date, three spaces, and that graph's own value at the same
        // point with two decimals.
        EXPECT_EQ(Picture(c)->ReadoutText(), FormatDate(times[200], u"yyyy/mm/dd hh:nn:ss") +
                                                 QStringLiteral("   ") + FormatNumber(value, u"0.00"));
        EXPECT_GE(CountColour(Picture(c)->Composed(), kRed), 9) << "a red dot three pixels wide";
    }
    // Outside the time range nothing changes; a new drawing restores the pictures.
    QTest::mouseMove(Picture(1), QPoint(1, 5));
    // Moving outside the time range leaves the old readout up; only a new drawing clears the
    // overlays.
    EXPECT_EQ(Picture(1)->CurrentOverlay(), GraphPicture::Overlay::Readout);
    graph->RequestRedraw();
    graph->FlushRedraw();
    EXPECT_EQ(Picture(1)->CurrentOverlay(), GraphPicture::Overlay::None);
}

TEST_F(GraphInteractionTest, RepeatingButtonsUseHalfASecondThenFiftyMilliseconds) {
    for (QToolButton* b :
         {Bar()->G_Date_Zoom_In_Command(), Bar()->G_Date_Zoom_Out_Command(), Bar()->G_Left_Command(),
          Bar()->G_Right_Command(), Panel(1)->G_ZOOM_IN_Command(), Panel(1)->G_ZOOM_OUT_Command(),
          Panel(1)->G_UP_Command(), Panel(1)->G_DOWN_Command()}) {
        EXPECT_TRUE(b->autoRepeat());
        EXPECT_EQ(b->autoRepeatDelay(), 500);
        EXPECT_EQ(b->autoRepeatInterval(), 50);
    }
    QToolButton* zoomIn = Bar()->G_Date_Zoom_In_Command();
    const double span = Right() - Left();
    // Counts zoom steps from the span ratio, taking one step as a factor of 1.05. After two steps
    // the ratio is 1.1025, and log 1.1025 / log 1.05 rounds to 2.
    auto steps = [&] {
        return static_cast<int>(std::lround(std::log(span / (Right() - Left())) / std::log(1.05)));
    };

    // A short click: exactly one step, even after waiting.
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_EQ(steps(), 1);
    // Processing pending events shows that a short click leaves no repeat timer running.
    QTest::qWait(0);
    EXPECT_EQ(steps(), 1);

    // Held: one step at once, the next after half a second, then about one every 50 ms.
    std::vector<qint64> stepTimes;
    QElapsedTimer clock;
    const auto stepConnection =
        QObject::connect(zoomIn, &QToolButton::pressed, [&] { stepTimes.push_back(clock.elapsed()); });
    clock.start();
    QTest::mousePress(zoomIn, Qt::LeftButton);
    // The press zooms at once, making two steps together with the earlier click.
    EXPECT_EQ(steps(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(stepTimes.size() >= 6, 10000);
    QTest::mouseRelease(zoomIn, Qt::LeftButton);
    QObject::disconnect(stepConnection);
    const int held = steps();
    // The earlier click plus one step for each recorded pressed signal.
    EXPECT_EQ(held, 1 + static_cast<int>(stepTimes.size()));
    // Qt's button timers may fire up to 5 % early.
    EXPECT_GE(stepTimes[1] - stepTimes[0], 475);
    for (std::size_t i = 2; i < stepTimes.size(); ++i)
        EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 45);
    // 120 ms spans more than two repeat intervals, so a repeat still running after the release
    // would have added steps.
    QTest::qWait(120);
    EXPECT_EQ(steps(), held) << "the release ends the repeat";
}

// UP raises graph 1's top by 5 % of its span. Graph 2 keeps its range.
TEST_F(GraphInteractionTest, ValueButtonsZoomAndScrollTheirGraphOnly) {
    const double top1 = Axis(1).SUB_DATA_DISP_TOP;
    const double top2 = Axis(2).SUB_DATA_DISP_TOP;
    QTest::mouseClick(Panel(1)->G_UP_Command(), Qt::LeftButton);
    EXPECT_NEAR(Axis(1).SUB_DATA_DISP_TOP, top1 + 0.05 * Axis(1).Span(), 1e-9);
    EXPECT_EQ(Axis(2).SUB_DATA_DISP_TOP, top2);
    // DrawingCount counts drawings per graph, so exactly one more means only the changed graph was
    // redrawn.
    const int drawings = graph->DrawingCount();
    graph->FlushRedraw();
    EXPECT_EQ(graph->DrawingCount(), drawings + 1) << "only the changed graph is drawn";
}

// After a zoom rectangle, a scroll to the right and a value zoom on graph 2, the fit button
// restores every range. Graph 1's top becomes its largest converted value plus 2.5.
TEST_F(GraphInteractionTest, FitRestoresAllRanges) {
    const double left = Left();
    const double right = Right();
    const double bottom2 = Axis(2).SUB_DATA_DISP_BOTTOM;
    Drag(1, PixelOf(1, times[100], 14.0), PixelOf(1, times[300], 8.0));
    QTest::mouseClick(Bar()->G_Right_Command(), Qt::LeftButton);
    QTest::mouseClick(Panel(2)->G_ZOOM_IN_Command(), Qt::LeftButton);
    QTest::mouseClick(Bar()->G_Just_Command(), Qt::LeftButton);
    EXPECT_EQ(Left(), left);
    EXPECT_EQ(Right(), right);
    EXPECT_EQ(Axis(2).SUB_DATA_DISP_BOTTOM, bottom2);
    EXPECT_EQ(Axis(1).SUB_DATA_DISP_TOP, data->DataValue(1).ConvertedMaxValue() + 2.5);
}

// Ten one-point samples follow the last point a minute apart, with values 99.0 and 1.0 on the two
// channels. They arrive in a burst before the event loop runs.
TEST_F(GraphInteractionTest, SamplesArrivingInABurstCostOneDrawingAndKeepTheRanges) {
    const double left = Left();
    const double right = Right();
    const int drawings = graph->DrawingCount();
    for (int i = 1; i <= 10; ++i) {
        auto sample = test::MakeDataSet({times.back() + i * kOneMinute}, {{11, {99.0}}, {13, {1.0}}}, {0.0});
        data->DataAdd(*sample);
    }
    graph->RequestRedraw(1);
    // The redraw is only pending: nothing has been drawn yet, however many samples arrived.
    EXPECT_TRUE(graph->RedrawPending());
    EXPECT_EQ(graph->DrawingCount(), drawings);
    QTRY_VERIFY(!graph->RedrawPending());
    EXPECT_EQ(graph->DrawingCount(), drawings + 2) << "one drawing per shown graph";
    EXPECT_EQ(Left(), left);
    EXPECT_EQ(Right(), right);
    // The point index has grown from 600 to 610, while the shown time range has stayed fixed.
    EXPECT_EQ(graph->PointIndex().Size(), 610);
    // Widened to the new samples, the statistics see them.
    graph->GraphDateTimeSub.Set_DispDate(left, times.back() + 20 * kOneMinute);
    graph->RequestRedraw();
    graph->FlushRedraw();
    EXPECT_EQ(data->DataValue(1).ConvertedValue(Axis(1).SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT), 99.0);
}

TEST_F(GraphInteractionTest, PrintButtonRaisesPrintClick) {
    QSignalSpy spy(graph.get(), &Control_DataGraph::PrintClick);
    QTest::mouseClick(Bar()->GraphPrintOutCommand(), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

// Graph_Draw paints channel 1 into images it is handed, even after the graph has been closed. Both
// images must show more than 100 pixels of one fixed colour. The green image must also have its
// bottom-left pixel painted black.
TEST_F(GraphInteractionTest, GraphDrawDrawsAnyChannelIntoAnyDevice) {
    graph->DataDispCheckValue(1, 0); // a closed graph still prints
    QImage direct(600, 450, QImage::Format_RGB32);
    graph->Graph_Draw(1, direct);
    EXPECT_GT(CountColour(direct, 0xFF00FFFF), 100);
    QImage other(600, 450, QImage::Format_ARGB32_Premultiplied);
    other.fill(Qt::green);
    graph->Graph_Draw(1, other);
    EXPECT_EQ(other.pixel(0, 449), 0xFF000000);
    EXPECT_GT(CountColour(other, 0xFF00FFFF), 100);
    // The graph's kept image must not be replaced by this 600-pixel-wide drawing into an outside
    // image.
    EXPECT_TRUE(Axis(1).SUB_DATA_GRAPH_IMAGE.isNull() || Axis(1).SUB_DATA_GRAPH_IMAGE.width() != 600)
        << "the kept image comes from the graph's own picture only";
}

// Once the data set is destroyed, the view drops its pointer and its channels. A redraw and
// Graph_Draw must still run to completion with no data.
TEST_F(GraphInteractionTest, TheViewLetsGoOfADataSetThatIsDestroyed) {
    data.reset();
    EXPECT_EQ(graph->BaseData(), nullptr);
    EXPECT_EQ(graph->ChannelCount(), 0);
    graph->RequestRedraw();
    graph->FlushRedraw();
    QImage image(100, 100, QImage::Format_RGB32);
    graph->Graph_Draw(1, image);
}

} // namespace
} // namespace talix
