/*
 * The panel creates its widgets, lays them out in twips and wires every button either to a device
 * job started through the application's command set or to a signal the main window answers by
 * opening a dialog. updateStatusDisplay decides, from the connection, the real-time measurement
 * and the last read logger status, which setLogState and setRealTimeState methods to call. Each of
 * those stores the text functions for the state-dependent captions and then calls
 * showStateCaptions, so a later language change rewrites those captions in the new wording without
 * losing the state. The recording, reserved and disabled states collapse the settings row, and
 * heightChanged tells the owner that the panel's fixed height moved.
 */
#include "ui/main_window/operation_panel.h"

#include "app/application_status.h"
#include "app/status_lines.h"
#include "core/texts.h"
#include "device/device_ui.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "realtime/real_time_control.h"
#include "model/logger_status.h"
#include "ui/common/product_logo.h"
#include "ui/main_window/status_colors.h"
#include "ui/main_window/status_picture.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace talix {

// m_picture is created inside m_statusFrame and the row buttons inside m_settingFrame. This only
// works because the members are declared in this same order, since members are initialised in
// declaration order and not in list order. Every child has the panel or one of its frames as
// parent, so Qt deletes them with the panel.
OperationPanel::OperationPanel(ApplicationStatus& app, DeviceUi& ui, QWidget* parent)
    : QWidget(parent), m_app(app), m_ui(ui), m_statusFrame(new QGroupBox(this)),
      m_picture(new StatusPicture(m_statusFrame)), m_logo(new QLabel(this)),
      m_logFrame(new QGroupBox(this)), m_log{new QPushButton(m_logFrame), new QPushButton(m_logFrame)},
      m_realFrame(new QGroupBox(this)), m_real(new QPushButton(m_realFrame)),
      m_setting(new QPushButton(this)), m_settingFrame(new QGroupBox(this)),
      m_clock(new QPushButton(m_settingFrame)), m_recognitionName(new QPushButton(m_settingFrame)),
      m_recordMode(new QPushButton(m_settingFrame)), m_intervalSet(new QPushButton(m_settingFrame)),
      m_alarmSet(new QPushButton(m_settingFrame)) {
    setObjectName(QStringLiteral("operationPanel"));
    m_statusFrame->setObjectName(QStringLiteral("statusArea"));
    m_logo->setObjectName(QStringLiteral("productLogo"));
    m_logFrame->setObjectName(QStringLiteral("recordingArea"));
    m_log[0]->setObjectName(QStringLiteral("recordStartButton"));
    m_log[1]->setObjectName(QStringLiteral("stopDownloadButton"));
    m_realFrame->setObjectName(QStringLiteral("realTimeFrame"));
    m_real->setObjectName(QStringLiteral("realTimeButton"));
    m_setting->setObjectName(QStringLiteral("settingsToggleButton"));
    m_settingFrame->setObjectName(QStringLiteral("settingRow"));
    m_clock->setObjectName(QStringLiteral("clockSetButton"));
    m_recognitionName->setObjectName(QStringLiteral("recognitionNameSetButton"));
    m_recordMode->setObjectName(QStringLiteral("recordModeSetButton"));
    m_intervalSet->setObjectName(QStringLiteral("intervalSetButton"));
    m_alarmSet->setObjectName(QStringLiteral("alarmSetButton"));

    // buildLayout must run before arrangeSettingRow: it sets the settings frame's width, which the
    // row reads to spread its buttons, and the two heights used below. Because m_collapsed starts
    // false, the panel starts at the expanded height with the row shown.
    buildLayout();
    showProductLogo(m_logo);
    arrangeSettingRow();
    applyCaptions();
    resize(width(), m_expandedHeight);

    // The refresh button belongs to the status picture, not to the panel, so it is reached through
    // refreshButton().
    connect(refreshButton(), &QPushButton::clicked, this, [this] { startJob(LoggerJob::ReadStatus); });
    connect(m_log[0], &QPushButton::clicked, this, &OperationPanel::startOrReserveRecording);
    connect(m_log[1], &QPushButton::clicked, this, &OperationPanel::stopAndDownload);
    connect(m_real, &QPushButton::clicked, this, &OperationPanel::startOrEndRealTime);
    connect(m_setting, &QPushButton::clicked, this, &OperationPanel::toggleSettingRow);
    // The settings buttons only ask for the recording settings dialog in their own layout; the
    // panel never opens it itself.
    connect(m_clock, &QPushButton::clicked, this,
            [this] { emit recordingSettingsRequested(SettingMode::Clock); });
    connect(m_recognitionName, &QPushButton::clicked, this,
            [this] { emit recordingSettingsRequested(SettingMode::RecognitionName); });
    connect(m_recordMode, &QPushButton::clicked, this,
            [this] { emit recordingSettingsRequested(SettingMode::RecordMode); });
    connect(m_intervalSet, &QPushButton::clicked, this,
            [this] { emit recordingSettingsRequested(SettingMode::Interval); });
    connect(m_alarmSet, &QPushButton::clicked, this,
            [this] { emit recordingSettingsRequested(SettingMode::Alarm); });
}

