#pragma once
// Setting a logger up from the operation panel: asks for the usage mode before
// a recording start on a model that has usage modes, opens the recording
// settings dialog in the layout of the panel's button, and on OK hands the
// dialog's working copy over as the request and starts its job. A new interval
// for a logger that holds a recording never downloaded is asked about first
// (IntervalChangeQuestion). One dialog at a time; nothing is sent on cancel.
// Nothing here waits in a nested event loop.
#include "ui/main_window/interval_change_question.h"
#include "ui/recording/recording_settings_dialog.h"
#include "ui/recording/usage_mode_dialog.h"

#include <QObject>
#include <QPointer>

namespace talix {

class ApplicationStatus;
class DeviceClock;
class MainWindowDeviceUi;

class RecordingSetup : public QObject {
    Q_OBJECT
public:
    using Layout = RecordingSettingsDialog::Layout;

    RecordingSetup(ApplicationStatus& app, MainWindowDeviceUi& ui, const DeviceClock& clock, QWidget* owner);

    void open(Layout layout);

    // The open dialogs, for the tests and the screenshots.
    RecordingSettingsDialog* dialog() const { return m_dialog; }
    UsageModeDialog* usageQuestion() const { return m_question; }
    QMessageBox* intervalQuestion() const { return m_intervalQuestion.box(); }

private:
    void openDialog(Layout layout, UsageMode usageMode);
    void submit(LoggerJob job, const LoggerStatus& request);
    void askBeforeIntervalChange(const LoggerStatus& request);

    ApplicationStatus& m_app;
    MainWindowDeviceUi& m_ui;
    const DeviceClock& m_clock;
    QPointer<QWidget> m_owner;
    QPointer<RecordingSettingsDialog> m_dialog;
    QPointer<UsageModeDialog> m_question;
    IntervalChangeQuestion m_intervalQuestion;
};

} // namespace talix
