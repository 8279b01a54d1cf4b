#pragma once
// The operation panel (OperationPanel): the operator's console for the attached
// logger, a child window of the main window. It draws what the logger last
// reported and offers every device action; it keeps no device state of its own
// but reads a fresh copy of the current status each time it redraws, and starts
// device jobs by number. Its close box only hides it.
#include "ui/recording/recording_settings_dialog.h"

#include "core/texts.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace talix {

class ApplicationStatus;
class DeviceUi;
class RealTimeControl;
class StatusPicture;

class OperationPanel : public QWidget {
    Q_OBJECT
public:
    // The layouts of the recording settings dialog, opened by the panel's buttons.
    using SettingMode = RecordingSettingsDialog::Layout;

    // Design sizes in twips of the inner area; the window adds its frame. The
    // settings row adds 825 twips, the difference between the expanded (6135)
    // and the collapsed (5310) window.
    static constexpr double kWidthTwips = 7095.0;
    static constexpr double kSettingRowTwips = 825.0;

    // ui: the messages and questions of the panel (titled with the application name).
    OperationPanel(ApplicationStatus& app, DeviceUi& ui, QWidget* parent = nullptr);

    // The real-time measurement, once it exists.
    void setRealTimeControl(RealTimeControl* control) { m_realtime = control; }

    // Redraws the status area and sets every button from the connection, the
    // current status and the state of the real-time measurement.
    void updateStatusDisplay();

    void setLogStateStopped();
    void setLogStateRecording();
    void setLogStateReserved();
    void setLogStateDisabled();
    void setRealTimeStateIdle(bool enabled);
    void setRealTimeStateMeasuring();

    // The close box hides the panel; at application end it closes.
    void setClosingForExit(bool exiting) { m_exiting = exiting; }
    bool settingRowCollapsed() const { return m_collapsed; }
    // The child window around the panel takes the panel's fixed size.
    QSize sizeHint() const override { return size(); }
    // Inner heights in pixels with the settings row hidden and shown.
    int collapsedHeight() const { return m_collapsedHeight; }
    int expandedHeight() const { return m_expandedHeight; }

    StatusPicture* statusDisplay() const { return m_picture; }
    QGroupBox* statusArea() const { return m_statusFrame; }
    QPushButton* refreshButton() const;
    QLabel* productLogo() const { return m_logo; }
    QGroupBox* recordingArea() const { return m_logFrame; }
    QPushButton* recordingButton(int index) const { return m_log[static_cast<std::size_t>(index)]; }
    QGroupBox* realTimeArea() const { return m_realFrame; }
    QPushButton* realTimeButton() const { return m_real; }
    QPushButton* settingsToggleButton() const { return m_setting; }
    QGroupBox* settingRow() const { return m_settingFrame; }
    QPushButton* clockSetButton() const { return m_clock; }
    QPushButton* recognitionNameSetButton() const { return m_recognitionName; }
    QPushButton* recordModeSetButton() const { return m_recordMode; }
    QPushButton* intervalSetButton() const { return m_intervalSet; }
    // Shown only for a logger whose model has alarms.
    QPushButton* alarmSetButton() const { return m_alarmSet; }

signals:
    // A recording-settings dialog is wanted in the given mode.
    void recordingSettingsRequested(talix::RecordingSettingsDialog::Layout mode);
    // The real-time start dialog is wanted.
    void realStartRequested();
    // The panel's height changed (the settings row was shown or hidden).
    void heightChanged();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using TextFunction = QString (*)(Wording);

    void buildLayout();
    void applyCaptions();
    // The captions that follow the logger's state, in the current wording.
    void showStateCaptions();
    // Spreads the row's visible buttons evenly; the alarm button only with alarms.
    void arrangeSettingRow(bool withAlarms = false);
    void setSettingRowCollapsed(bool collapsed);
    void toggleSettingRow();
    void startOrReserveRecording();
    void stopAndDownload();
    void startOrEndRealTime();
    bool realTimeRunning() const;
    void startJob(LoggerJob job);

    ApplicationStatus& m_app;
    DeviceUi& m_ui;
    RealTimeControl* m_realtime = nullptr;
    bool m_collapsed = false;
    bool m_exiting = false;
    int m_collapsedHeight = 0;
    int m_expandedHeight = 0;
    // What the state-dependent buttons say, as texts of the table.
    std::array<TextFunction, 2> m_logText{&Texts::startOrReserveRecording, &Texts::download};
    TextFunction m_realText = &Texts::startMeasurement;

    QGroupBox* m_statusFrame;
    StatusPicture* m_picture;
    QLabel* m_logo;
    QGroupBox* m_logFrame;
    std::array<QPushButton*, 2> m_log;
    QGroupBox* m_realFrame;
    QPushButton* m_real;
    QPushButton* m_setting;
    QGroupBox* m_settingFrame;
    QPushButton* m_clock;
    QPushButton* m_recognitionName;
    QPushButton* m_recordMode;
    QPushButton* m_intervalSet;
    QPushButton* m_alarmSet;
};

} // namespace talix