QPushButton* OperationPanel::refreshButton() const {
    return m_picture->refreshButton();
}

// The fixed captions are set here in the current language. The state-dependent ones go through
// showStateCaptions, so they keep whatever state was last set. The settings row's frame has no
// title.
void OperationPanel::applyCaptions() {
    setWindowTitle(Texts::operationPanelTitle());
    m_statusFrame->setTitle(Texts::statusWindowTitle());
    refreshButton()->setText(Texts::refresh());
    m_logFrame->setTitle(Texts::logCaption());
    m_realFrame->setTitle(Texts::realTime());
    showStateCaptions();
    m_settingFrame->setTitle(QString());
    m_clock->setText(Texts::clockSettings());
    m_recognitionName->setText(Texts::recognitionNameSettings());
    m_recordMode->setText(Texts::recordModeSettings());
    m_intervalSet->setText(Texts::recordIntervalSettings());
    m_alarmSet->setText(Texts::alarmSettings());
}

void OperationPanel::showStateCaptions() {
    // The stored functions are called with the current wording each time, so these captions follow
    // both the state and the language.
    m_log[0]->setText(m_logText[0](Texts::currentWording()));
    m_log[1]->setText(m_logText[1](Texts::currentWording()));
    m_real->setText(m_realText(Texts::currentWording()));
    // The toggle's caption depends only on m_collapsed, so setSettingRowCollapsed calls this after
    // changing the flag.
    m_setting->setText(m_collapsed ? Texts::settingsHidden() : Texts::settingsShown());
}

void OperationPanel::changeEvent(QEvent* event) {
    // Besides the captions, the status area is redrawn, since the status lines already drawn are
    // in the old language.
    if (event->type() == QEvent::LanguageChange) {
        applyCaptions();
        updateStatusDisplay();
    }
    QWidget::changeEvent(event);
}

// ---- Redrawing ----

bool OperationPanel::realTimeRunning() const {
    // Until setRealTimeControl is called, the measurement counts as not running, and the real-time
    // button asks for the start dialog.
    return m_realtime != nullptr && m_realtime->isRealTimeRunning();
}

