// The recording settings dialog's controls and their places. The design places
// them in twips; a frame grows where its caption and contents need more height
// than the design gives, and what lies below it moves down.
#include "ui/common/twips.h"
#include "ui/recording/recording_settings_dialog.h"
#include "ui/recording/reservation_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace talix {

namespace {

// Design lengths in twips, turned into pixels through tw for horizontal measures and th for
// vertical ones, both relative to the dialog.
constexpr double kMargin = 120.0;
constexpr double kLeftColumn = 120.0;
constexpr double kRightColumn = 3840.0;
constexpr double kWideFrame = 3375.0;
constexpr double kClockFrameWidth = 2175.0;
constexpr double kNameFrameLeft = 2400.0;
constexpr double kNameFrameWidth = 1095.0;
constexpr double kSmallFrameHeight = 735.0;
constexpr double kReserveFrameHeight = 975.0;
constexpr double kIntervalFrameHeight = 1335.0;
constexpr double kEndFrameWidth = 3135.0;
constexpr double kEndFrameHeight = 615.0;
constexpr double kReservationBoxWidth = 2655.0;
constexpr double kRowHeight = 255.0;
constexpr double kButtonStripWidth = 3135.0;
constexpr double kButtonStripHeight = 855.0;
constexpr double kButtonWidth = 1200.0;
constexpr double kButtonHeight = 500.0;
constexpr double kSingleSettingWidth = 3780.0;
constexpr double kSingleSettingExtra = 500.0;

// Horizontal twips to pixels for widget w; th below does the same with Qt::Vertical, so widths and
// heights each use their own axis.
int tw(double twips, const QWidget* w) {
    return twipsToPx(twips, w);
}

int th(double twips, const QWidget* w) {
    return twipsToPx(twips, w, Qt::Vertical);
}

// Height of a group box title: one font line plus 2 pixels. Each frame's contents start at this y
// so they sit below the caption.
int captionHeight(const QGroupBox* frame) {
    return QFontMetrics(frame->font()).height() + 2;
}

// A control's height: its own size hint, at least one design row.
int controlHeight(const QWidget* control, const QWidget* w) {
    // For example, a hint of 21 px against a row that converts to 17 px gives 21, while a 14 px
    // hint gives 17.
    return std::max(control->sizeHint().height(), th(kRowHeight, w));
}

// Sets the frame's place, taller than the design when its contents need it.
void placeFrame(QGroupBox* frame, int left, int top, int width, int designHeight, int contentBottom,
                const QWidget* w) {
    // contentBottom is the last pixel row of the contents in frame coordinates, and a margin is
    // added below it. Example: design 49, contents ending at 52 and a margin of 8 give max(49, 60)
    // = 60.
    frame->setGeometry(left, top, width, std::max(designHeight, contentBottom + th(kMargin, w)));
}

} // namespace

