#pragma once
// A real-time measurement on screen: the start dialog opened by the operation
// panel, a data window opened on the first sample whose graph follows the newest
// sample (unless the user unchecks automatic scrolling), the window's end button,
// the save question at every end (the panel's or the window's end button, the
// row limit, a failed reading, the logger pulled out) with the reason the run
// ended, and closing the window as an immediate stop that its own closing asks about.
// Every sample also goes to a journal on disk until the data are saved or their
// window is closed; journals of runs that did not end so are offered at start-up.
#include "realtime/measurement_journal.h"
#include "realtime/real_time_measurement.h"
#include "realtime/real_time_follow.h"
#include "ui/data_window/data_window.h"
#include "ui/recording/real_time_start_dialog.h"

#include <QObject>
#include <QPointer>

namespace talix {

class ApplicationStatus;
class DeviceUi;
class MainWindow;
class RealTimeMeasurement;

class RealTimeDisplay : public QObject {
    Q_OBJECT
public:
    RealTimeDisplay(RealTimeMeasurement& measurement, ApplicationStatus& app, MainWindow& main, DeviceUi& ui);

    // The start dialog (measurement interval), modal; start begins the measurement.
    void openStartDialog();
    // Asks, one by one, whether each measurement a crash or kill left unsaved is
    // to be opened; a declined or unreadable one is removed.
    void offerLeftOverMeasurements();

    RealTimeStartDialog* startDialog() const { return m_startDialog; }
    // The window of the running (or last) measurement.
    DataWindow* window() const { return m_window; }
    const RealTimeFollow& follow() const { return m_follow; }
    const MeasurementJournal& journal() const { return m_journal; }

private:
    void start(const QString& intervalText);
    void firstSample();
    void sampleAdded(int rows);
    void applyAutoScroll();
    void statusChanged();
    void measurementEnded(const RealTimeEnding& ending);
    void offerToSave(QPointer<DataWindow> window, const QString& reason);
    void setRunningControls(bool running);
    void endClicked();
    void windowClosing();
    void offerNext(QStringList journals);
    void finishJournalWhenSaved();

    RealTimeMeasurement& m_measurement;
    ApplicationStatus& m_app;
    MainWindow& m_main;
    DeviceUi& m_ui;
    RealTimeFollow m_follow;
    MeasurementJournal m_journal;
    QMetaObject::Connection m_journalWindow; // finishes the journal when its window is gone
    QPointer<DataWindow> m_window;
    QPointer<RealTimeStartDialog> m_startDialog;
};

} // namespace talix
