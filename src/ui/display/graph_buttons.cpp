/*
 * Factory functions for the graph's small tool buttons. All of them take no focus and start
 * text-only through MakeSmallButton. The caption and arrow variants add auto-repeat with the
 * shared delay and interval, so holding the button keeps firing clicks. The close button does not
 * repeat.
 */
#include "ui/display/graph_buttons.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace talix {

namespace {

QToolButton* MakeSmallButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void MakeRepeating(QToolButton* button) {
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
}

QIcon CloseMark() {
    // Draws the close mark as an antialiased black cross on a transparent 10×10 pixmap.
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6));
    p.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 8.5));
    p.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 8.5));
    return QIcon(pixmap);
}

} // namespace

QToolButton* MakeRepeatButton(QWidget* parent, const QString& caption) {
    QToolButton* button = MakeSmallButton(parent);
    button->setText(caption);
    MakeRepeating(button);
    return button;
}

QToolButton* MakeRepeatButton(QWidget* parent, Qt::ArrowType arrow) {
    QToolButton* button = MakeSmallButton(parent);
    // The icon-only style is needed so the arrow is drawn instead of text.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setArrowType(arrow);
    MakeRepeating(button);
    return button;
}

QToolButton* MakeCloseButton(QWidget* parent) {
    QToolButton* button = MakeSmallButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(CloseMark());
    return button;
}

} // namespace talix
