#pragma once
// What the application does as logger jobs start and end: the operation panel
// takes no new action while a job runs; a failure is told in a message, a
// setting confirmed; a download's progress is shown, its data set opened in a
// data window, and only then is the logger marked as downloaded. A real-time
// reading is left to the measurement, which tells its own end.
#include "device/job_result.h"

#include <QObject>

namespace talix {

class DeviceUi;
class DeviceWindows;
class LoggerJobs;

class JobReactions : public QObject {
    Q_OBJECT
public:
    JobReactions(LoggerJobs& jobs, DeviceUi& ui, DeviceWindows& windows, QObject* parent = nullptr);

private:
    void jobEnded(const JobResult& result);
    void keepDownload();

    LoggerJobs& m_jobs;
    DeviceUi& m_ui;
    DeviceWindows& m_windows;
};

} // namespace talix
