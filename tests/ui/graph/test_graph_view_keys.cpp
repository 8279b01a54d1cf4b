// The graph view from the keyboard and the wheel: which key or turn moves which
// axis, which graph the value keys reach, the display-change flag, the time
// under the pointer on a Ctrl wheel zoom, the focus and the Tab order.
#include "graph_widget_fixture.h"

#include <QApplication>
#include <QWheelEvent>

namespace talix {
namespace {

using test::GraphWidgetTest;

// Which range a case expects to move; None, the default, means every range must stay exactly as it
// was.
enum class Axis { None, Time, Value };

// A key's expected effect: the span of one axis times `factor`, its centre
// moved by `shift` of the old span; every other range as it was.
struct Change {
    Axis axis = Axis::None;
    // A factor of 1.0 keeps the span, so the key only pans; kIn or kOut zooms.
    double factor = 1.0;
    // The centre's move as a fraction of the old span: -0.05 on a span of 200 moves the centre
    // back by 10.
    double shift = 0.0;
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Change change;
};

// A zoom-in step shrinks the span to 1/1.05 of itself, so 200 becomes about 190.48, and kOut
// widens 200 to 210. The two steps undo each other exactly.
constexpr double kIn = 1.0 / 1.05;
constexpr double kOut = 1.05;

// Arrows pan by 5% of the span, and + or = zooms time in while - zooms it out. Ctrl, or Shift with
// a keypad key or with the key giving _, moves the value axis instead. Cases with an empty change
// expect the key to leave every range alone, including the shifted = and the unshifted _.
const KeyCase kKeyCases[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, {Axis::Time, 1.0, -0.05}},
    {"Right", Qt::Key_Right, Qt::NoModifier, {Axis::Time, 1.0, 0.05}},
    {"Up", Qt::Key_Up, Qt::NoModifier, {Axis::Value, 1.0, 0.05}},
    {"Down", Qt::Key_Down, Qt::NoModifier, {Axis::Value, 1.0, -0.05}},
    {"keypad Left", Qt::Key_Left, Qt::KeypadModifier, {Axis::Time, 1.0, -0.05}},
    {"+ on its own key", Qt::Key_Plus, Qt::NoModifier, {Axis::Time, kIn}},
    {"= where + is Shift with it", Qt::Key_Equal, Qt::NoModifier, {Axis::Time, kIn}},
    {"-", Qt::Key_Minus, Qt::NoModifier, {Axis::Time, kOut}},
    {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, {Axis::Time, kIn}},
    {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, {Axis::Time, kOut}},
    {"+ typed with Shift", Qt::Key_Plus, Qt::ShiftModifier, {Axis::Time, kIn}},
    {"Ctrl with + typed with Shift",
     Qt::Key_Plus,
     Qt::ControlModifier | Qt::ShiftModifier,
     {Axis::Value, kIn}},
    {"Ctrl with =", Qt::Key_Equal, Qt::ControlModifier, {Axis::Value, kIn}},
    {"Ctrl with -", Qt::Key_Minus, Qt::ControlModifier, {Axis::Value, kOut}},
    {"Shift with keypad +", Qt::Key_Plus, Qt::ShiftModifier | Qt::KeypadModifier, {Axis::Value, kIn}},
    {"Shift with the - key giving _", Qt::Key_Underscore, Qt::ShiftModifier, {Axis::Value, kOut}},
    {"Shift with keypad -", Qt::Key_Minus, Qt::ShiftModifier | Qt::KeypadModifier, {Axis::Value, kOut}},
    {"a shifted = is no + key", Qt::Key_Equal, Qt::ShiftModifier, {}},
    {"an unshifted _ is no - key", Qt::Key_Underscore, Qt::NoModifier, {}},
    {"Ctrl with +", Qt::Key_Plus, Qt::ControlModifier, {Axis::Value, kIn}},
    {"Alt with +", Qt::Key_Plus, Qt::AltModifier, {}},
    {"Ctrl with Left", Qt::Key_Left, Qt::ControlModifier, {}},
    {"Shift with Left", Qt::Key_Left, Qt::ShiftModifier, {}},
    {"Alt with Up", Qt::Key_Up, Qt::AltModifier, {}},
    {"a letter", Qt::Key_A, Qt::NoModifier, {}},
};

// A snapshot of the shown time range and the value ranges of graphs 1 and 2, compared before and
// after each event.
struct Ranges {
    double left, right, top1, bottom1, top2, bottom2;
};

class GraphKeysTest : public GraphWidgetTest {
protected:
    // Records the ranges the view fits on opening, so the Home test can compare against them. The
    // window must be active, or the key clicks would not reach the focused widget.
    void SetUp() override {
        open({ChannelKind::kTemperatureC, ChannelKind::kHumidity}, 12000, 9000);
        fitted = ranges();
        graph->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(graph.get()));
    }
    // A zoomed-in state, away from every limit.
    void zoomed() {
        // Every case starts from these ranges, so a step in or out never meets a limit that would
        // clip the expected span.
        graph->showTimeRange(times[100], times[300]);
        graph->showValueRange(1, 5.0, 15.0);
        graph->showValueRange(2, 15.0, 25.0);
        // Redraws at once so the frames that pixelOf and fromPixel read already match the new
        // ranges.
        graph->requestRedraw();
        graph->flushRedraw();
    }
    Ranges ranges() const {
        return {shownLeft(),         shownRight(),     axis(1).shownTop,
                axis(1).shownBottom, axis(2).shownTop, axis(2).shownBottom};
    }
    // On the axis named by the change, expects the new span to be old span × factor and the centre
    // to have moved by shift × old span; on any other axis, it expects both to be unchanged.
    // Example: 10..20 with shift 0.05 has span 10, so the centre moves from 15 to 15.5, giving
    // 10.5..20.5. Callers pass value ranges bottom first, so low is the lower value.
    static void expectChanged(double oldLow, double oldHigh, double low, double high, const Change& change,
                              Axis axis, const char* name) {
        const double span = oldHigh - oldLow;
        const bool moved = change.axis == axis;
        const double newSpan = moved ? span * change.factor : span;
        const double centre = (oldLow + oldHigh) / 2.0 + (moved ? change.shift * span : 0.0);
        EXPECT_NEAR(high - low, newSpan, 1e-9 * span) << name;
        EXPECT_NEAR((low + high) / 2.0, centre, 1e-9 * span) << name;
    }
    // The angle goes in the vertical angle delta with no pixel delta, and the event is sent
    // straight to the graph's picture. Acceptance is returned so a test can tell a handled turn
    // from one passed on to the parents.
    bool wheel(int c, QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, pictureOf(c)->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pictureOf(c), &event);
        return event.isAccepted();
    }

    Ranges fitted{};
};

