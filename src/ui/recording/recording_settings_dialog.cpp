/*
 * Edits a deep copy of a logger status in one of six layouts: the record-start layout with the
 * reservation, or a single frame for the clock, the name, the record mode, the interval or the
 * alarms. Edits of the name, the mode and the interval go into m_work as they happen; the alarms
 * are read back only on OK in the alarm layout. A 200 ms timer, interval choices and reservation
 * changes keep the clock label and the estimated end current. OK checks any reservation, emits
 * submitted with the layout's job and accepts. All messages go out through messageRequested.
 */
#include "ui/recording/recording_settings_dialog.h"

#include "core/app_settings.h"
#include "core/format.h"
#include "core/texts.h"
#include "device/device_clock.h"
#include "device/logger_job.h"
#include "model/recording_request.h"
#include "ui/recording/interval_combo.h"
#include "ui/recording/reservation_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace talix {

namespace {

// The clock label shows seconds; a few refreshes a second keep them current.
constexpr int kClockRefreshMs = 200;

// Selects all of a line edit's text whenever it takes the focus.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the focus event still reach the line edit.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* edit = static_cast<QLineEdit*>(watched);
            // The select is deferred to the next turn of the event loop, so the edit's own
            // handling of the focus change cannot undo it.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
        return false;
    }
};

} // namespace

RecordingSettingsDialog::RecordingSettingsDialog(Layout layout, const LoggerStatus& current,
                                                 UsageMode usageMode, const DeviceClock& clock,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_layout(layout), m_work(current.deepCopy()), m_clock(clock), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("recordingSettingsDialog"));
    if (parent) setWindowIcon(parent->window()->windowIcon());
    // The usage mode passed in replaces the one in the copied status.
    m_work.usageMode = usageMode;
    // Controls are built, captioned and filled before the switch places them.
    buildControls();
    applyCaptions();
    fillFromStatus();

    switch (m_layout) {
    case Layout::RecordStart:
        placeRecordStartLayout();
        break;
    case Layout::Clock:
        placeSingleSetting(m_clockFrame);
        break;
    case Layout::RecognitionName:
        placeSingleSetting(m_nameFrame);
        break;
    case Layout::RecordMode:
        placeSingleSetting(m_modeFrame);
        break;
    case Layout::Interval:
        placeSingleSetting(m_intervalFrame);
        break;
    case Layout::Alarm:
        placeSingleSetting(m_alarmFrame);
        break;
    }
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);

    // The edit refuses typing past the recognition name length.
    m_name->setMaxLength(kRecognitionNameLength);
    m_name->installEventFilter(new SelectAllOnFocus(m_name));
    connect(m_name, &QLineEdit::textEdited, this, &RecordingSettingsDialog::nameEdited);
    // Both radio buttons report toggled; only the one that turns on writes the mode.
    connect(m_oneTime, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_work.recordModeSetting = RecordMode::OneTime;
    });
    connect(m_loop, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_work.recordModeSetting = RecordMode::Loop;
    });
    connect(m_seconds, &QRadioButton::clicked, this, [this] { setIntervalUnit(IntervalUnit::Seconds); });
    connect(m_minutes, &QRadioButton::clicked, this, [this] { setIntervalUnit(IntervalUnit::Minutes); });
    // activated comes only from a user choice, not from fillIntervalCombo refilling the list, so
    // only user picks write the interval here.
    connect(m_interval, &QComboBox::activated, this, [this](int index) {
        m_work.recordInterval = m_interval->itemData(index).toInt();
        refreshClock();
    });
    connect(m_reserveCheck, &QCheckBox::toggled, this, &RecordingSettingsDialog::reserveToggled);
    connect(m_reservation, &ReservationBox::startChanged, this, &RecordingSettingsDialog::refreshClock);
    connect(m_ok, &QPushButton::clicked, this, &RecordingSettingsDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &RecordingSettingsDialog::cancelClicked);
    connect(m_timer, &QTimer::timeout, this, &RecordingSettingsDialog::refreshClock);
    // The timer runs until OK stops it; as a child of the dialog it is deleted with it.
    m_timer->start(kClockRefreshMs);
    refreshClock();
}

bool RecordingSettingsDialog::reserving() const {
    // The reservation check counts only in the record-start layout; in other layouts its state is
    // ignored.
    return m_layout == Layout::RecordStart && m_reserveCheck->isChecked();
}

