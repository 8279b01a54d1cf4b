/*
 * Builds the bottom bar and places its children by hand from design sizes in twips. The sizes are
 * converted to pixels per axis and the layout is recomputed on every resize. The four repeat
 * buttons and the separator sit inside frame_ at running offsets. frame_ and the two push buttons
 * are placed from the right edge leftwards, each one measured from the widget to its right.
 */
#include "ui/display/graph_bottom_bar.h"

#include "core/lang_japanese.h"
#include "ui/display/graph_buttons.h"
#include "ui/display/twips.h"

#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace talix {

namespace {

// Design geometry in twips.
constexpr double kJustWidth = 1125.0;
constexpr double kWideButtonHeight = 450.0;
constexpr double kPrintWidth = 540.0;
constexpr double kButtonGap = 30.0;
constexpr double kLineGap = 90.0;

// The value is rounded to the nearest pixel. Heights pass the vertical axis, because the
// conversion may differ between the two axes.
int Px(const QWidget* w, double twips, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, w, axis)));
}

} // namespace

GraphBottomBar::GraphBottomBar(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    frame_ = new QWidget(this);
    zoomIn_ = MakeRepeatButton(frame_, QStringLiteral("+"));
    zoomOut_ = MakeRepeatButton(frame_, QStringLiteral("-"));
    line_ = new QFrame(frame_);
    line_->setFrameShape(QFrame::VLine);
    line_->setFrameShadow(QFrame::Plain);
    QPalette linePalette = line_->palette();
    linePalette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    line_->setPalette(linePalette);
    left_ = MakeRepeatButton(frame_, Qt::LeftArrow);
    right_ = MakeRepeatButton(frame_, Qt::RightArrow);
    just_ = new QPushButton(Lang().LANG_0102(), this);
    just_->setFocusPolicy(Qt::NoFocus);
    print_ = new QPushButton(Lang().LANG_0071(), this);
    Arrange();
}

void GraphBottomBar::SetDisplayChangeEnabled(bool enabled) {
    // The print button is not touched, so it keeps its own enabled state.
    frame_->setEnabled(enabled);
    for (QToolButton* b : {zoomIn_, zoomOut_, left_, right_})
        b->setEnabled(enabled);
    just_->setEnabled(enabled);
}

void GraphBottomBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Arrange();
}

void GraphBottomBar::Arrange() {
    const QRect inner = contentsRect();
    // The time frame: +, -, separator, left, right from left to right.
    const int button = Px(this, kSmallButtonTwips);
    const int buttonV = Px(this, kSmallButtonTwips, Qt::Vertical);
    const int gap = Px(this, kButtonGap);
    const int lineGap = Px(this, kLineGap);
    int x = 0;
    zoomIn_->setGeometry(x, 0, button, buttonV);
    x += button + gap;
    zoomOut_->setGeometry(x, 0, button, buttonV);
    x += button + lineGap;
    // The separator is 1 pixel wide, with lineGap on each side.
    line_->setGeometry(x, 0, 1, buttonV);
    x += 1 + lineGap;
    left_->setGeometry(x, 0, button, buttonV);
    x += button + gap;
    right_->setGeometry(x, 0, button, buttonV);
    x += button;
    const int frameWidth = x;

    const int wideHeight = Px(this, kWideButtonHeight, Qt::Vertical);
    const int justWidth = Px(this, kJustWidth);
    const int printWidth = Px(this, kPrintWidth);
    // The fit button ends 0.1 of its width short of the right edge. Example: with an inner width
    // of 800 and justWidth of 75, lround(800 - 82.5) = 718, so justLeft is inner.left() + 718.
    const int justLeft = inner.left() + static_cast<int>(std::lround(inner.width() - 1.1 * justWidth));
    // The frame starts 1.1 frame widths left of the fit button, leaving a gap of 0.1 frame width.
    // The print button likewise starts 1.2 of its own width left of the frame.
    const int frameLeft = justLeft - static_cast<int>(std::lround(1.1 * frameWidth));
    const int printLeft = frameLeft - static_cast<int>(std::lround(1.2 * printWidth));
    const int wideTop = inner.top() + (inner.height() - wideHeight) / 2;
    just_->setGeometry(justLeft, wideTop, justWidth, wideHeight);
    frame_->setGeometry(frameLeft, inner.top() + (inner.height() - buttonV) / 2, frameWidth, buttonV);
    print_->setGeometry(printLeft, wideTop, printWidth, wideHeight);
}

} // namespace talix
