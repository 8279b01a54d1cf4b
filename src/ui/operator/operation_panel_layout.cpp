// The operation panel's layout, placed in twips from the design layout and
// converted with the screen's logical DPI. Frame captions take the height the
// font needs, so the controls below them move down with a larger font.
#include "ui/display/twips.h"
#include "ui/operator/operation_panel.h"
#include "ui/operator/status_picture.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace talix {
namespace {

// The common margin and gap; at 96 DPI, 1440 twips per inch, 120 twips is 8 pixels.
constexpr double kMargin = 120.0;
// The status frame is the picture's width plus one margin on each side.
constexpr double kStatusFrameWidth = StatusPicture::kWidthTwips + 2 * kMargin;
// The right column starts after the left margin, the status frame and one more margin.
constexpr double kColumnLeft = kMargin + kStatusFrameWidth + kMargin;
// The column takes the rest of the panel width, less a right margin.
constexpr double kColumnWidth = OperationPanel::kWidthTwips - kColumnLeft - kMargin;
constexpr double kLogoHeight = 1150.0;
constexpr double kButtonHeight = 540.0;
constexpr double kFrameBottom = 150.0;
constexpr double kSettingCommandWidth = 2055.0;
constexpr double kSettingCommandHeight = 255.0;
constexpr double kRowButtonWidth = 1550.0;
constexpr double kRowButtonHeight = 495.0;
constexpr double kRowButtonTop = 160.0;
// Left edges of the three settings-row buttons, in the order clock, record name, record mode used
// by arrangeSettingRow.
constexpr double kRowButtonLefts[] = {600.0, 2640.0, 4680.0};
constexpr double kRowGap = 60.0;

int pixelsX(double twips, const QWidget* w) {
    return static_cast<int>(std::lround(twipsToPixels(twips, w)));
}
int pixelsY(double twips, const QWidget* w) {
    return static_cast<int>(std::lround(twipsToPixels(twips, w, Qt::Vertical)));
}

// Room for a frame's caption above its contents.
int captionHeight(const QGroupBox* frame) {
    // Two pixels more than the font's line height, so a larger font moves the frame's contents
    // down.
    return QFontMetrics(frame->font()).height() + 2;
}

} // namespace

// Children sit in their frame's coordinates, so each frame's height is its last child's bottom
// plus bottom space, and each lower frame starts from the bottom of the one above; the steps must
// keep this order.
void OperationPanel::buildLayout() {
    const QWidget* w = this;
    // Status frame with the drawing surface.
    const int statusCaption = captionHeight(m_statusFrame);
    m_picture->setGeometry(pixelsX(kMargin, w), statusCaption, pixelsX(StatusPicture::kWidthTwips, w),
                           pixelsY(StatusPicture::kHeightTwips, w));
    m_statusFrame->setGeometry(pixelsX(kMargin, w), 0, pixelsX(kStatusFrameWidth, w),
                               m_picture->geometry().bottom() + 1 + pixelsY(kMargin, w));

    // Right column: logo, Log frame, Real frame.
    const int columnLeft = pixelsX(kColumnLeft, w);
    const int columnWidth = pixelsX(kColumnWidth, w);
    const int buttonLeft = pixelsX(kMargin, w);
    // The buttons keep one margin on each side inside the column: a 300-pixel column with an
    // 8-pixel margin gives 284-pixel buttons.
    const int buttonWidth = columnWidth - 2 * buttonLeft;
    const int buttonHeight = pixelsY(kButtonHeight, w);
    const int gap = pixelsY(kMargin, w);
    m_logo->setGeometry(columnLeft, pixelsY(kMargin, w), columnWidth, pixelsY(kLogoHeight, w));

    const int logCaption = captionHeight(m_logFrame);
    // The first button sits half a gap below the caption, the second a full gap below the first.
    m_log[0]->setGeometry(buttonLeft, logCaption + gap / 2, buttonWidth, buttonHeight);
    m_log[1]->setGeometry(buttonLeft, m_log[0]->geometry().bottom() + 1 + gap, buttonWidth, buttonHeight);
    m_logFrame->setGeometry(columnLeft, m_logo->geometry().bottom() + 1 + gap, columnWidth,
                            m_log[1]->geometry().bottom() + 1 + pixelsY(kFrameBottom, w));

    const int realCaption = captionHeight(m_realFrame);
    m_real->setGeometry(buttonLeft, realCaption + gap / 2, buttonWidth, buttonHeight);
    m_realFrame->setGeometry(columnLeft, m_logFrame->geometry().bottom() + 1 + gap, columnWidth,
                             m_real->geometry().bottom() + 1 + pixelsY(kFrameBottom, w));

    // The settings toggle under the frames, centred; the settings row below it.
    const int panelWidth = pixelsX(kWidthTwips, w);
    // The first pixel row under whichever column ends lower.
    const int belowFrames =
        std::max(m_statusFrame->geometry().bottom(), m_realFrame->geometry().bottom()) + 1;
    const int toggleWidth = pixelsX(kSettingCommandWidth, w);
    m_setting->setGeometry((panelWidth - toggleWidth) / 2, belowFrames + pixelsY(kRowGap, w), toggleWidth,
                           pixelsY(kSettingCommandHeight, w));
    // The collapsed height ends one gap under the settings toggle, and the expanded height adds
    // one settings row.
    m_collapsedHeight = m_setting->geometry().bottom() + 1 + pixelsY(kRowGap, w);
    m_expandedHeight = m_collapsedHeight + pixelsY(kSettingRowTwips, w);
    // The settings frame starts exactly at the collapsed height, so a panel that is only
    // m_collapsedHeight tall leaves it outside its visible area.
    m_settingFrame->setGeometry(pixelsX(kMargin, w), m_collapsedHeight, panelWidth - 2 * pixelsX(kMargin, w),
                                pixelsY(kSettingRowTwips - kRowGap, w));
    // The panel starts at its expanded height, with the settings row inside.
    resize(panelWidth, m_expandedHeight);
}

void OperationPanel::arrangeSettingRow() {
    const QWidget* w = this;
    QPushButton* const buttons[] = {m_clock, m_recoName, m_recordMode};
    // The buttons and kRowButtonLefts are matched by index, so both lists must keep three entries
    // in the same order.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        buttons[i]->setGeometry(pixelsX(kRowButtonLefts[i], w), pixelsY(kRowButtonTop, w),
                                pixelsX(kRowButtonWidth, w), pixelsY(kRowButtonHeight, w));
        buttons[i]->setVisible(true);
    }
}

} // namespace talix
