// The operation panel's layout, placed in twips from the design layout and
// converted with the screen's logical DPI. Frame captions take the height the
// font needs, so the controls below them move down with a larger font.
#include "ui/display/twips.h"
#include "ui/operator/talix_base_form.h"
#include "ui/operator/talix_status_picture.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace talix {
namespace {

// Design distances in twips; X and Y convert them to pixels only where geometry is set.
constexpr double kMargin = 120.0;
// The status frame is the picture plus one margin on each side.
constexpr double kStatusFrameWidth = TALIXStatusPicture::kWidthTwips + 2 * kMargin;
// The right column starts one margin after the status frame, and its width fills the rest of the
// panel less a right margin.
constexpr double kColumnLeft = kMargin + kStatusFrameWidth + kMargin;
constexpr double kColumnWidth = TALIXBaseForm::kWidthTwips - kColumnLeft - kMargin;
constexpr double kLogoHeight = 1150.0;
constexpr double kButtonHeight = 540.0;
constexpr double kFrameBottom = 150.0;
constexpr double kSettingCommandWidth = 2055.0;
constexpr double kSettingCommandHeight = 255.0;
constexpr double kRowButtonWidth = 1550.0;
constexpr double kRowButtonHeight = 495.0;
constexpr double kRowButtonTop = 160.0;
// Left edges of the clock, name and mode buttons; there must be as many entries as buttons in
// ArrangeSettingRow.
constexpr double kRowButtonLefts[] = {600.0, 2640.0, 4680.0};
constexpr double kRowGap = 60.0;

// Rounded to the nearest pixel; with 1440 twips per inch at 96 DPI, 15 twips make one pixel, so
// kMargin 120 becomes 8.
int X(double twips, const QWidget* w) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, w)));
}
// Vertical distances use the vertical DPI, which can differ from the horizontal one.
int Y(double twips, const QWidget* w) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, w, Qt::Vertical)));
}

// Room for a frame's caption above its contents.
int CaptionHeight(const QGroupBox* frame) {
    // Measured in pixels, not twips, so it grows with the frame's font.
    return QFontMetrics(frame->font()).height() + 2;
}

} // namespace

void TALIXBaseForm::BuildLayout() {
    const QWidget* w = this;
    // Status frame with the drawing surface.
    const int statusCaption = CaptionHeight(status_frame_);
    // The picture sits inside the status frame, so its top is the caption height in the frame's
    // coordinates.
    picture_->setGeometry(X(kMargin, w), statusCaption, X(TALIXStatusPicture::kWidthTwips, w),
                          Y(TALIXStatusPicture::kHeightTwips, w));
    status_frame_->setGeometry(X(kMargin, w), 0, X(kStatusFrameWidth, w),
                               picture_->geometry().bottom() + 1 + Y(kMargin, w));

    // Right column: logo, Log frame, Real frame.
    const int columnLeft = X(kColumnLeft, w);
    const int columnWidth = X(kColumnWidth, w);
    const int buttonLeft = X(kMargin, w);
    // The buttons are inset by one margin on each side of the column.
    const int buttonWidth = columnWidth - 2 * buttonLeft;
    const int buttonHeight = Y(kButtonHeight, w);
    const int gap = Y(kMargin, w);
    logo_->setGeometry(columnLeft, Y(kMargin, w), columnWidth, Y(kLogoHeight, w));

    const int logCaption = CaptionHeight(log_frame_);
    // Half a gap under the caption, then a full gap between the two log buttons.
    log_[0]->setGeometry(buttonLeft, logCaption + gap / 2, buttonWidth, buttonHeight);
    log_[1]->setGeometry(buttonLeft, log_[0]->geometry().bottom() + 1 + gap, buttonWidth, buttonHeight);
    // The frame sits one gap below the logo; its height is its contents' bottom plus kFrameBottom.
    log_frame_->setGeometry(columnLeft, logo_->geometry().bottom() + 1 + gap, columnWidth,
                            log_[1]->geometry().bottom() + 1 + Y(kFrameBottom, w));

    const int realCaption = CaptionHeight(real_frame_);
    real_->setGeometry(buttonLeft, realCaption + gap / 2, buttonWidth, buttonHeight);
    real_frame_->setGeometry(columnLeft, log_frame_->geometry().bottom() + 1 + gap, columnWidth,
                             real_->geometry().bottom() + 1 + Y(kFrameBottom, w));

    // The settings toggle under the frames, centred; the settings row below it.
    const int panelWidth = X(kWidthTwips, w);
    // Whichever column ends lower decides where the toggle goes.
    const int belowFrames =
        std::max(status_frame_->geometry().bottom(), real_frame_->geometry().bottom()) + 1;
    const int toggleWidth = X(kSettingCommandWidth, w);
    // Centred: with a panel 473 pixels wide and a toggle of 137, the left edge is (473 − 137) / 2
    // = 168.
    setting_->setGeometry((panelWidth - toggleWidth) / 2, belowFrames + Y(kRowGap, w), toggleWidth,
                          Y(kSettingCommandHeight, w));
    // The collapsed height ends one row gap below the toggle; the expanded height adds the
    // settings row, 825 twips or 55 pixels at 96 DPI.
    collapsed_height_ = setting_->geometry().bottom() + 1 + Y(kRowGap, w);
    expanded_height_ = collapsed_height_ + Y(kSettingRowTwips, w);
    // The frame starts at the collapsed height, so hiding it leaves the collapsed area empty; it
    // is 60 twips shorter than the row, which leaves that gap at the bottom.
    setting_frame_->setGeometry(X(kMargin, w), collapsed_height_, panelWidth - 2 * X(kMargin, w),
                                Y(kSettingRowTwips - kRowGap, w));
    // The panel starts expanded, matching collapsed_ starting false.
    resize(panelWidth, expanded_height_);
}

void TALIXBaseForm::ArrangeSettingRow() {
    const QWidget* w = this;
    QPushButton* const buttons[] = {clock_, reco_name_, rec_mode_};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        buttons[i]->setGeometry(X(kRowButtonLefts[i], w), Y(kRowButtonTop, w), X(kRowButtonWidth, w),
                                Y(kRowButtonHeight, w));
        buttons[i]->setVisible(true);
    }
}

} // namespace talix
