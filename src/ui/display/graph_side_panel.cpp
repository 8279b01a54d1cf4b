/*
 * Lays out a graph's side panel from twip sizes converted to pixels for the widget's screen. The
 * close button sits centred near the top; a frame holding the two zoom buttons, a grey separator
 * and the two arrow buttons is pinned to the bottom. Arrange runs at construction and on every
 * resize, so the layout follows the panel's size.
 */
#include "ui/display/graph_side_panel.h"

#include "ui/display/graph_buttons.h"
#include "ui/display/twips.h"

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

// Twips to whole pixels, rounded, along the given axis (horizontal by default).
int Px(const QWidget* w, double twips, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, w, axis)));
}

} // namespace

GraphSidePanel::GraphSidePanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    close_ = MakeCloseButton(this);
    frame_ = new QWidget(this);
    zoomIn_ = MakeRepeatButton(frame_, QStringLiteral("+"));
    zoomOut_ = MakeRepeatButton(frame_, QStringLiteral("-"));
    line_ = new QFrame(frame_);
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Plain);
    // A plain HLine is drawn in the palette's WindowText colour, so setting that colour makes the
    // separator grey.
    QPalette linePalette = line_->palette();
    linePalette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    line_->setPalette(linePalette);
    up_ = MakeRepeatButton(frame_, Qt::UpArrow);
    down_ = MakeRepeatButton(frame_, Qt::DownArrow);
    Arrange();
}

void GraphSidePanel::SetValueButtonsEnabled(bool enabled) {
    for (QToolButton* b : {zoomIn_, zoomOut_, up_, down_})
        b->setEnabled(enabled);
}

void GraphSidePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

// y counts down the frame from 0, so its final value is the frame's height, and the frame is
// placed that far plus the bottom gap above the panel's bottom. The separator reaches one button
// gap beyond the buttons on each side.
void GraphSidePanel::Arrange() {
    const int button = Px(this, kSmallButtonTwips);
    const int buttonV = Px(this, kSmallButtonTwips, Qt::Vertical);
    const int left = (width() - button) / 2;
    close_->setGeometry(left, Px(this, kTopGap, Qt::Vertical), button, buttonV);

    // The value frame: +, -, separator, up, down from top to bottom.
    const int gap = Px(this, kButtonGap, Qt::Vertical);
    const int lineGap = Px(this, kLineGap, Qt::Vertical);
    int y = 0;
    zoomIn_->setGeometry(left, y, button, buttonV);
    y += buttonV + gap;
    zoomOut_->setGeometry(left, y, button, buttonV);
    y += buttonV + lineGap;
    line_->setGeometry(left - gap, y, button + 2 * gap, 1);
    y += 1 + lineGap;
    up_->setGeometry(left, y, button, buttonV);
    y += buttonV + gap;
    down_->setGeometry(left, y, button, buttonV);
    y += buttonV;
    frame_->setGeometry(0, height() - y - Px(this, kBottomGap, Qt::Vertical), width(), y);
}

} // namespace talix
