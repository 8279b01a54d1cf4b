// The graph view driven by the keyboard and by the wheel with Ctrl: each key
// and wheel step runs the action of the matching button, so the display-change
// flag rules them the same way.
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

// Which way a key zooms: 1 in, -1 out, 0 not a zoom key. Where "+" is Shift
// with "=", the "=" key is the "+" key; where "_" is Shift with "-", a
// shifted "_" is Shift with the "-" key.
int zoomDirection(int key, bool shift) {
    switch (key) {
    case Qt::Key_Plus:
        return 1;
    case Qt::Key_Equal:
        return shift ? 0 : 1;
    case Qt::Key_Minus:
        return -1;
    case Qt::Key_Underscore:
        return shift ? -1 : 0;
    default:
        return 0;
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
    chain.insert(chain.end(),
                 {m_bar->graphPrintOutCommand(), m_bar->timeZoomInButton(), m_bar->timeZoomOutButton(),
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
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if (modifiers != Qt::NoModifier && !shift) return Action::Count;
    const int zoom = zoomDirection(event.key(), shift);
    if (zoom != 0) {
        if (shift) return zoom > 0 ? Action::ValueZoomIn : Action::ValueZoomOut;
        return zoom > 0 ? Action::TimeZoomIn : Action::TimeZoomOut;
    }
    if (shift) return Action::Count;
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

void GraphView::onCtrlWheel(int channel, QPointF pixel, int direction) {
    const GraphFrame& frame = graphPictureOf(channel)->frame();
    if (!frame.valid) return;
    // The same share of the range stays under the pointer, so the time does.
    timeAction(direction > 0 ? Action::TimeZoomIn : Action::TimeZoomOut, frame.timeShare(pixel.x()));
}

} // namespace talix
