#pragma once
// The operation panel (TALIXBaseForm): the operator's console for the attached
// logger, a child window of the main window. It draws what the logger last
// reported and offers every device action; it keeps no device state of its own
// but reads a fresh copy of the current status each time it redraws, and starts
// device jobs by number. Its close box only hides it.
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace talix {

class ApplicationStatus;
class DeviceUi;
class RealTimeHooks;
class TALIXStatusPicture;

class TALIXBaseForm : public QWidget {
    Q_OBJECT
public:
    // The dialogs of the recording settings, opened by the panel's buttons.
    enum class SettingMode { RecStartSet, ClockSet, RecoNameSet, RecModeSet };
    Q_ENUM(SettingMode)

    // Design sizes in twips of the inner area; the window adds its frame. The
    // settings row adds 825 twips, the difference between the expanded (6135)
    // and the collapsed (5310) window.
    static constexpr double kWidthTwips = 7095.0;
    static constexpr double kSettingRowTwips = 825.0;

    // ui: the messages and questions of the panel (titled with the application name).
    TALIXBaseForm(ApplicationStatus& app, DeviceUi& ui, QWidget* parent = nullptr);

    // The real-time measurement, once it exists.
    void SetRealTimeHooks(RealTimeHooks* hooks) { realtime_ = hooks; }

    // Redraws the status area and sets every button from the connection, the
    // current status and the state of the real-time measurement.
    void UpdateTALIXInfomation();

    void FormSet_Log_RecStopping();
    void FormSet_Log_Recording();
    void FormSet_Log_Reserving();
    void FormSet_Log_Disabled();
    void FormSet_Real_Enabled(bool enabled);
    void FormSet_Real_Recoding();

    // The close box hides the panel; at application end it closes.
    void SetClosingForExit(bool exiting) { exiting_ = exiting; }
    bool SettingRowCollapsed() const { return collapsed_; }
    // The child window around the panel takes the panel's fixed size.
    QSize sizeHint() const override { return size(); }
    // Inner heights in pixels with the settings row hidden and shown.
    int CollapsedHeight() const { return collapsed_height_; }
    int ExpandedHeight() const { return expanded_height_; }

    TALIXStatusPicture* TALIXStatusPicture_() const { return picture_; }
    QGroupBox* TALIXStatusFrame() const { return status_frame_; }
    QPushButton* TALIXInfoCommand() const;
    QLabel* TALIXImage() const { return logo_; }
    QGroupBox* LogFrame() const { return log_frame_; }
    QPushButton* LogCommand(int index) const { return log_[static_cast<std::size_t>(index)]; }
    QGroupBox* RealFrame() const { return real_frame_; }
    QPushButton* RealCommand() const { return real_; }
    QPushButton* SettingCommand() const { return setting_; }
    QGroupBox* SettingFrame() const { return setting_frame_; }
    QPushButton* ClockSetCommand() const { return clock_; }
    QPushButton* RecoNameSetCommand() const { return reco_name_; }
    QPushButton* RecModeSetCommand() const { return rec_mode_; }

signals:
    // A recording-settings dialog is wanted in the given mode.
    void RecordingSettingsRequested(talix::TALIXBaseForm::SettingMode mode);
    // The real-time start dialog is wanted.
    void RealStartRequested();
    // The panel's height changed (the settings row was shown or hidden).
    void HeightChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ApplyCaptions();
    void ArrangeSettingRow();
    void SetSettingRowCollapsed(bool collapsed);
    void SettingCommand_Click();
    void LogCommand0_Click();
    void LogCommand1_Click();
    void RealCommand_Click();
    bool RealTimeRunning() const;
    void StartJob(int job);

    ApplicationStatus& app_;
    DeviceUi& ui_;
    RealTimeHooks* realtime_ = nullptr;
    bool collapsed_ = false;
    bool exiting_ = false;
    int collapsed_height_ = 0;
    int expanded_height_ = 0;

    QGroupBox* status_frame_;
    TALIXStatusPicture* picture_;
    QLabel* logo_;
    QGroupBox* log_frame_;
    std::array<QPushButton*, 2> log_;
    QGroupBox* real_frame_;
    QPushButton* real_;
    QPushButton* setting_;
    QGroupBox* setting_frame_;
    QPushButton* clock_;
    QPushButton* reco_name_;
    QPushButton* rec_mode_;
};

} // namespace talix