void RecordingSettingsDialog::applyCaptions() {
    const bool start = m_layout == Layout::RecordStart;
    // Start recording is the default title; each later test overrides it for its own layout.
    QString title = Texts::startRecording();
    if (m_layout == Layout::Clock) title = Texts::clockSettings();
    if (m_layout == Layout::RecognitionName) title = Texts::recognitionNameSettings();
    if (m_layout == Layout::RecordMode) title = Texts::recordModeSettings();
    if (m_layout == Layout::Interval) title = Texts::recordIntervalSettings();
    if (m_layout == Layout::Alarm) title = Texts::alarmSettings();
    setWindowTitle(title);
    m_clockFrame->setTitle(Texts::clockLabel());
    m_nameFrame->setTitle(Texts::recognitionNameLabel());
    m_modeFrame->setTitle(Texts::recordModeLabel());
    m_oneTime->setText(displayName(RecordMode::OneTime));
    m_loop->setText(displayName(RecordMode::Loop));
    m_reserveFrame->setTitle(Texts::reservationLabel());
    m_reserveCheck->setText(Texts::reserveRecordingStart());
    m_intervalFrame->setTitle(Texts::recordIntervalLabel());
    m_seconds->setText(displayName(IntervalUnit::Seconds));
    m_minutes->setText(displayName(IntervalUnit::Minutes));
    m_alarmFrame->setTitle(Texts::alarmLabel());
    m_upperOn->setText(Texts::upperLimitLabel());
    m_lowerOn->setText(Texts::lowerLimitLabel());
    // OK reads as start recording in the record-start layout and as apply otherwise.
    m_ok->setText(start ? Texts::startRecordingButton() : Texts::applySettings());
    m_cancel->setText(Texts::cancel());
}

void RecordingSettingsDialog::fillFromStatus() {
    // The end frame is titled with the logger's maximum record count text.
    m_endFrame->setTitle(m_work.maximumRecordCountText());
    // m_acceptedName holds the last valid name, which nameEdited restores when an edit is refused.
    m_acceptedName = m_work.recognitionName.value_or(QString());
    m_name->setText(m_acceptedName);
    (m_work.recordModeSetting == RecordMode::Loop ? m_loop : m_oneTime)->setChecked(true);
    fillInterval();
    // The alarms in m_work are rounded before fillAlarms shows them.
    roundAlarmsForSending(m_work, tempMode());
    fillAlarms();
    m_reserveCheck->setChecked(false);
    // Called directly, because the check box may already be unchecked and its signal is not
    // connected yet; this disables the reservation box.
    reserveToggled(false);
}

// ---- Interval ----

void RecordingSettingsDialog::fillInterval() {
    // With no stored unit, seconds are used.
    const IntervalUnit unit = m_work.recordIntervalUnit.value_or(IntervalUnit::Seconds);
    (unit == IntervalUnit::Minutes ? m_minutes : m_seconds)->setChecked(true);
    // setIntervalUnit writes both the unit and the selected value back to m_work. Example: a
    // stored 15 that is not in the list selects 10, and m_work.recordInterval becomes 10.
    setIntervalUnit(unit);
}

void RecordingSettingsDialog::setIntervalUnit(IntervalUnit unit) {
    m_work.recordIntervalUnit = unit;
    m_work.recordInterval =
        fillIntervalCombo(*m_interval, unit, m_work.model, m_work.recordInterval.value_or(0));
    refreshClock();
}

// ---- Alarms, in the display unit ----

void RecordingSettingsDialog::fillAlarms() {
    // A tempMode of 1 selects Fahrenheit values and units; any other value selects Celsius.
    const bool fahrenheit = tempMode() == 1;
    const LoggerModel& model = m_work.model;
    const QString unit = fahrenheit ? Texts::fahrenheitUnit() : Texts::celsiusUnit();
    for (QDoubleSpinBox* value : {m_upperValue, m_lowerValue}) {
        // The alarms are edited in whole degrees within the model's main value limits;
        // QDoubleSpinBox clamps a stored value that lies outside them.
        value->setDecimals(0);
        value->setRange(model.mainValueLowerLimit(), model.mainValueUpperLimit());
        value->setSuffix(QLatin1Char(' ') + unit);
    }
    // A missing alarm value is shown as 0.
    m_upperValue->setValue(
        (fahrenheit ? m_work.alarmUpperFahrenheit() : m_work.alarmUpperCelsius).value_or(0));
    m_lowerValue->setValue(
        (fahrenheit ? m_work.alarmLowerFahrenheit() : m_work.alarmLowerCelsius).value_or(0));
    m_upperOn->setChecked(m_work.alarmUpperState == AlarmState::On);
    m_lowerOn->setChecked(m_work.alarmLowerState == AlarmState::On);
    // The model decides which alarms can be edited at all; a disabled alarm keeps the state it was
    // shown with.
    const bool upper = model.alarmUpperDataNumber() > 0;
    const bool lower = model.alarmLowerEnabled();
    m_upperOn->setEnabled(upper);
    m_upperValue->setEnabled(upper);
    m_lowerOn->setEnabled(lower);
    m_lowerValue->setEnabled(lower);
}

