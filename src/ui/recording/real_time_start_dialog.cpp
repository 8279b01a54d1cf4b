/*
 * Builds a fixed-size dialog with seconds and minutes radio buttons and an interval list in one
 * group, a note, and start and cancel buttons. The list is filled through fillIntervalCombo from
 * the dialog's own LoggerModel member, and each unit click refills it with 10 selected. Start
 * reads the list text, accepts the dialog and emits startRequested with that text; cancel rejects.
 */
#include "ui/recording/real_time_start_dialog.h"

#include "core/texts.h"
#include "model/logger_model.h"
#include "ui/common/twips.h"
#include "ui/recording/interval_combo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talix {

namespace {

constexpr int kFirstInterval = 10;

} // namespace

RealTimeStartDialog::RealTimeStartDialog(const LoggerModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_model(model), m_frame(new QGroupBox(Texts::recordInterval(), this)),
      m_seconds(new QRadioButton(displayName(IntervalUnit::Seconds), m_frame)),
      m_minutes(new QRadioButton(displayName(IntervalUnit::Minutes), m_frame)),
      m_interval(new QComboBox(m_frame)), m_message(new QLabel(Texts::realTimeSampleLimitNote(), this)),
      m_start(new QPushButton(Texts::startMeasurement(), this)),
      m_cancel(new QPushButton(Texts::cancel(), this)) {
    setObjectName(QStringLiteral("realTimeStartDialog"));
    setWindowTitle(Texts::realTimeMeasurement());
    // The icon is taken from the parent's top-level window. Without a parent the dialog keeps the
    // default icon.
    if (parent) setWindowIcon(parent->window()->windowIcon());
    m_seconds->setObjectName(QStringLiteral("secondsChoice"));
    m_minutes->setObjectName(QStringLiteral("minutesChoice"));
    m_interval->setObjectName(QStringLiteral("intervalList"));
    m_message->setObjectName(QStringLiteral("messageLabel"));
    m_start->setObjectName(QStringLiteral("startButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));

    // One spacing unit of 120 twips separates the unit buttons from the list; the dialog's margins
    // are twice this unit.
    const int margin = twipsToPx(120, this);
    auto* row = new QHBoxLayout(m_frame);
    row->addWidget(m_seconds);
    row->addWidget(m_minutes);
    row->addSpacing(margin);
    row->addWidget(m_interval, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_start, m_cancel}) {
        // Each button is at least 1200 by 400 twips; the height is converted along the vertical
        // axis.
        button->setMinimumSize(twipsToPx(1200, this), twipsToPx(400, this, Qt::Vertical));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2 * margin, 2 * margin, 2 * margin, 2 * margin);
    layout->addWidget(m_frame);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter starts the measurement; cancel does not become the default when it has focus.
    m_start->setDefault(true);
    m_cancel->setAutoDefault(false);

    // Seconds is checked before the first fill, so the radio buttons and the list agree from the
    // start.
    m_seconds->setChecked(true);
    setUnit(IntervalUnit::Seconds);
    connect(m_seconds, &QRadioButton::clicked, this, [this] { setUnit(IntervalUnit::Seconds); });
    connect(m_minutes, &QRadioButton::clicked, this, [this] { setUnit(IntervalUnit::Minutes); });
    connect(m_start, &QPushButton::clicked, this, [this] {
        // The text is read first; the dialog is then accepted, and the signal carries the text
        // afterwards.
        const QString text = m_interval->currentText();
        accept();
        emit startRequested(text);
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The value stays 10: switching units selects 10 of the new unit.
void RealTimeStartDialog::setUnit(IntervalUnit unit) {
    // The returned value is not used; the list itself holds the selection.
    fillIntervalCombo(*m_interval, unit, m_model, kFirstInterval);
}

} // namespace talix