// Exact equality: a key that should do nothing must not even round a range.
void expectSame(const Ranges& a, const Ranges& b, const char* name) {
    EXPECT_EQ(a.left, b.left) << name;
    EXPECT_EQ(a.right, b.right) << name;
    EXPECT_EQ(a.top1, b.top1) << name;
    EXPECT_EQ(a.bottom1, b.bottom1) << name;
    EXPECT_EQ(a.top2, b.top2) << name;
    EXPECT_EQ(a.bottom2, b.bottom2) << name;
}

// The focus stays on graph 1 throughout, and each case starts again from zoomed(), so no case
// inherits an earlier case's pan or zoom. A value key must leave graph 2's range untouched.
TEST_F(GraphKeysTest, EachKeyMovesItsAxisAsItsButton) {
    pictureOf(1)->setFocus();
    for (const KeyCase& c : kKeyCases) {
        zoomed();
        const Ranges before = ranges();
        QTest::keyClick(pictureOf(1), c.key, c.modifiers);
        const Ranges after = ranges();
        expectChanged(before.left, before.right, after.left, after.right, c.change, Axis::Time, c.name);
        expectChanged(before.bottom1, before.top1, after.bottom1, after.top1, c.change, Axis::Value, c.name);
        EXPECT_EQ(after.top2, before.top2) << c.name << ": only the graph with the focus";
        EXPECT_EQ(after.bottom2, before.bottom2) << c.name;
    }
}

// Home must restore exactly the ranges fitted in SetUp, not merely ranges close to them.
TEST_F(GraphKeysTest, HomeFitsEverythingAsTheFitButton) {
    pictureOf(2)->setFocus();
    zoomed();
    QTest::keyClick(pictureOf(2), Qt::Key_Home);
    expectSame(ranges(), fitted, "Home");
}

// The ranges are not reset between cases here: with the flag off no key may move them, so a single
// snapshot serves every case and Home.
TEST_F(GraphKeysTest, WithTheDisplayChangeFlagOffNoKeyChangesARange) {
    graph->setDisplayChangeEnabled(false);
    pictureOf(1)->setFocus();
    zoomed();
    const Ranges before = ranges();
    for (const KeyCase& c : kKeyCases) {
        QTest::keyClick(pictureOf(1), c.key, c.modifiers);
        expectSame(ranges(), before, c.name);
    }
    QTest::keyClick(pictureOf(1), Qt::Key_Home);
    expectSame(ranges(), before, "Home");
}

