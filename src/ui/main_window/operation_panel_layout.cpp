// The operation panel's layout, placed in twips from the design layout and
// converted with the screen's logical DPI. Frame captions take the height the
// font needs, so the controls below them move down with a larger font.
#include "ui/common/twips.h"
#include "ui/main_window/operation_panel.h"
#include "ui/main_window/status_picture.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace talix {
namespace {

// Used both as the side margin and as the vertical gap between the frames, in twips.
constexpr double kMargin = 120.0;
constexpr double kStatusFrameWidth = StatusPicture::kWidthTwips + 2 * kMargin;
// The right column starts after the left margin, the status frame and one more margin. Its width
// is whatever the panel width leaves after a right margin.
constexpr double kColumnLeft = kMargin + kStatusFrameWidth + kMargin;
constexpr double kColumnWidth = OperationPanel::kWidthTwips - kColumnLeft - kMargin;
constexpr double kLogoHeight = 1150.0;
constexpr double kButtonHeight = 540.0;
constexpr double kFrameBottom = 150.0;
constexpr double kSettingsToggleWidth = 2055.0;
constexpr double kSettingsToggleHeight = 255.0;
constexpr double kRowButtonWidth = 1550.0;
constexpr double kRowButtonHeight = 495.0;
constexpr double kRowButtonTop = 160.0;
constexpr double kRowGap = 60.0;

// Room for a frame's caption above its contents.
int captionHeight(const QGroupBox* frame) {
    // The caption takes the font's line height plus two pixels, so a larger font pushes each
    // frame's contents down.
    return QFontMetrics(frame->font()).height() + 2;
}

} // namespace

// The frames are placed from the bottoms of the widgets before them, so the order matters: the
// picture before its frame, the buttons before their frame, and the log frame before the real-time
// frame. Since QRect::bottom() is top + height - 1, each bottom() + 1 is the first free row.
void OperationPanel::buildLayout() {
    const QWidget* w = this;
    // Status frame with the drawing surface.
    const int statusCaption = captionHeight(m_statusFrame);
    m_picture->setGeometry(twipsToPx(kMargin, w), statusCaption, twipsToPx(StatusPicture::kWidthTwips, w),
                           twipsToPx(StatusPicture::kHeightTwips, w, Qt::Vertical));
    // The frame reaches a margin below the picture, so its height follows the caption height.
    m_statusFrame->setGeometry(twipsToPx(kMargin, w), 0, twipsToPx(kStatusFrameWidth, w),
                               m_picture->geometry().bottom() + 1 + twipsToPx(kMargin, w, Qt::Vertical));

    // Right column: logo, Log frame, Real frame.
    const int columnLeft = twipsToPx(kColumnLeft, w);
    const int columnWidth = twipsToPx(kColumnWidth, w);
    const int buttonLeft = twipsToPx(kMargin, w);
    // The buttons are inset by one margin on each side, in their frame's own coordinates.
    const int buttonWidth = columnWidth - 2 * buttonLeft;
    const int buttonHeight = twipsToPx(kButtonHeight, w, Qt::Vertical);
    const int gap = twipsToPx(kMargin, w, Qt::Vertical);
    m_logo->setGeometry(columnLeft, twipsToPx(kMargin, w, Qt::Vertical), columnWidth,
                        twipsToPx(kLogoHeight, w, Qt::Vertical));

    const int logCaption = captionHeight(m_logFrame);
    m_log[0]->setGeometry(buttonLeft, logCaption + gap / 2, buttonWidth, buttonHeight);
    m_log[1]->setGeometry(buttonLeft, m_log[0]->geometry().bottom() + 1 + gap, buttonWidth, buttonHeight);
    m_logFrame->setGeometry(columnLeft, m_logo->geometry().bottom() + 1 + gap, columnWidth,
                            m_log[1]->geometry().bottom() + 1 + twipsToPx(kFrameBottom, w, Qt::Vertical));

    const int realCaption = captionHeight(m_realFrame);
    m_real->setGeometry(buttonLeft, realCaption + gap / 2, buttonWidth, buttonHeight);
    m_realFrame->setGeometry(columnLeft, m_logFrame->geometry().bottom() + 1 + gap, columnWidth,
                             m_real->geometry().bottom() + 1 + twipsToPx(kFrameBottom, w, Qt::Vertical));

    // The settings toggle under the frames, centred; the settings row below it.
    const int panelWidth = twipsToPx(kWidthTwips, w);
    // The toggle goes under whichever column ends lower, plus a row gap.
    const int belowFrames =
        std::max(m_statusFrame->geometry().bottom(), m_realFrame->geometry().bottom()) + 1;
    const int toggleWidth = twipsToPx(kSettingsToggleWidth, w);
    m_setting->setGeometry((panelWidth - toggleWidth) / 2, belowFrames + twipsToPx(kRowGap, w, Qt::Vertical),
                           toggleWidth, twipsToPx(kSettingsToggleHeight, w, Qt::Vertical));
    // The collapsed height ends a row gap under the toggle, and the expanded one adds the settings
    // row's 825 twips. The row frame starts at the collapsed height and is 60 twips shorter than
    // the row, leaving a gap under it.
    m_collapsedHeight = m_setting->geometry().bottom() + 1 + twipsToPx(kRowGap, w, Qt::Vertical);
    m_expandedHeight = m_collapsedHeight + twipsToPx(kSettingRowTwips, w, Qt::Vertical);
    m_settingFrame->setGeometry(twipsToPx(kMargin, w), m_collapsedHeight,
                                panelWidth - 2 * twipsToPx(kMargin, w),
                                twipsToPx(kSettingRowTwips - kRowGap, w, Qt::Vertical));
    resize(panelWidth, m_expandedHeight);
}

// The row frame's width must already be set by buildLayout.
void OperationPanel::arrangeSettingRow(bool withAlarms) {
    const QWidget* w = this;
    QPushButton* const buttons[] = {m_clock, m_recognitionName, m_recordMode, m_intervalSet, m_alarmSet};
    const int count = withAlarms ? 5 : 4;
    m_alarmSet->setVisible(withAlarms);
    // Equal gaps around buttons of the design width, narrower when five must fit.
    const int rowWidth = m_settingFrame->width();
    // The width is the design width, capped at 90 % of the row divided among the buttons, in
    // integer arithmetic. With a 400 px row and a larger design width, five buttons get 400 * 9 /
    // 50 = 72 px and gaps of (400 - 360) / 6 = 6 px. Four buttons get 90 px and gaps of (400 -
    // 360) / 5 = 8 px.
    const int buttonWidth = std::min(twipsToPx(kRowButtonWidth, w), rowWidth * 9 / (10 * count));
    const int gap = (rowWidth - count * buttonWidth) / (count + 1);
    // The loop covers only the first count buttons. With four, the alarm button is left to the
    // setVisible(false) above.
    for (int i = 0; i < count; ++i) {
        buttons[i]->setGeometry(gap + i * (buttonWidth + gap), twipsToPx(kRowButtonTop, w, Qt::Vertical),
                                buttonWidth, twipsToPx(kRowButtonHeight, w, Qt::Vertical));
        buttons[i]->setVisible(true);
    }
}

} // namespace talix