// The checks run in order: not connected overrides everything, then a running real-time
// measurement, then the read status. cls clears the picture first so each branch draws on a blank
// surface; with no status read yet, it stays blank.
void OperationPanel::updateStatusDisplay() {
    m_picture->cls();
    if (!m_app.isConnected()) {
        setLogStateDisabled();
        setRealTimeStateIdle(false);
        m_picture->drawNotice(Texts::notConnected(), Qt::black);
        m_picture->drawGuidance(Texts::notConnectedGuidance());
        return;
    }
    if (realTimeRunning()) {
        setRealTimeStateMeasuring();
        setLogStateDisabled();
        m_picture->drawNotice(Texts::realTimeMeasuring(), kStatusRed);
        return;
    }
    const std::optional<LoggerStatus> status = m_app.currentStatus();
    if (!status) return; // connected, nothing read yet: the buttons stay as they are
    m_picture->drawStatusLines(talixStatusLines(*status));
    // The alarm button is shown when the model has an upper alarm data number above zero or the
    // lower alarm enabled. The row is then re-spread for four or five buttons.
    arrangeSettingRow(status->model.alarmUpperDataNumber() > 0 || status->model.alarmLowerEnabled());
    // The reservation is checked before the operation state, so a registered reservation shows as
    // reserved whatever the operation state says.
    if (status->reservationState == ReservationState::Registered) {
        setRealTimeStateIdle(false);
        setLogStateReserved();
        return;
    }
    // An empty optional compares unequal to every state, so an unread operation state falls
    // through and leaves the buttons unchanged.
    const std::optional<OperationState> operation = status->operationState;
    if (operation == OperationState::Stopped) {
        // Real-time measurement can only be started while the logger is stopped.
        setRealTimeStateIdle(true);
        setLogStateStopped();
    } else if (operation == OperationState::Recording || operation == OperationState::Paused) {
        setRealTimeStateIdle(false);
        setLogStateRecording();
    }
    // Any other state leaves the buttons as they were.
}

// Stopped: both recording buttons work, the second one as download, and the settings toggle is
// enabled without changing whether the row is shown.
void OperationPanel::setLogStateStopped() {
    m_logText = {&Texts::startOrReserveRecording, &Texts::download};
    showStateCaptions();
    m_log[0]->setEnabled(true);
    m_log[1]->setEnabled(true);
    refreshButton()->setEnabled(true);
    m_logFrame->setEnabled(true);
    m_setting->setEnabled(true);
}

// Recording or paused: a new start is refused, the second button stops and downloads, and the
// settings row is hidden and cannot be opened.
void OperationPanel::setLogStateRecording() {
    m_logText = {&Texts::startOrReserveRecording, &Texts::stopAndDownload};
    showStateCaptions();
    m_log[0]->setEnabled(false);
    m_log[1]->setEnabled(true);
    refreshButton()->setEnabled(true);
    m_logFrame->setEnabled(true);
    m_setting->setEnabled(false);
    setSettingRowCollapsed(true);
}

void OperationPanel::setLogStateReserved() {
    // The second button's caption becomes a cancel; stopAndDownload checks the same reservation
    // state to choose the matching job.
    m_logText = {&Texts::startOrReserveRecording, &Texts::cancelReservation};
    showStateCaptions();
    m_log[0]->setEnabled(false);
    m_log[1]->setEnabled(true);
    refreshButton()->setEnabled(true);
    m_logFrame->setEnabled(true);
    m_setting->setEnabled(false);
    setSettingRowCollapsed(true);
}

// The captions fall back to the stopped texts, but every control, refresh included, is disabled.
void OperationPanel::setLogStateDisabled() {
    m_logText = {&Texts::startOrReserveRecording, &Texts::download};
    showStateCaptions();
    m_log[0]->setEnabled(false);
    m_log[1]->setEnabled(false);
    refreshButton()->setEnabled(false);
    m_logFrame->setEnabled(false);
    m_setting->setEnabled(false);
    setSettingRowCollapsed(true);
}

void OperationPanel::setRealTimeStateIdle(bool enabled) {
    m_realText = &Texts::startMeasurement;
    showStateCaptions();
    // The frame and its button are switched together, so the frame's caption greys out with the
    // button.
    m_realFrame->setEnabled(enabled);
    m_real->setEnabled(enabled);
}