// A value key acts on the graph whose picture or side panel holds the focus. From the bottom bar
// it acts on the first shown graph, which is graph 2 once graph 1 is closed.
TEST_F(GraphKeysTest, ValueKeysReachTheGraphWithTheFocusOrTheFirstShown) {
    struct Case {
        const char* name;
        // The graph to hide before the key, 0 for none; channel 1 is shown again at the start of
        // each case, so a closed graph does not carry over.
        int closed; // a graph closed first, 0 none
        // A function pointer, so each case passes a captureless lambda that finds its widget in
        // the view.
        QWidget* (*focus)(GraphView&);
        // The graph whose value range Up must raise; the other graph must keep its range.
        int channel;
    } const cases[] = {
        {"the second graph", 0, [](GraphView& g) -> QWidget* { return g.graphPictureOf(2); }, 2},
        {"a button of the second graph", 0,
         [](GraphView& g) -> QWidget* { return g.sidePanelOf(2)->valueDownButton(); }, 2},
        {"a button of the bottom bar", 0, [](GraphView& g) -> QWidget* { return g.bottomBar()->fitButton(); },
         1},
        {"the bar with the first graph closed", 1,
         [](GraphView& g) -> QWidget* { return g.bottomBar()->printButton(); }, 2},
    };
    for (const auto& c : cases) {
        graph->setChannelShown(1, true);
        if (c.closed != 0) graph->setChannelShown(c.closed, false);
        zoomed();
        QWidget* focus = c.focus(*graph);
        focus->setFocus(Qt::TabFocusReason);
        // Stops here rather than testing a key that would go to whatever widget last had the
        // focus.
        ASSERT_TRUE(focus->hasFocus()) << c.name;
        const Ranges before = ranges();
        QTest::keyClick(focus, Qt::Key_Up);
        // Up shifts the values by +5%, so only the target's top grows.
        EXPECT_EQ(ranges().top1 > before.top1, c.channel == 1) << c.name;
        EXPECT_EQ(ranges().top2 > before.top2, c.channel == 2) << c.name;
    }
}

// After one or more Ctrl turns, the time under the pointer must still fall within one pixel of the
// same x. The span must shrink for turns away from the user and grow for turns towards them.
TEST_F(GraphKeysTest, CtrlWheelZoomsTimeAroundThePointer) {
    struct Case {
        const char* name;
        int graph;
        int pointAt; // the point under the pointer
        int angle;   // per turn; > 0 away from the user
        int turns;   // before the next drawing
        bool zoomsIn;
    } const cases[] = {
        {"in, left of the centre", 1, 130, 120, 1, true},
        {"out, near the right edge", 2, 290, -120, 1, false},
        {"a touchpad's small step", 1, 250, 15, 1, true},
        {"three turns before a drawing", 2, 120, 120, 3, true},
        {"three turns out before a drawing", 1, 200, -120, 3, false},
    };
    for (const Case& c : cases) {
        zoomed();
        // The pointer sits on the pixel of a sample's time at value 10; the time at 130 lies left
        // of centre in the zoomed range of 100..300.
        const QPoint at = pixelOf(c.graph, times[static_cast<std::size_t>(c.pointAt)], 10.0);
        const GraphFrame before = pictureOf(c.graph)->frame();
        // Frames hold times relative to base, so the absolute time under the pointer is the base
        // plus the x returned by fromPixel.
        const double t = before.base + before.fromPixel(at).x();
        const double span = shownRight() - shownLeft();
        // Several turns arrive before the single flushRedraw, so each one must build on the ranges
        // the previous turn set and not on the last drawn frame.
        for (int i = 0; i < c.turns; ++i)
            EXPECT_TRUE(wheel(c.graph, at, c.angle, Qt::ControlModifier)) << c.name;
        graph->flushRedraw();
        const GraphFrame& after = pictureOf(c.graph)->frame();
        // Maps the same absolute time through the new frame and its own base.
        EXPECT_NEAR(after.toPixel(t - after.base, 0.0).x(), at.x(), 1.0) << c.name;
        EXPECT_EQ(shownRight() - shownLeft() < span, c.zoomsIn) << c.name;
    }
}

