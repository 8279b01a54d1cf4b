/*
 * Builds the operation panel's widgets, captions and button wiring, and turns the connection, the
 * latest hard status and the real-time measurement state into button captions and enabled states.
 * UpdateTALIXInfomation chooses one of the FormSet_ presets. The buttons either start device jobs
 * through the command set or emit signals asking the owner to open a settings or real-time dialog.
 * The settings row below the frames is toggled, which resizes the panel between the two heights
 * computed by BuildLayout and signals HeightChanged.
 */
#include "ui/operator/talix_base_form.h"

#include "app/application_status.h"
#include "core/lang_japanese.h"
#include "device/command_kzt02001.h"
#include "device/device_ui.h"
#include "device/job_number.h"
#include "device/real_time_hooks.h"
#include "model/hard_status.h"
#include "ui/operator/product_logo.h"
#include "ui/operator/talix_status_lines.h"
#include "ui/operator/talix_status_picture.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace talix {

// Every child widget has this panel or one of its frames as parent, so Qt deletes them with the
// panel.
TALIXBaseForm::TALIXBaseForm(ApplicationStatus& app, DeviceUi& ui, QWidget* parent)
    : QWidget(parent), app_(app), ui_(ui), status_frame_(new QGroupBox(this)),
      picture_(new TALIXStatusPicture(status_frame_)), logo_(new QLabel(this)),
      log_frame_(new QGroupBox(this)), log_{new QPushButton(log_frame_), new QPushButton(log_frame_)},
      real_frame_(new QGroupBox(this)), real_(new QPushButton(real_frame_)), setting_(new QPushButton(this)),
      setting_frame_(new QGroupBox(this)), clock_(new QPushButton(setting_frame_)),
      reco_name_(new QPushButton(setting_frame_)), rec_mode_(new QPushButton(setting_frame_)) {
    setObjectName(QStringLiteral("TALIXBaseForm"));
    status_frame_->setObjectName(QStringLiteral("TALIXStatusFrame"));
    logo_->setObjectName(QStringLiteral("TALIXImage"));
    log_frame_->setObjectName(QStringLiteral("LogFrame"));
    log_[0]->setObjectName(QStringLiteral("LogCommand(0)"));
    log_[1]->setObjectName(QStringLiteral("LogCommand(1)"));
    real_frame_->setObjectName(QStringLiteral("RealFrame"));
    real_->setObjectName(QStringLiteral("RealCommand"));
    setting_->setObjectName(QStringLiteral("SettingCommand"));
    setting_frame_->setObjectName(QStringLiteral("SettingFrame"));
    clock_->setObjectName(QStringLiteral("ClockSetCommand"));
    reco_name_->setObjectName(QStringLiteral("RecoNameSetCommand"));
    rec_mode_->setObjectName(QStringLiteral("RecModeSetCommand"));

    // BuildLayout must run first: it sets collapsed_height_ and expanded_height_, which the resize
    // below and every later collapse use.
    BuildLayout();
    ShowProductLogo(logo_);
    ArrangeSettingRow();
    ApplyCaptions();
    // The expanded caption, matching collapsed_ starting false.
    setting_->setText(Lang().LANG_0006());
    resize(width(), expanded_height_);

    // The info button lives inside the status picture, so it is reached through TALIXInfoCommand.
    connect(TALIXInfoCommand(), &QPushButton::clicked, this, [this] { StartJob(JobReadStatus); });
    connect(log_[0], &QPushButton::clicked, this, &TALIXBaseForm::LogCommand0_Click);
    connect(log_[1], &QPushButton::clicked, this, &TALIXBaseForm::LogCommand1_Click);
    connect(real_, &QPushButton::clicked, this, &TALIXBaseForm::RealCommand_Click);
    connect(setting_, &QPushButton::clicked, this, &TALIXBaseForm::SettingCommand_Click);
    connect(clock_, &QPushButton::clicked, this,
            [this] { emit RecordingSettingsRequested(SettingMode::ClockSet); });
    connect(reco_name_, &QPushButton::clicked, this,
            [this] { emit RecordingSettingsRequested(SettingMode::RecoNameSet); });
    connect(rec_mode_, &QPushButton::clicked, this,
            [this] { emit RecordingSettingsRequested(SettingMode::RecModeSet); });
}

QPushButton* TALIXBaseForm::TALIXInfoCommand() const {
    return picture_->TALIXInfoCommand();
}

