/*
 * Places the side panel's buttons, measured in twips and converted to pixels per axis. The close
 * button sits near the top. The value-button frame is anchored above the bottom. arrange runs on
 * construction and on every resize.
 */
#include "ui/graph/graph_side_panel.h"

#include "ui/common/twips.h"
#include "ui/graph/graph_buttons.h"

#include <QFrame>
#include <QToolButton>

#include <cmath>

namespace talix {

namespace {

// Design geometry in twips.
constexpr double kTopGap = 60.0;
constexpr double kButtonGap = 30.0;
constexpr double kLineGap = 60.0;
constexpr double kBottomGap = 60.0;

} // namespace

GraphSidePanel::GraphSidePanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    m_close = makeCloseButton(this);
    m_frame = new QWidget(this);
    m_zoomIn = makeRepeatButton(m_frame, QStringLiteral("+"));
    m_zoomOut = makeRepeatButton(m_frame, QStringLiteral("-"));
    m_line = new QFrame(m_frame);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Plain);
    QPalette linePalette = m_line->palette();
    // The plain horizontal line is drawn in the WindowText colour, so setting it makes the
    // separator grey.
    linePalette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    m_line->setPalette(linePalette);
    m_up = makeRepeatButton(m_frame, Qt::UpArrow);
    m_down = makeRepeatButton(m_frame, Qt::DownArrow);
    arrange();
}

void GraphSidePanel::setValueButtonsEnabled(bool enabled) {
    for (QToolButton* b : {m_zoomIn, m_zoomOut, m_up, m_down})
        b->setEnabled(enabled);
}

void GraphSidePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void GraphSidePanel::arrange() {
    const int button = twipsToPx(kSmallButtonTwips, this);
    // Heights convert on the vertical axis, which may differ from the horizontal.
    const int buttonV = twipsToPx(kSmallButtonTwips, this, Qt::Vertical);
    // The buttons are centred horizontally in the panel.
    const int left = (width() - button) / 2;
    m_close->setGeometry(left, twipsToPx(kTopGap, this, Qt::Vertical), button, buttonV);

    // The value frame: +, -, separator, up, down from top to bottom.
    const int gap = twipsToPx(kButtonGap, this, Qt::Vertical);
    const int lineGap = twipsToPx(kLineGap, this, Qt::Vertical);
    // `y` runs in frame coordinates; once the last button is placed it is the frame's height.
    int y = 0;
    m_zoomIn->setGeometry(left, y, button, buttonV);
    y += buttonV + gap;
    m_zoomOut->setGeometry(left, y, button, buttonV);
    y += buttonV + lineGap;
    // The separator is one pixel high and reaches one button gap past the buttons on each side.
    m_line->setGeometry(left - gap, y, button + 2 * gap, 1);
    y += 1 + lineGap;
    m_up->setGeometry(left, y, button, buttonV);
    y += buttonV + gap;
    m_down->setGeometry(left, y, button, buttonV);
    y += buttonV;
    // The frame's bottom sits kBottomGap above the panel's bottom. Example: height 600, y 200 and
    // a 4-pixel gap give a frame top of 396.
    m_frame->setGeometry(0, height() - y - twipsToPx(kBottomGap, this, Qt::Vertical), width(), y);
}

} // namespace talix