// Creates every control with its frame as parent, so the geometries set here are frame-relative
// and each frame carries its contents when moved. The end-date frame sits inside the interval
// frame. Frames are all sized at (0, 0) here; placeRecordStartLayout and placeSingleSetting give
// them their places in the dialog.
void RecordingSettingsDialog::buildControls() {
    m_clockFrame = new QGroupBox(this);
    m_clockLabel = new QLabel(m_clockFrame);
    m_clockLabel->setAlignment(Qt::AlignCenter);
    m_nameFrame = new QGroupBox(this);
    m_name = new QLineEdit(m_nameFrame);
    m_modeFrame = new QGroupBox(this);
    m_oneTime = new QRadioButton(m_modeFrame);
    m_loop = new QRadioButton(m_modeFrame);
    m_reserveFrame = new QGroupBox(this);
    m_reserveCheck = new QCheckBox(m_reserveFrame);
    m_reservation = new ReservationBox(m_reserveFrame);
    m_intervalFrame = new QGroupBox(this);
    m_seconds = new QRadioButton(m_intervalFrame);
    m_minutes = new QRadioButton(m_intervalFrame);
    m_interval = new QComboBox(m_intervalFrame);
    m_endFrame = new QGroupBox(m_intervalFrame);
    m_endLabel = new QLabel(m_endFrame);
    m_endLabel->setAlignment(Qt::AlignCenter);
    m_alarmFrame = new QGroupBox(this);
    m_upperOn = new QCheckBox(m_alarmFrame);
    m_upperValue = new QDoubleSpinBox(m_alarmFrame);
    m_lowerOn = new QCheckBox(m_alarmFrame);
    m_lowerValue = new QDoubleSpinBox(m_alarmFrame);
    m_buttonStrip = new QWidget(this);
    m_ok = new QPushButton(m_buttonStrip);
    m_cancel = new QPushButton(m_buttonStrip);

    // Object names equal the accessor names so the controls can be found by name. The reservation
    // box names itself in its own constructor, and the button strip stays unnamed.
    const std::pair<QWidget*, const char*> names[] = {
        {m_clockFrame, "clockSection"},
        {m_clockLabel, "clockLabel"},
        {m_nameFrame, "nameSection"},
        {m_name, "nameText"},
        {m_modeFrame, "recordModeSection"},
        {m_oneTime, "oneTimeChoice"},
        {m_loop, "loopChoice"},
        {m_reserveFrame, "reserveSection"},
        {m_reserveCheck, "reserveSwitch"},
        {m_intervalFrame, "intervalSection"},
        {m_seconds, "secondsChoice"},
        {m_minutes, "minutesChoice"},
        {m_interval, "intervalList"},
        {m_endFrame, "endDateSection"},
        {m_endLabel, "endDateLabel"},
        {m_alarmFrame, "alarmSection"},
        {m_upperOn, "upperAlarmSwitch"},
        {m_upperValue, "alarmUpperValue"},
        {m_lowerOn, "lowerAlarmSwitch"},
        {m_lowerValue, "alarmLowerValue"},
        {m_ok, "okButton"},
        {m_cancel, "cancelButton"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // All conversions go through the dialog itself.
    const QWidget* w = this;
    // Contents of each frame, below its caption.
    const int clockTop = captionHeight(m_clockFrame);
    // The clock label spans the whole frame width, so its centred text is centred in the frame.
    m_clockLabel->setGeometry(0, clockTop, tw(kClockFrameWidth, w), controlHeight(m_clockLabel, w));
    placeFrame(m_clockFrame, 0, 0, tw(kClockFrameWidth, w), th(kSmallFrameHeight, w),
               m_clockLabel->geometry().bottom(), w);

    // The name field is inset by one margin on each side: width = frame width − 2 × margin.
    m_name->setGeometry(tw(kMargin, w), captionHeight(m_nameFrame), tw(kNameFrameWidth - 2 * kMargin, w),
                        controlHeight(m_name, w));
    placeFrame(m_nameFrame, 0, 0, tw(kNameFrameWidth, w), th(kSmallFrameHeight, w),
               m_name->geometry().bottom(), w);

    const int modeTop = captionHeight(m_modeFrame);
    // Both mode choices share the row just below the caption, side by side.
    m_oneTime->setGeometry(tw(240, w), modeTop, tw(1440, w), controlHeight(m_oneTime, w));
    m_loop->setGeometry(tw(1800, w), modeTop, tw(1440, w), controlHeight(m_loop, w));
    placeFrame(m_modeFrame, 0, 0, tw(kWideFrame, w), th(kSmallFrameHeight, w), m_loop->geometry().bottom(),
               w);

    m_reserveCheck->setGeometry(tw(kMargin, w), captionHeight(m_reserveFrame),
                                tw(kWideFrame - 2 * kMargin, w), controlHeight(m_reserveCheck, w));
    // The reservation box sits a small gap below the check box. Its height is one row or the font
    // line plus 6 pixels, whichever is taller, so the drawn date fits.
    m_reservation->setGeometry(tw(kMargin, w), m_reserveCheck->geometry().bottom() + th(60, w),
                               tw(kReservationBoxWidth + kRowHeight, w),
                               std::max(th(kRowHeight, w), QFontMetrics(font()).height() + 6));
    placeFrame(m_reserveFrame, 0, 0, tw(kWideFrame, w), th(kReserveFrameHeight, w),
               m_reservation->geometry().bottom(), w);

    const int intervalTop = captionHeight(m_intervalFrame);
    // The two unit choices and the list share the tallest of their heights, so the row lines up.
    const int rowHeight = std::max(controlHeight(m_interval, w), controlHeight(m_seconds, w));
    m_seconds->setGeometry(tw(kMargin, w), intervalTop, tw(780, w), rowHeight);
    m_minutes->setGeometry(tw(960, w), intervalTop, tw(780, w), rowHeight);
    m_interval->setGeometry(tw(1800, w), intervalTop, tw(kWideFrame - 1800 - kMargin, w), rowHeight);
    m_endLabel->setGeometry(0, captionHeight(m_endFrame), tw(kEndFrameWidth, w),
                            controlHeight(m_endLabel, w));
    // The end-date frame is nested in the interval frame, below the list. Passing the label's
    // bottom less 60 twips leaves less room under the label than the full margin the other frames
    // get.
    placeFrame(m_endFrame, tw(kMargin, w), m_interval->geometry().bottom() + th(60, w), tw(kEndFrameWidth, w),
               th(kEndFrameHeight, w), m_endLabel->geometry().bottom() - th(60, w), w);
    // The interval frame then grows to hold the end-date frame, whose geometry is in
    // interval-frame coordinates.
    placeFrame(m_intervalFrame, 0, 0, tw(kWideFrame, w), th(kIntervalFrameHeight, w),
               m_endFrame->geometry().bottom(), w);

    const int alarmTop = captionHeight(m_alarmFrame);
    const int alarmRow = controlHeight(m_upperValue, w);
    int y = alarmTop;
    // Upper alarm, then lower alarm, each a switch and a value on one row; y advances by the row
    // plus a small gap.
    for (const auto& [on, value] : {std::pair{m_upperOn, m_upperValue}, std::pair{m_lowerOn, m_lowerValue}}) {
        on->setGeometry(tw(kMargin, w), y, tw(1800, w), alarmRow);
        value->setGeometry(tw(2000, w), y, tw(kWideFrame - 2000 - kMargin, w), alarmRow);
        y += alarmRow + th(60, w);
    }
    // After the loop y is one gap past the lower row, so y minus the gap is that row's bottom
    // edge. The reserve frame's design height serves for this frame too.
    placeFrame(m_alarmFrame, 0, 0, tw(kWideFrame, w), th(kReserveFrameHeight, w), y - th(60, w), w);

    const int buttonWidth = tw(kButtonWidth, w);
    // Two thirds of the design button height, unless the button's hint is taller. For example, 33
    // px gives 22, which a 23 px hint raises to 23.
    const int buttonHeight = std::max(th(kButtonHeight, w) * 2 / 3, m_ok->sizeHint().height());
    const int stripWidth = tw(kButtonStripWidth, w);
    // Equal gaps left of, between and right of the two buttons: a 209 px strip with 80 px buttons
    // gives (209 − 160) / 3 = 16.
    const int gap = (stripWidth - 2 * buttonWidth) / 3;
    m_ok->setGeometry(gap, th(kMargin, w), buttonWidth, buttonHeight);
    m_cancel->setGeometry(2 * gap + buttonWidth, th(kMargin, w), buttonWidth, buttonHeight);
    // The strip is at least two thirds of its design height, and always tall enough for the
    // buttons with a margin above and below.
    m_buttonStrip->resize(stripWidth,
                          std::max(th(kButtonStripHeight, w) * 2 / 3, buttonHeight + 2 * th(kMargin, w)));
}

// Left column: clock and name side by side, then record mode, then the buttons. Right column:
// reservation, then interval with its end date. The alarm frame is hidden and the dialog size is
// fixed to fit.
void RecordingSettingsDialog::placeRecordStartLayout() {
    const QWidget* w = this;
    const int gap = th(kMargin, w);
    m_clockFrame->move(tw(kLeftColumn, w), gap);
    m_nameFrame->move(tw(kNameFrameLeft, w), gap);
    // The two upper frames may have grown apart: the lower ones keep clear of both.
    const int belowTop = std::max(m_clockFrame->geometry().bottom(), m_nameFrame->geometry().bottom()) + 1;
    // Both upper frames get the same height so their bottoms line up. Tops at 8 with bottoms at 56
    // and 60 give belowTop 61 and a height of 53.
    const int sameHeight = belowTop - gap;
    m_clockFrame->resize(m_clockFrame->width(), sameHeight);
    m_nameFrame->resize(m_nameFrame->width(), sameHeight);
    // Recentres the clock label in the part of the resized frame below its caption. Height 53,
    // label 17 and caption 16 give y = (53 − 17 + 16) / 2 = 26.
    m_clockLabel->move(0, (sameHeight - m_clockLabel->height() + captionHeight(m_clockFrame)) / 2);
    m_modeFrame->move(tw(kLeftColumn, w), belowTop + gap);
    // The right column starts at the same top as the upper frames.
    m_reserveFrame->move(tw(kRightColumn, w), gap);
    m_intervalFrame->move(tw(kRightColumn, w), m_reserveFrame->geometry().bottom() + 1 + gap);
    m_buttonStrip->move(tw(240, w), m_modeFrame->geometry().bottom() + 1 + gap);
    m_alarmFrame->hide();
    // The width ends one margin right of the interval frame. The height ends one gap below
    // whichever is lower, the interval frame or the button strip.
    const int right = m_intervalFrame->geometry().right() + 1 + tw(kMargin, w);
    const int bottom =
        std::max(m_intervalFrame->geometry().bottom(), m_buttonStrip->geometry().bottom()) + 1 + gap;
    setFixedSize(right, bottom);
}

// Shows only the given frame, centred in a dialog at least the single-setting width wide, with the
// buttons centred right below it.
void RecordingSettingsDialog::placeSingleSetting(QGroupBox* frame) {
    const QWidget* w = this;
    for (QWidget* other :
         {m_clockFrame, m_nameFrame, m_modeFrame, m_reserveFrame, m_intervalFrame, m_alarmFrame})
        other->setVisible(other == frame);
    const int width = std::max(tw(kSingleSettingWidth, w), frame->width() + 2 * tw(kMargin, w));
    const int top = th(kMargin, w);
    frame->move((width - frame->width()) / 2, top);
    // Here the clock frame keeps its built height, and its label is centred below the caption as
    // in the record-start layout.
    if (frame == m_clockFrame)
        m_clockLabel->move(0, (frame->height() - m_clockLabel->height() + captionHeight(frame)) / 2);
    m_buttonStrip->move((width - m_buttonStrip->width()) / 2, frame->geometry().bottom() + 1);
    // The height counts the frame, the strip and a fixed design extra; that extra also holds the
    // top margin the frame was moved down by.
    setFixedSize(width, frame->height() + m_buttonStrip->height() + th(kSingleSettingExtra, w));
}

} // namespace talix
