#pragma once
// A real-time measurement on screen: the start dialog opened by the operation
// panel, a data window opened on the first sample whose graph follows the newest
// sample (unless the user unchecks automatic scrolling), the window's end button,
// the save question at the end, and closing the window as an immediate stop.
#include "realtime/real_time_follow.h"
#include "ui/data_window/data_window.h"
#include "ui/recording/real_time_start_dialog.h"

#include <QObject>
#include <QPointer>

namespace talix {

class ApplicationStatus;
class MainWindow;
class RealTimeMeasurement;

class RealTimeDisplay : public QObject {
    Q_OBJECT
public:
    RealTimeDisplay(RealTimeMeasurement& measurement, ApplicationStatus& app, MainWindow& main);

    // The start dialog (measurement interval), modal; start begins the measurement.
    void openStartDialog();

    RealTimeStartDialog* startDialog() const { return m_startDialog; }
    // The window of the running (or last) measurement.
    DataWindow* window() const { return m_window; }
    const RealTimeFollow& follow() const { return m_follow; }

private:
    void start(const QString& intervalText);
    void firstSample();
    void sampleAdded(int rows);
    void applyAutoScroll();
    void statusChanged();
    void setRunningControls(bool running);
    void endClicked();
    void windowClosing();

    RealTimeMeasurement& m_measurement;
    ApplicationStatus& m_app;
    MainWindow& m_main;
    RealTimeFollow m_follow;
    QPointer<DataWindow> m_window;
    QPointer<RealTimeStartDialog> m_startDialog;
};

} // namespace talix
