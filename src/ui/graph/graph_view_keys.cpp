// The graph view driven by the keyboard and by the wheel: each key and wheel
// step runs the action of the matching button, so the display-change flag
// rules them the same way.
#include "ui/graph/graph_bottom_bar.h"
#include "ui/graph/graph_picture.h"
#include "ui/graph/graph_side_panel.h"
#include "ui/graph/graph_view.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace talix {

namespace {

// What a zoom key asks: direction 1 in, -1 out, 0 not a zoom key; and
// whether it zooms the values instead of the time.
struct ZoomKey {
    int direction = 0;
    bool values = false;
};

// "+" and "-" zoom the time however they are typed: the main keyboard's "+" is
// itself Shift with "=" on many layouts, and an unshifted "=" is that "+" key.
// The values take Ctrl with either sign, or Shift where the sign needs none:
// the keypad's signs, and "-" (giving "_" with Shift on many layouts).
ZoomKey zoomKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier)) return {};
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_Plus:
        return {1, ctrl || (shift && keypad)};
    case Qt::Key_Equal:
        return shift ? ZoomKey{} : ZoomKey{1, ctrl};
    case Qt::Key_Minus:
        return {-1, ctrl || shift};
    case Qt::Key_Underscore:
        return shift ? ZoomKey{-1, true} : ZoomKey{};
    default:
        return {};
    }
}

} // namespace

void GraphView::orderTabs() {
    std::vector<QWidget*> chain;
    for (const ChannelView& view : m_channels) {
        GraphSidePanel* panel = view.panel;
        chain.insert(chain.end(),
                     {view.picture, panel->closeButton(), panel->valueZoomInButton(),
                      panel->valueZoomOutButton(), panel->valueUpButton(), panel->valueDownButton()});
    }
    chain.insert(chain.end(), {m_bar->printButton(), m_bar->timeZoomInButton(), m_bar->timeZoomOutButton(),
                               m_bar->timeLeftButton(), m_bar->timeRightButton(), m_bar->fitButton()});
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

int GraphView::keyChannel() const {
    const QWidget* focus = focusWidget();
    int first = 0;
    for (int c = 1; c <= channelCount(); ++c) {
        const ChannelView& view = m_channels[static_cast<std::size_t>(c - 1)];
        if (!view.shown) continue;
        if (focus == view.picture || view.panel->isAncestorOf(focus)) return c;
        if (first == 0) first = c;
    }
    return first;
}

void GraphView::takeKeysOf(QWidget* controls) {
    for (QAbstractButton* button : controls->findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

bool GraphView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && runKey(*static_cast<QKeyEvent*>(event))) return true;
    return QWidget::eventFilter(watched, event);
}

void GraphView::keyPressEvent(QKeyEvent* event) {
    if (runKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

GraphView::Action GraphView::actionOfKey(const QKeyEvent& event) {
    const ZoomKey zoom = zoomKeyOf(event.key(), event.modifiers());
    if (zoom.direction != 0) {
        if (zoom.values) return zoom.direction > 0 ? Action::ValueZoomIn : Action::ValueZoomOut;
        return zoom.direction > 0 ? Action::TimeZoomIn : Action::TimeZoomOut;
    }
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return Action::Count;
    const std::pair<int, Action> keys[] = {
        {Qt::Key_Left, Action::TimeLeft},  {Qt::Key_Right, Action::TimeRight}, {Qt::Key_Up, Action::ValueUp},
        {Qt::Key_Down, Action::ValueDown}, {Qt::Key_Home, Action::Fit},
    };
    for (const auto& [key, action] : keys)
        if (key == event.key()) return action;
    return Action::Count;
}

bool GraphView::runKey(const QKeyEvent& event) {
    const Action action = actionOfKey(event);
    switch (action) {
    case Action::Count:
        return false;
    case Action::Fit:
        fit();
        break;
    case Action::ValueZoomIn:
    case Action::ValueZoomOut:
    case Action::ValueUp:
    case Action::ValueDown:
        valueAction(keyChannel(), action);
        break;
    default:
        timeAction(action);
        break;
    }
    return true;
}

void GraphView::onWheel(int channel, QPointF pixel, int direction, Qt::KeyboardModifiers modifiers) {
    const bool away = direction > 0;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (!modifiers.testFlag(Qt::ControlModifier)) {
        // Turned away from the user, earlier times or higher values come into view.
        if (shift)
            valueAction(channel, away ? Action::ValueUp : Action::ValueDown);
        else
            timeAction(away ? Action::TimeLeft : Action::TimeRight);
        return;
    }
    if (shift) {
        valueAction(channel, away ? Action::ValueZoomIn : Action::ValueZoomOut);
        return;
    }
    const GraphFrame& frame = graphPictureOf(channel)->frame();
    if (!frame.valid) return;
    // The same share of the range stays under the pointer, so the time does.
    timeAction(away ? Action::TimeZoomIn : Action::TimeZoomOut, frame.timeShare(pixel.x()));
}

} // namespace talix