void TALIXBaseForm::ApplyCaptions() {
    const Class_LangageJapanese& lang = Lang();
    setWindowTitle(lang.LANG_0020());
    status_frame_->setTitle(lang.LANG_0019());
    TALIXInfoCommand()->setText(lang.LANG_0086());
    log_frame_->setTitle(lang.LANG_0067());
    log_[0]->setText(lang.LANG_0082());
    log_[1]->setText(lang.LANG_0042());
    real_frame_->setTitle(lang.LANG_0062());
    real_->setText(lang.LANG_0103());
    setting_frame_->setTitle(QString());
    clock_->setText(lang.LANG_0091());
    reco_name_->setText(lang.LANG_0111());
    rec_mode_->setText(lang.LANG_0078());
}

// ---- Redrawing ----

bool TALIXBaseForm::RealTimeRunning() const {
    // realtime_ stays null until SetRealTimeHooks is called, and that counts as not running.
    return realtime_ != nullptr && realtime_->IsRealTimeRunning();
}

void TALIXBaseForm::UpdateTALIXInfomation() {
    const Class_LangageJapanese& lang = Lang();
    // Cleared on every redraw, so each branch below draws from scratch.
    picture_->Cls();
    if (!app_.IsConnected()) {
        FormSet_Log_Disabled();
        FormSet_Real_Enabled(false);
        picture_->DrawNotice(lang.LANG_0116(), Qt::black);
        return;
    }
    // A running real-time measurement takes precedence over the logger's reported status.
    if (RealTimeRunning()) {
        FormSet_Real_Recoding();
        FormSet_Log_Disabled();
        picture_->DrawNotice(lang.LANG_0065(), kStatusRed);
        return;
    }
    const std::optional<Class_HardStatus> status = app_.GetCurrentStatus();
    if (!status) return; // connected, nothing read yet: the buttons stay as they are
    picture_->DrawStatusLines(TalixStatusLines(*status));
    // A reservation takes precedence over the operation state.
    if (status->HARDSTAT_STATE_OF_RESERVATION == kStateReserving) {
        FormSet_Real_Enabled(false);
        FormSet_Log_Reserving();
        return;
    }
    // A missing operation state is taken as 0 and goes through the same comparisons.
    const int operation = status->HARDSTAT_STATE_OF_OPERATION.value_or(0);
    if (operation == kStateRecStop) {
        FormSet_Real_Enabled(true);
        FormSet_Log_RecStopping();
    } else if (operation == kStateRecording || operation == kStateTempStop) {
        FormSet_Real_Enabled(false);
        FormSet_Log_Recording();
    }
    // Any other state leaves the buttons as they were.
}

// The only preset that enables the settings toggle, and the only log preset that leaves the
// settings row as it is.
void TALIXBaseForm::FormSet_Log_RecStopping() {
    log_[0]->setText(Lang().LANG_0082());
    log_[0]->setEnabled(true);
    log_[1]->setText(Lang().LANG_0042());
    log_[1]->setEnabled(true);
    TALIXInfoCommand()->setEnabled(true);
    log_frame_->setEnabled(true);
    setting_->setEnabled(true);
}

// Starting is blocked, the second button changes caption and the settings row is forced closed.
void TALIXBaseForm::FormSet_Log_Recording() {
    log_[0]->setText(Lang().LANG_0082());
    log_[0]->setEnabled(false);
    log_[1]->setText(Lang().LANG_0080());
    log_[1]->setEnabled(true);
    TALIXInfoCommand()->setEnabled(true);
    log_frame_->setEnabled(true);
    setting_->setEnabled(false);
    SetSettingRowCollapsed(true);
}

// While reserving, a click on the second button goes to LogCommand1_Click, which cancels the
// reservation.
void TALIXBaseForm::FormSet_Log_Reserving() {
    log_[0]->setText(Lang().LANG_0082());
    log_[0]->setEnabled(false);
    log_[1]->setText(Lang().LANG_0118());
    log_[1]->setEnabled(true);
    TALIXInfoCommand()->setEnabled(true);
    log_frame_->setEnabled(true);
    setting_->setEnabled(false);
    SetSettingRowCollapsed(true);
}

// Used when no logger is connected or a real-time measurement runs: every log control and the
// settings toggle are disabled.
void TALIXBaseForm::FormSet_Log_Disabled() {
    log_[0]->setText(Lang().LANG_0082());
    log_[0]->setEnabled(false);
    log_[1]->setText(Lang().LANG_0042());
    log_[1]->setEnabled(false);
    TALIXInfoCommand()->setEnabled(false);
    log_frame_->setEnabled(false);
    setting_->setEnabled(false);
    SetSettingRowCollapsed(true);
}

