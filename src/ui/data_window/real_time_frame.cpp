/*
 * Builds the real-time frame. The constructor creates the end button, the check box and its label
 * as children, names them, sets the captions, then places them in one row from design twips,
 * widened to each control's own size hint. sizeHint reads those geometries back, so it follows
 * wherever the controls stand at the time.
 */
#include "ui/data_window/real_time_frame.h"

#include "core/texts.h"
#include "ui/common/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace talix {
namespace {

constexpr double kInsetTwips = 100.0;
constexpr double kTopTwips = 300.0; // below the frame's caption
constexpr double kCommandWidthTwips = 900.0;
constexpr double kCommandHeightTwips = 400.0;

} // namespace

RealTimeFrame::RealTimeFrame(QWidget* parent)
    : QGroupBox(parent), m_command(new QPushButton(this)), m_autoCheck(new QCheckBox(this)),
      m_autoLabel(new QLabel(this)) {
    // Object names let other code and tests find the controls by name.
    setObjectName(QStringLiteral("realTimeFrame"));
    m_command->setObjectName(QStringLiteral("realTimeButton"));
    m_autoCheck->setObjectName(QStringLiteral("autoScrollCheck"));
    m_autoLabel->setObjectName(QStringLiteral("autoScrollLabel"));
    m_autoCheck->setChecked(true);
    // The label stands for the check box's own caption.
    m_autoLabel->setBuddy(m_autoCheck);
    applyCaptions();

    // Design twips to pixels for this frame, horizontal unless an axis is given.
    const auto px = [this](double twips, Qt::Orientation axis = Qt::Horizontal) {
        return twipsToPx(twips, this, axis);
    };
    // The row starts below the frame's caption: 300 twips, or the font height plus 2 pixels when
    // that is taller.
    const int top = std::max(px(kTopTwips, Qt::Vertical), fontMetrics().height() + 2);
    // The button keeps its design size unless its caption needs more.
    m_command->setGeometry(px(kInsetTwips), top,
                           std::max(px(kCommandWidthTwips), m_command->sizeHint().width()),
                           std::max(px(kCommandHeightTwips, Qt::Vertical), m_command->sizeHint().height()));
    const QSize box = m_autoCheck->sizeHint();
    // right() + 1 is the first pixel past the button; the check box goes one inset further,
    // centred vertically on the button.
    m_autoCheck->setGeometry(m_command->geometry().right() + 1 + px(kInsetTwips),
                             top + (m_command->height() - box.height()) / 2, box.width(), box.height());
    m_autoLabel->adjustSize();
    m_autoLabel->move(m_autoCheck->geometry().right() + 1,
                      top + (m_command->height() - m_autoLabel->height()) / 2);
}

void RealTimeFrame::applyCaptions() {
    setTitle(Texts::realTime());
    // The check box shows no text itself; the buddy label beside it carries the caption, which is
    // why the label is resized after its text changes.
    m_autoCheck->setText(QString());
    m_autoLabel->setText(Texts::autoScroll());
    m_command->setText(Texts::quit());
    m_autoLabel->adjustSize();
}

QSize RealTimeFrame::sizeHint() const {
    const int inset = twipsToPx(kInsetTwips, this);
    const int insetV = twipsToPx(kInsetTwips, this, Qt::Vertical);
    int right = 0;
    int bottom = 0;
    // The farthest right and bottom edges of the three controls, plus one inset each way, give the
    // needed size; the geometries are in frame coordinates, so the left and top insets are already
    // inside them.
    for (const QWidget* part :
         {static_cast<const QWidget*>(m_command), static_cast<const QWidget*>(m_autoCheck),
          static_cast<const QWidget*>(m_autoLabel)}) {
        right = std::max(right, part->geometry().right() + 1);
        bottom = std::max(bottom, part->geometry().bottom() + 1);
    }
    return {right + inset, bottom + insetV};
}

} // namespace talix