void OperationPanel::setRealTimeStateMeasuring() {
    m_realText = &Texts::stopMeasurement;
    showStateCaptions();
    m_realFrame->setEnabled(true);
    m_real->setEnabled(true);
}

// ---- Buttons ----

void OperationPanel::startJob(LoggerJob job) {
    m_app.commandSet().startJob(job);
}

// Without a read status, a default LoggerStatus is checked, so the checks still run. The status is
// captured by value, so the answer callback, which runs later, judges the status as it was at the
// click.
void OperationPanel::startOrReserveRecording() {
    const LoggerStatus status = m_app.currentStatus().value_or(LoggerStatus());
    if (holdsUndownloadedRecording(status)) {
        const QString crlf = QStringLiteral("\r\n");
        // Yes downloads, No goes on to a start that loses the recording, Cancel
        // (Esc) does neither.
        m_ui.askYesNoCancel(Texts::notDownloadedDataExists() + crlf + Texts::startLosesOldData() + crlf +
                                Texts::askDownload(),
                            [this, status](QuestionAnswer answer) {
                                if (answer == QuestionAnswer::Cancel) return;
                                if (answer == QuestionAnswer::Yes) {
                                    stopAndDownload();
                                    return;
                                }
                                // The No path still refuses a start when the battery needs
                                // replacing, just as the direct path below does.
                                if (batteryNeedsReplacing(status)) {
                                    m_ui.showMessage(Texts::replaceBattery());
                                    return;
                                }
                                emit recordingSettingsRequested(SettingMode::RecordStart);
                            });
        return;
    }
    if (batteryNeedsReplacing(status)) {
        m_ui.showMessage(Texts::replaceBattery());
        return;
    }
    emit recordingSettingsRequested(SettingMode::RecordStart);
}

// The second recording button does double duty: with a registered reservation it cancels it,
// otherwise it starts StopAndDownload, which also serves the download caption shown while stopped.
void OperationPanel::stopAndDownload() {
    const std::optional<LoggerStatus> status = m_app.currentStatus();
    if (status && status->reservationState == ReservationState::Registered)
        startJob(LoggerJob::CancelReservation);
    else
        startJob(LoggerJob::StopAndDownload);
}

void OperationPanel::startOrEndRealTime() {
    // A running measurement is ended here directly, but a start only asks for the start dialog
    // through realStartRequested.
    if (realTimeRunning())
        m_realtime->realEnd();
    else
        emit realStartRequested();
}

// ---- Settings row ----

void OperationPanel::toggleSettingRow() {
    setSettingRowCollapsed(!m_collapsed);
    // Focus moves to a control that is still visible: the refresh button when the row is hidden,
    // the first row button when it is shown.
    if (m_collapsed)
        refreshButton()->setFocus();
    else
        m_clock->setFocus();
}

void OperationPanel::setSettingRowCollapsed(bool collapsed) {
    // A change is also reported when the flag stays the same but the height does not match it. For
    // example, an expanded panel that was given another height is reset and reported.
    const bool changed =
        collapsed != m_collapsed || height() != (collapsed ? m_collapsedHeight : m_expandedHeight);
    m_collapsed = collapsed;
    showStateCaptions();
    m_settingFrame->setVisible(!collapsed);
    // setFixedSize pins the minimum and maximum size, so the child window around the panel cannot
    // resize it apart from these two heights.
    setFixedSize(width(), collapsed ? m_collapsedHeight : m_expandedHeight);
    if (changed) emit heightChanged();
}

void OperationPanel::closeEvent(QCloseEvent* event) {
    // After setClosingForExit(true), the close is accepted, so the panel really closes when the
    // application ends.
    if (m_exiting) {
        event->accept();
        return;
    }
    // The close box only hides the panel, with the child window around it.
    event->ignore();
    // Hiding only the panel inside an MDI child window would leave an empty frame, so the frame is
    // hidden instead.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->hide();
    else
        hide();
}

} // namespace talix
