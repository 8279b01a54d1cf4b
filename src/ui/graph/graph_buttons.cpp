/*
 * Factory functions for the small graph buttons. Each one shares the focus and style settings of
 * makeSmallButton. The two makeRepeatButton overloads add auto-repeat and differ only in showing a
 * caption or an arrow. makeCloseButton draws its cross into a pixmap and does not repeat.
 */
#include "ui/graph/graph_buttons.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace talix {

namespace {

QToolButton* makeSmallButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    // TabFocus lets keyboard users reach the button while a mouse click leaves focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

void makeRepeating(QToolButton* button) {
    button->setAutoRepeat(true);
    // Qt emits pressed again at each repeat, so a held button steps first after kRepeatDelayMs and
    // then every kRepeatIntervalMs.
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
}

QIcon closeMark() {
    // The pixmap starts transparent, so only the two antialiased diagonals show on the button's
    // background.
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

QToolButton* makeRepeatButton(QWidget* parent, const QString& caption) {
    QToolButton* button = makeSmallButton(parent);
    button->setText(caption);
    makeRepeating(button);
    return button;
}

QToolButton* makeRepeatButton(QWidget* parent, Qt::ArrowType arrow) {
    QToolButton* button = makeSmallButton(parent);
    // An arrow shows only as a picture, so the text-only style set by makeSmallButton is switched
    // to icon-only here.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setArrowType(arrow);
    makeRepeating(button);
    return button;
}

QToolButton* makeCloseButton(QWidget* parent) {
    QToolButton* button = makeSmallButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(closeMark());
    return button;
}

} // namespace talix