void TALIXBaseForm::FormSet_Real_Enabled(bool enabled) {
    real_frame_->setTitle(Lang().LANG_0062());
    real_->setText(Lang().LANG_0103());
    real_frame_->setEnabled(enabled);
    real_->setEnabled(enabled);
}

// The button stays enabled with a different caption, so a click reaches RealCommand_Click and ends
// the measurement.
void TALIXBaseForm::FormSet_Real_Recoding() {
    real_frame_->setTitle(Lang().LANG_0062());
    real_->setText(Lang().LANG_0105());
    real_frame_->setEnabled(true);
    real_->setEnabled(true);
}

// ---- Buttons ----

void TALIXBaseForm::StartJob(int job) {
    // Only passes the job number to the command set; no panel state changes here.
    app_.CommandSet().StartJob(job);
}

void TALIXBaseForm::LogCommand0_Click() {
    // Without a status, a default-constructed one is used, so the record and battery checks below
    // run on its values.
    const Class_HardStatus status = app_.GetCurrentStatus().value_or(Class_HardStatus());
    // Records present but not yet downloaded: ask first; yes goes to LogCommand1_Click, no
    // continues with the start checks.
    if (status.HARDSTAT_REC_POINT().value_or(0) > 0 && status.HARDSTAT_DOWNLOAD_FLAG == kStateUndownload) {
        const Class_LangageJapanese& lang = Lang();
        const QString crlf = QStringLiteral("\r\n");
        ui_.AskYesNo(lang.LANG_0069() + crlf + lang.LANG_0079() + crlf + lang.LANG_0043(),
                     [this, status](bool yes) {
                         if (yes) {
                             LogCommand1_Click();
                             return;
                         }
                         if (BatteryNeedsReplacing(status)) {
                             ui_.ShowMessage(Lang().LANG_0108());
                             return;
                         }
                         emit RecordingSettingsRequested(SettingMode::RecStartSet);
                     });
        return;
    }
    // A battery that needs replacing blocks the recording-start dialog with a message.
    if (BatteryNeedsReplacing(status)) {
        ui_.ShowMessage(Lang().LANG_0108());
        return;
    }
    emit RecordingSettingsRequested(SettingMode::RecStartSet);
}

void TALIXBaseForm::LogCommand1_Click() {
    const std::optional<Class_HardStatus> status = app_.GetCurrentStatus();
    // A reservation is cancelled; otherwise, including when there is no status, recording is
    // stopped.
    if (status && status->HARDSTAT_STATE_OF_RESERVATION == kStateReserving)
        StartJob(JobReserveCancel);
    else
        StartJob(JobRecStop);
}

void TALIXBaseForm::RealCommand_Click() {
    // The same button ends a running measurement or asks for the start dialog.
    if (RealTimeRunning())
        realtime_->RealEnd();
    else
        emit RealStartRequested();
}

// ---- Settings row ----

void TALIXBaseForm::SettingCommand_Click() {
    // Focus moves to a button that is still visible after the toggle.
    SetSettingRowCollapsed(!collapsed_);
    if (collapsed_)
        TALIXInfoCommand()->setFocus();
    else
        clock_->setFocus();
}

void TALIXBaseForm::SetSettingRowCollapsed(bool collapsed) {
    // Example: collapsing a panel that is already collapsed and at its collapsed height changes
    // nothing and emits no signal; a mismatch in either the flag or the height emits once.
    const bool changed =
        collapsed != collapsed_ || height() != (collapsed ? collapsed_height_ : expanded_height_);
    collapsed_ = collapsed;
    setting_->setText(collapsed ? Lang().LANG_0008() : Lang().LANG_0006());
    setting_frame_->setVisible(!collapsed);
    // Keeps the current width and locks the height to the target for the new state.
    setFixedSize(width(), collapsed ? collapsed_height_ : expanded_height_);
    if (changed) emit HeightChanged();
}

void TALIXBaseForm::closeEvent(QCloseEvent* event) {
    // SetClosingForExit sets this at application end, so the close really happens then.
    if (exiting_) {
        event->accept();
        return;
    }
    // The close box only hides the panel, with the child window around it.
    event->ignore();
    // Hiding the MDI frame hides the panel with it; without one the panel hides itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->hide();
    else
        hide();
}

} // namespace talix
