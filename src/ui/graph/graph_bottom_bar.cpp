/*
 * The bottom bar of the graph view. The zoom and scroll buttons sit in a child widget, m_frame, so
 * they can be placed and enabled together. The fit and print buttons sit directly on the bar.
 * arrange sizes everything from twip constants converted at this widget's DPI and runs after
 * construction and on each resize. The layout is anchored at the right edge: the fit button comes
 * first, then the time frame to its left, then the print button. All three are centred vertically.
 * Captions are set again whenever the language changes.
 */
#include "ui/graph/graph_bottom_bar.h"

#include "core/texts.h"
#include "ui/common/twips.h"
#include "ui/graph/graph_buttons.h"

#include <QEvent>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace talix {

namespace {

// Design geometry in twips.
constexpr double kJustWidth = 1125.0;
// The height of the fit and print buttons. It is smaller than the bar's content height, so they
// end up centred.
constexpr double kWideButtonHeight = 450.0;
constexpr double kPrintWidth = 540.0;
// The gap between the two buttons of a pair.
constexpr double kButtonGap = 30.0;
// The gap on each side of the separator line.
constexpr double kLineGap = 90.0;

} // namespace

GraphBottomBar::GraphBottomBar(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    m_frame = new QWidget(this);
    m_zoomIn = makeRepeatButton(m_frame, QStringLiteral("+"));
    m_zoomOut = makeRepeatButton(m_frame, QStringLiteral("-"));
    m_line = new QFrame(m_frame);
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Plain);
    // A Plain line draws in WindowText, so setting that role alone turns the separator grey.
    QPalette linePalette = m_line->palette();
    linePalette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    m_line->setPalette(linePalette);
    m_left = makeRepeatButton(m_frame, Qt::LeftArrow);
    m_right = makeRepeatButton(m_frame, Qt::RightArrow);
    // The fit button is a child of the bar, not of m_frame. Because of that, disabling the frame
    // alone does not reach it, and setDisplayChangeEnabled sets it separately.
    m_just = new QPushButton(this);
    // The fit button can be reached by Tab but does not take focus on a click, like the small
    // buttons.
    m_just->setFocusPolicy(Qt::TabFocus);
    m_print = new QPushButton(this);
    applyCaptions();
    arrange();
}

void GraphBottomBar::applyCaptions() {
    m_just->setText(Texts::showWholeRange());
    m_print->setText(Texts::print());
}

void GraphBottomBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) applyCaptions();
    QFrame::changeEvent(event);
}

void GraphBottomBar::setDisplayChangeEnabled(bool enabled) {
    // The print button is left enabled, so printing stays available while display changes are off.
    m_frame->setEnabled(enabled);
    for (QToolButton* b : {m_zoomIn, m_zoomOut, m_left, m_right})
        b->setEnabled(enabled);
    m_just->setEnabled(enabled);
}

void GraphBottomBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrange();
}

void GraphBottomBar::arrange() {
    // contentsRect excludes the one-pixel border, so nothing is drawn over it.
    const QRect inner = contentsRect();
    // The time frame: +, -, separator, left, right from left to right.
    const int button = twipsToPx(kSmallButtonTwips, this);
    const int buttonV = twipsToPx(kSmallButtonTwips, this, Qt::Vertical);
    const int gap = twipsToPx(kButtonGap, this);
    const int lineGap = twipsToPx(kLineGap, this);
    int x = 0;
    m_zoomIn->setGeometry(x, 0, button, buttonV);
    x += button + gap;
    m_zoomOut->setGeometry(x, 0, button, buttonV);
    x += button + lineGap;
    m_line->setGeometry(x, 0, 1, buttonV);
    x += 1 + lineGap;
    m_left->setGeometry(x, 0, button, buttonV);
    x += button + gap;
    m_right->setGeometry(x, 0, button, buttonV);
    x += button;
    const int frameWidth = x;

    const int wideHeight = twipsToPx(kWideButtonHeight, this, Qt::Vertical);
    const int justWidth = twipsToPx(kJustWidth, this);
    const int printWidth = twipsToPx(kPrintWidth, this);
    // The fit button ends 0.1 of its own width before the right edge.
    const int justLeft = inner.left() + static_cast<int>(std::lround(inner.width() - 1.1 * justWidth));
    // The frame sits to the left of the fit button with a gap of 0.1 of the frame's width.
    const int frameLeft = justLeft - static_cast<int>(std::lround(1.1 * frameWidth));
    // The print button sits to the left of the frame with a gap of 0.2 of its own width. On a
    // narrow bar these positions can go past the left edge.
    const int printLeft = frameLeft - static_cast<int>(std::lround(1.2 * printWidth));
    const int wideTop = inner.top() + (inner.height() - wideHeight) / 2;
    m_just->setGeometry(justLeft, wideTop, justWidth, wideHeight);
    m_frame->setGeometry(frameLeft, inner.top() + (inner.height() - buttonV) / 2, frameWidth, buttonV);
    m_print->setGeometry(printLeft, wideTop, printWidth, wideHeight);
}

} // namespace talix
