// The user's side of the graph view: the dragged zoom rectangle, the readout on
// every graph, the repeating buttons, fit, and following a growing data set.
#include "graph_widget_fixture.h"

#include "core/format.h"
#include "core/texts.h"

#include "support/qt_print_to.h"

#include <QElapsedTimer>

namespace talix {
namespace {

using test::countColour;
using test::GraphWidgetTest;

// Opaque red as ARGB, the colour of a refused rectangle and of the readout dot.
constexpr QRgb kRed = 0xFFFF0000;

// Each test starts with a temperature graph and a humidity graph.
class GraphInteractionTest : public GraphWidgetTest {
protected:
    void SetUp() override { open({ChannelKind::kTemperatureC, ChannelKind::kHumidity}, 12000, 9000); }
    // A single move between press and release is enough to form the rectangle.
    void drag(int c, QPoint from, QPoint to) {
        QTest::mousePress(pictureOf(c), Qt::LeftButton, {}, from);
        QTest::mouseMove(pictureOf(c), to);
        QTest::mouseRelease(pictureOf(c), Qt::LeftButton, {}, to);
    }
};

TEST_F(GraphInteractionTest, AValidRectangleZoomsTimeOfAllGraphsAndValuesOfItsGraph) {
    const double t0 = times[100];
    const double t1 = times[300];
    const QPoint a = pixelOf(1, t0, 14.0);
    const QPoint b = pixelOf(1, t1, 8.0);
    // The frame is copied before the zoom, because the zoom changes the picture's frame.
    const GraphFrame frame = pictureOf(1)->frame();
    // fromPixel gives the time relative to frame.base as x and the value as y; the asserts below
    // add the base back.
    const QPointF pa = frame.fromPixel(a);
    const QPointF pb = frame.fromPixel(b);
    // Only the dragged graph's values may change; the other graph keeps its top.
    const double otherTop = axis(2).shownTop;

    QTest::mousePress(pictureOf(1), Qt::LeftButton, {}, a);
    QTest::mouseMove(pictureOf(1), b);
    EXPECT_EQ(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::ZoomRectangle);
    EXPECT_TRUE(pictureOf(1)->zoomRectangleValid());
    // A valid rectangle has no red pixels.
    EXPECT_EQ(countColour(pictureOf(1)->composed(), kRed), 0);
    EXPECT_EQ(graph->zoomRefusalText(), QString());
    QTest::mouseRelease(pictureOf(1), Qt::LeftButton, {}, b);

    EXPECT_EQ(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::None);
    EXPECT_NEAR(shownLeft(), frame.base + pa.x(), 1e-9);
    EXPECT_NEAR(shownRight(), frame.base + pb.x(), 1e-9);
    EXPECT_DOUBLE_EQ(axis(1).shownTop, pa.y());
    EXPECT_DOUBLE_EQ(axis(1).shownBottom, pb.y());
    EXPECT_EQ(axis(2).shownTop, otherTop);
    // The zoom only schedules a drawing; QTRY waits for that deferred drawing to run.
    EXPECT_TRUE(graph->redrawPending());
    QTRY_VERIFY(!graph->redrawPending());
    // Drawn again: the visible points are those of the rectangle (to within a pixel).
    EXPECT_NEAR(graph->timeAxis().shownStartPoint, 101, 1);
    EXPECT_NEAR(graph->timeAxis().shownEndPoint, 301, 1);
}

// A refused rectangle is red and crossed, and its tooltip says why; a click that
// dragged nothing says nothing.
TEST_F(GraphInteractionTest, AnInvalidRectangleIsRedAndCrossedAndChangesNothing) {
    const double left = shownLeft();
    const double right = shownRight();
    const double top = axis(1).shownTop;
    // Every case starts at the same point, at value 12.0.
    const QPoint a = pixelOf(1, times[100], 12.0);
    // Half a minute is under the one-minute width; 12.3 against 12.0 is 0.3 high, under 0.5; when
    // both are too small, only the time reason is told.
    struct Case {
        const char* name;
        QPoint to;
        QString reason;
    } const cases[] = {
        {"a click without moving", a, QString()},
        {"less than a minute wide", pixelOf(1, times[100] + 0.5 * kOneMinute, 6.0),
         Texts::zoomSpanTooShort()},
        {"less than 0.5 high", pixelOf(1, times[400], 12.3),
         Texts::zoomSpanTooLow().arg(QStringLiteral("0.5"))},
        {"both: the time is told", pixelOf(1, times[100] + 0.5 * kOneMinute, 12.3),
         Texts::zoomSpanTooShort()},
    };
    for (const auto& c : cases) {
        QTest::mousePress(pictureOf(1), Qt::LeftButton, {}, a);
        QTest::mouseMove(pictureOf(1), c.to);
        EXPECT_EQ(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::ZoomRectangle) << c.name;
        EXPECT_FALSE(pictureOf(1)->zoomRectangleValid()) << c.name;
        // A click without a move draws no rectangle, so no red is expected.
        if (c.to != a) {
            EXPECT_GT(countColour(pictureOf(1)->composed(), kRed), 0) << c.name;
        }
        EXPECT_EQ(graph->zoomRefusalText(), c.reason) << c.name;
        QTest::mouseRelease(pictureOf(1), Qt::LeftButton, {}, c.to);
        // The reason stays readable after the release and is not cleared with the rectangle.
        EXPECT_EQ(graph->zoomRefusalText(), c.reason) << c.name << ": told after the release too";
        EXPECT_EQ(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::None) << c.name;
        EXPECT_EQ(shownLeft(), left) << c.name;
        EXPECT_EQ(shownRight(), right) << c.name;
        EXPECT_EQ(axis(1).shownTop, top) << c.name;
    }
}

TEST_F(GraphInteractionTest, ARectangleStartedLeftOfTheDataAreaStartsAtItsEdge) {
    const double left = shownLeft();
    // x = 2 lies left of the data area, so the rectangle's left side is the area's edge, at the
    // current left time.
    drag(1, QPoint(2, pixelOf(1, left, 14.0).y()), pixelOf(1, times[200], 8.0));
    EXPECT_NEAR(shownLeft(), left, 1e-9);
    EXPECT_GT(shownRight(), times[199]);
}

TEST_F(GraphInteractionTest, WithTheFlagOffAPressStartsNoRectangleButTheReadoutWorks) {
    // With display changes off, a left press shows the readout instead of a rectangle.
    graph->setDisplayChangeEnabled(false);
    graph->flushRedraw();
    const double left = shownLeft();
    const QPoint a = pixelOf(1, times[100], 14.0);
    QTest::mousePress(pictureOf(1), Qt::LeftButton, {}, a);
    QTest::mouseMove(pictureOf(1), pixelOf(1, times[300], 8.0));
    EXPECT_EQ(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::Readout);
    QTest::mouseRelease(pictureOf(1), Qt::LeftButton, {}, pixelOf(1, times[300], 8.0));
    EXPECT_EQ(shownLeft(), left);
}

// Following the newest samples, the graph shows the span it is given (a span
// given before following waits for it) and takes no display changes until it
// stops following; then the last span stays in sight.
TEST_F(GraphInteractionTest, FollowingShowsTheSpanAndHoldsOffDisplayChanges) {
    // Times 100 to 200 with value ranges 5–15 and 15–25; before following starts, this span is
    // stored but not shown.
    graph->setFollowSpan({times[100], times[200], {{5.0, 15.0}, {15.0, 25.0}}});
    EXPECT_GT(std::abs(shownLeft() - times[100]), 1e-6);
    EXPECT_TRUE(graph->displayChangeEnabled());

    graph->followNewest(true);
    EXPECT_TRUE(graph->followsNewest());
    EXPECT_FALSE(graph->displayChangeEnabled());
    EXPECT_NEAR(shownLeft(), times[100], 1e-9);
    EXPECT_NEAR(shownRight(), times[200], 1e-9);
    const double top = axis(1).shownTop;
    graph->flushRedraw();

    // Widening channel 1 to 0–30 raises its top, and the new span schedules a drawing.
    graph->setFollowSpan({times[150], times[250], {{0.0, 30.0}, {15.0, 25.0}}});
    EXPECT_NEAR(shownLeft(), times[150], 1e-9);
    EXPECT_GT(axis(1).shownTop, top);
    EXPECT_TRUE(graph->redrawPending());

    graph->followNewest(false);
    EXPECT_FALSE(graph->followsNewest());
    EXPECT_TRUE(graph->displayChangeEnabled());
    // After following stops, the last followed span stays shown.
    EXPECT_NEAR(shownLeft(), times[150], 1e-9);
}

TEST_F(GraphInteractionTest, TheReadoutShowsTheNearestPointOnEveryGraph) {
    // Twenty minutes across the graph; the mouse a little after point 201 on graph 2.
    graph->showTimeRange(times[190], times[210]);
    graph->flushRedraw();
    // A fifth of a minute after times[200], which is point 201 and the nearest point.
    const QPoint mouse = pixelOf(2, times[200] + 0.2 * kOneMinute, 20.0);
    QTest::mouseMove(pictureOf(2), mouse);
    const GraphFrame& f = pictureOf(2)->frame();
    const int k =
        graph->pointIndex().nearestPoint(f.base + f.fromPixel(mouse).x(), shownLeft(), shownRight());
    ASSERT_EQ(k, 201);
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(pictureOf(c)->currentOverlay(), GraphPicture::Overlay::Readout);
        const double value = data->channel(c).convertedValue(k);
        // The readout is the date and time, three spaces, then the converted value with two
        // decimals.
        EXPECT_EQ(pictureOf(c)->readoutText(), formatDate(times[200], u"yyyy/mm/dd hh:nn:ss") +
                                                   QStringLiteral("   ") + formatNumber(value, u"0.00"));
        // A dot three pixels wide and three high gives at least 9 red pixels.
        EXPECT_GE(countColour(pictureOf(c)->composed(), kRed), 9) << "a red dot three pixels wide";
    }
    // Outside the time range nothing changes; a new drawing restores the pictures.
    QTest::mouseMove(pictureOf(1), QPoint(1, 5));
    EXPECT_EQ(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::Readout);
    // A new drawing replaces the pictures and clears the overlay.
    graph->requestRedraw();
    graph->flushRedraw();
    EXPECT_EQ(pictureOf(1)->currentOverlay(), GraphPicture::Overlay::None);
}

TEST_F(GraphInteractionTest, RepeatingButtonsUseHalfASecondThenFiftyMilliseconds) {
    for (QToolButton* b :
         {bar()->timeZoomInButton(), bar()->timeZoomOutButton(), bar()->timeLeftButton(),
          bar()->timeRightButton(), panel(1)->valueZoomInButton(), panel(1)->valueZoomOutButton(),
          panel(1)->valueUpButton(), panel(1)->valueDownButton()}) {
        EXPECT_TRUE(b->autoRepeat());
        EXPECT_EQ(b->autoRepeatDelay(), 500);
        EXPECT_EQ(b->autoRepeatInterval(), 50);
    }
    QToolButton* zoomIn = bar()->timeZoomInButton();
    const double span = shownRight() - shownLeft();
    auto steps = [&] {
        // Each step scales the span by 1.05, so the step count is ln(start span ÷ span) ÷ ln 1.05:
        // a ratio of 1.1025 gives 2.
        return static_cast<int>(std::lround(std::log(span / (shownRight() - shownLeft())) / std::log(1.05)));
    };

    // A short click: exactly one step, even after waiting.
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    EXPECT_EQ(steps(), 1);
    // Processing pending events adds no step after a short click.
    QTest::qWait(0);
    EXPECT_EQ(steps(), 1);

    // Held: one step at once, the next after half a second, then about one every 50 ms.
    std::vector<qint64> stepTimes;
    QElapsedTimer clock;
    const auto stepConnection =
        QObject::connect(zoomIn, &QToolButton::pressed, [&] { stepTimes.push_back(clock.elapsed()); });
    clock.start();
    QTest::mousePress(zoomIn, Qt::LeftButton);
    // The click's step plus the press's own step.
    EXPECT_EQ(steps(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(stepTimes.size() >= 6, 10000);
    QTest::mouseRelease(zoomIn, Qt::LeftButton);
    QObject::disconnect(stepConnection);
    const int held = steps();
    // The one extra step is the earlier click; every other step has a timestamp.
    EXPECT_EQ(held, 1 + static_cast<int>(stepTimes.size()));
    // Qt's button timers may fire up to 5 % early, and the whole-millisecond clock that
    // measures them may lose one more.
    EXPECT_GE(stepTimes[1] - stepTimes[0], 474);
    for (std::size_t i = 2; i < stepTimes.size(); ++i)
        EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 44);
    // 120 ms covers more than two repeat intervals, so a repeat still running would show up.
    QTest::qWait(120);
    EXPECT_EQ(steps(), held) << "the release ends the repeat";
}

TEST_F(GraphInteractionTest, ValueButtonsZoomAndScrollTheirGraphOnly) {
    const double top1 = axis(1).shownTop;
    const double top2 = axis(2).shownTop;
    QTest::mouseClick(panel(1)->valueUpButton(), Qt::LeftButton);
    // One step up moves the top by 5 % of the value span.
    EXPECT_NEAR(axis(1).shownTop, top1 + 0.05 * axis(1).span(), 1e-9);
    EXPECT_EQ(axis(2).shownTop, top2);
    const int drawings = graph->drawingCount();
    graph->flushRedraw();
    EXPECT_EQ(graph->drawingCount(), drawings + 1) << "only the changed graph is drawn";
}

TEST_F(GraphInteractionTest, FitRestoresAllRanges) {
    const double left = shownLeft();
    const double right = shownRight();
    const double bottom2 = axis(2).shownBottom;
    drag(1, pixelOf(1, times[100], 14.0), pixelOf(1, times[300], 8.0));
    QTest::mouseClick(bar()->timeRightButton(), Qt::LeftButton);
    QTest::mouseClick(panel(2)->valueZoomInButton(), Qt::LeftButton);
    QTest::mouseClick(bar()->fitButton(), Qt::LeftButton);
    EXPECT_EQ(shownLeft(), left);
    EXPECT_EQ(shownRight(), right);
    EXPECT_EQ(axis(2).shownBottom, bottom2);
    // Fit puts the top 2.5 above the channel's converted maximum.
    EXPECT_EQ(axis(1).shownTop, data->channel(1).convertedMaximum() + 2.5);
}

TEST_F(GraphInteractionTest, SamplesArrivingInABurstCostOneDrawingAndKeepTheRanges) {
    const double left = shownLeft();
    const double right = shownRight();
    const int drawings = graph->drawingCount();
    for (int i = 1; i <= 10; ++i) {
        // Ten samples, one minute apart, after the last time, with values 99.0 and 1.0.
        auto sample = test::makeDataSet({times.back() + i * kOneMinute}, {{11, {99.0}}, {13, {1.0}}}, {0.0});
        data->append(*sample);
    }
    // Nothing is drawn at once; the drawings happen when the pending redraw runs.
    graph->requestRedraw(1);
    EXPECT_TRUE(graph->redrawPending());
    EXPECT_EQ(graph->drawingCount(), drawings);
    QTRY_VERIFY(!graph->redrawPending());
    EXPECT_EQ(graph->drawingCount(), drawings + 2) << "one drawing per shown graph";
    EXPECT_EQ(shownLeft(), left);
    EXPECT_EQ(shownRight(), right);
    // The point index counts the ten appended samples as well.
    EXPECT_EQ(graph->pointIndex().size(), 610);
    // Widened to the new samples, the statistics see them.
    graph->showTimeRange(left, times.back() + 20 * kOneMinute);
    graph->flushRedraw();
    // Once the range is widened, the new sample with value 99.0 is the shown maximum.
    EXPECT_EQ(data->channel(1).convertedValue(axis(1).shownMaximumPoint), 99.0);
}

TEST_F(GraphInteractionTest, PrintButtonRequestsPrinting) {
    QSignalSpy spy(graph.get(), &GraphView::printRequested);
    QTest::mouseClick(bar()->printButton(), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(GraphInteractionTest, GraphDrawDrawsAnyChannelIntoAnyDevice) {
    // graphDraw still draws a channel whose graph is hidden.
    graph->setChannelShown(1, false); // a closed graph still prints
    QImage direct(600, 450, QImage::Format_RGB32);
    graph->graphDraw(1, direct);
    // 0xFF00FFFF is opaque cyan, the trace colour.
    EXPECT_GT(countColour(direct, 0xFF00FFFF), 100);
    QImage other(600, 450, QImage::Format_ARGB32_Premultiplied);
    other.fill(Qt::green);
    graph->graphDraw(1, other);
    // The bottom-left pixel is black, so the green fill is painted over and the target's format
    // does not matter.
    EXPECT_EQ(other.pixel(0, 449), 0xFF000000);
    EXPECT_GT(countColour(other, 0xFF00FFFF), 100);
    EXPECT_TRUE(axis(1).image.isNull() || axis(1).image.width() != 600)
        << "the kept image comes from the graph's own picture only";
}

TEST_F(GraphInteractionTest, TheViewLetsGoOfADataSetThatIsDestroyed) {
    // Destroying the data set clears the view's pointer and leaves it with no channels.
    data.reset();
    EXPECT_EQ(graph->baseData(), nullptr);
    EXPECT_EQ(graph->channelCount(), 0);
    graph->requestRedraw();
    graph->flushRedraw();
    QImage image(100, 100, QImage::Format_RGB32);
    // With no data set, a redraw and a draw into an image both return without drawing any channel.
    graph->graphDraw(1, image);
}

} // namespace
} // namespace talix