// The wheel alone scrolls the time, with Shift the values of the graph under the
// pointer, with Ctrl and Shift it zooms those values.
TEST_F(GraphKeysTest, TheWheelScrollsTimeAloneAndTheValuesWithShift) {
    const struct {
        const char* name;
        int angle; // > 0 away from the user
        Qt::KeyboardModifiers modifiers;
        Change change;
    } cases[] = {
        {"away: earlier", 120, Qt::NoModifier, {Axis::Time, 1.0, -0.05}},
        {"towards: later", -120, Qt::NoModifier, {Axis::Time, 1.0, 0.05}},
        {"a touchpad's small step", -15, Qt::NoModifier, {Axis::Time, 1.0, 0.05}},
        {"Shift, away: higher values", 120, Qt::ShiftModifier, {Axis::Value, 1.0, 0.05}},
        {"Shift, towards: lower values", -120, Qt::ShiftModifier, {Axis::Value, 1.0, -0.05}},
        {"Ctrl and Shift, away: values zoomed in",
         120,
         Qt::ControlModifier | Qt::ShiftModifier,
         {Axis::Value, kIn}},
        {"Ctrl and Shift, towards: out", -120, Qt::ControlModifier | Qt::ShiftModifier, {Axis::Value, kOut}},
        {"Alt passes it on", 120, Qt::AltModifier, {}},
    };
    for (const auto& c : cases) {
        zoomed();
        const Ranges before = ranges();
        // Only turns that move something may be accepted; Alt's turn must stay unaccepted so it
        // reaches the parent widgets.
        EXPECT_EQ(wheel(1, pixelOf(1, times[150], 10.0), c.angle, c.modifiers), c.change.axis != Axis::None)
            << c.name;
        const Ranges after = ranges();
        expectChanged(before.left, before.right, after.left, after.right, c.change, Axis::Time, c.name);
        expectChanged(before.bottom1, before.top1, after.bottom1, after.top1, c.change, Axis::Value, c.name);
        // Only graph 1 lies under the pointer, so graph 2's values must not change even for Shift
        // turns.
        EXPECT_EQ(after.top2, before.top2) << c.name << ": only the graph under the pointer";
    }
    zoomed();
    const Ranges before = ranges();
    // With the flag off, neither a plain turn nor a Ctrl turn may move a range; acceptance is not
    // checked here.
    graph->setDisplayChangeEnabled(false);
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)})
        wheel(1, pixelOf(1, times[150], 10.0), 120, modifiers);
    expectSame(ranges(), before, "flag off");
}

TEST_F(GraphKeysTest, AClickOrTabFocusesAGraphAndItsEdgeShowsIt) {
    // The focused graph is marked by the Highlight colour at its left edge, sampled at x 0 halfway
    // down the composed image.
    const QRgb highlight = pictureOf(1)->palette().color(QPalette::Highlight).rgb();
    auto edge = [&](int c) {
        const QImage image = pictureOf(c)->composed();
        return image.pixel(0, image.height() / 2);
    };
    QTest::mouseClick(pictureOf(2), Qt::LeftButton, {}, pixelOf(2, times[100], 20.0));
    EXPECT_TRUE(pictureOf(2)->hasFocus());
    EXPECT_EQ(edge(2), highlight);
    EXPECT_NE(edge(1), highlight);
    // Backtab from graph 2 lands on graph 1's value-down button, the last control of panel 1 in
    // the Tab order checked below. Graph 2's edge must then lose the highlight.
    QTest::keyClick(pictureOf(2), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), panel(1)->valueDownButton());
    EXPECT_NE(edge(2), highlight);
}

TEST_F(GraphKeysTest, TabGoesThroughTheGraphsThenTheBarSkippingDisabledButtons) {
    // For each flag setting: each graph's picture and close button, then its four value buttons
    // only while they are enabled. Then the print button, then the five bar buttons only while
    // enabled, and finally back round to graph 1's picture.
    for (bool enabled : {true, false}) {
        graph->setDisplayChangeEnabled(enabled);
        std::vector<QWidget*> expected;
        for (int c = 1; c <= 2; ++c) {
            expected.insert(expected.end(), {pictureOf(c), panel(c)->closeButton()});
            if (enabled)
                expected.insert(expected.end(),
                                {panel(c)->valueZoomInButton(), panel(c)->valueZoomOutButton(),
                                 panel(c)->valueUpButton(), panel(c)->valueDownButton()});
        }
        expected.push_back(bar()->printButton());
        if (enabled)
            expected.insert(expected.end(),
                            {bar()->timeZoomInButton(), bar()->timeZoomOutButton(), bar()->timeLeftButton(),
                             bar()->timeRightButton(), bar()->fitButton()});
        expected.push_back(pictureOf(1)); // round again

        pictureOf(1)->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> reached{QApplication::focusWidget()};
        for (std::size_t i = 1; i < expected.size(); ++i) {
            // Tab goes to whichever widget holds the focus now, as the focus moves on with each
            // step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(reached, expected) << (enabled ? "flag on" : "flag off");
    }
}

} // namespace
} // namespace talix