void RecordingSettingsDialog::storeAlarms() {
    // Values are stored in the unit they were shown in: Fahrenheit goes through the setters,
    // Celsius is written directly.
    const bool fahrenheit = tempMode() == 1;
    if (fahrenheit) {
        m_work.setAlarmUpperFahrenheit(m_upperValue->value());
        m_work.setAlarmLowerFahrenheit(m_lowerValue->value());
    } else {
        m_work.alarmUpperCelsius = m_upperValue->value();
        m_work.alarmLowerCelsius = m_lowerValue->value();
    }
    // The alarm states are taken from the check boxes as they are when OK is pressed.
    m_work.alarmUpperState = m_upperOn->isChecked() ? AlarmState::On : AlarmState::Off;
    m_work.alarmLowerState = m_lowerOn->isChecked() ? AlarmState::On : AlarmState::Off;
}

// ---- Recognition name ----

void RecordingSettingsDialog::nameEdited(const QString& text) {
    const NameCheck check = checkRecognitionName(text);
    if (check.fault == NameFault::None) {
        m_acceptedName = text;
        m_work.recognitionName = text;
        return;
    }
    // setText does not emit textEdited, so restoring the last accepted name does not call this
    // method again.
    m_name->setText(m_acceptedName);
    if (check.fault == NameFault::Forbidden) {
        // A forbidden character gets the list of forbidden characters; any other fault gets the
        // offending character, after a blank line.
        emit messageRequested(Texts::forbiddenNameCharacters() + QStringLiteral("\r\r") +
                              forbiddenNameCharacterList());
    } else {
        emit messageRequested(Texts::nameSingleByteOnly() + QStringLiteral("\r\r") +
                              QString(check.character));
    }
}

// ---- Reservation and the clock ----

void RecordingSettingsDialog::reserveToggled(bool on) {
    m_reservation->setEnabled(on);
    if (on) {
        // The reservation box starts with no field selected and with the window that applies at
        // the current device time.
        m_reservation->selectField(ReservationBox::Field::None);
        m_reservation->setWindow(reservationWindow(m_clock.nowDayNumber()));
    }
    refreshClock();
}

void RecordingSettingsDialog::refreshClock() {
    const double now = m_clock.nowDayNumber();
    m_clockLabel->setText(formatDate(now, Texts::dateTimePattern()));
    // A start time is passed only while reserving; without one the end is estimated from now.
    const std::optional<double> start =
        reserving() ? std::optional<double>(m_reservation->start()) : std::nullopt;
    // The estimated end is computed again on every refresh from m_work, so interval changes show
    // at once.
    m_endLabel->setText(formatDate(estimatedRecordingEnd(m_work, now, start), Texts::dateTimePattern()));
}

// ---- OK and cancel ----

LoggerJob RecordingSettingsDialog::jobOfLayout() const {
    switch (m_layout) {
    case Layout::RecordStart:
        return reserving() ? LoggerJob::Reserve : LoggerJob::StartRecording;
    case Layout::Clock:
        return LoggerJob::SetClock;
    case Layout::RecognitionName:
        return LoggerJob::SetRecognitionName;
    case Layout::RecordMode:
        return LoggerJob::SetRecordMode;
    case Layout::Interval:
        return LoggerJob::SetInterval;
    case Layout::Alarm:
        return LoggerJob::SetAlarms;
    }
    // Reached only for a layout value outside the listed cases.
    return LoggerJob::ReadStatus;
}

void RecordingSettingsDialog::okClicked() {
    if (m_layout == Layout::Alarm) storeAlarms();
    if (reserving()) {
        // The window is worked out again at OK time, because the device clock has moved on since
        // the box was set up.
        const ReservationWindow window = reservationWindow(m_clock.nowDayNumber());
        if (!window.contains(m_reservation->start())) {
            // The box gets the current window, the message shows the earliest and latest allowed
            // starts, and the dialog stays open.
            m_reservation->setWindow(window);
            emit messageRequested(Texts::reservableRange() + QLatin1Char('\r') +
                                  formatDate(window.earliest, Texts::longDateTimeFromPattern()) +
                                  QLatin1Char('\r') +
                                  formatDate(window.latest, Texts::longDateTimeSentencePattern()));
            return;
        }
        // Only a start inside the window is written into m_work.
        setReservation(m_work, m_reservation->start());
    }
    // The clock stops before the job is handed over.
    m_timer->stop();
    // submitted is emitted before the dialog closes.
    emit submitted(jobOfLayout());
    accept();
}

void RecordingSettingsDialog::cancelClicked() {
    reject();
    // Only the record-start layout reports that recording did not start, and only after the dialog
    // is rejected.
    if (m_layout == Layout::RecordStart) emit messageRequested(Texts::recordingNotStarted());
}

} // namespace talix
