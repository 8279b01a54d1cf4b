#pragma once
// The real-time measurement: at an interval of its own the PC asks the logger for
// its present reading (LoggerJob::ReadSample) and appends each decoded reading as one
// row to the measurement's data set. Reads never overlap: a new read starts only
// at the first poll tick at or after the due time once the previous read has
// ended. The measurement ends on request, at 500,000 rows, on a failed job (the
// command set's result) and when the logger is lost; every end is told once by
// ended(), with its cause.
//
// This object holds the poll, the interval and the data set. Showing the data set
// (a data window with its graph following the newest sample, the auto-scroll
// choice, the save question at the end) belongs to whoever listens to its signals.
#include "core/interval_unit.h"
#include "data/data_set.h"
#include "device/job_result.h"
#include "realtime/real_time_control.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace talix {

class CommandChannel;
class LoggerJobs;
class DeviceClock;
class DeviceTicker;

// Why a measurement ended.
enum class RealTimeEnd {
    Requested,   // by the user (the panel, the window's end button, a command line's count)
    RowLimit,    // 500,000 rows
    JobFailed,   // a reading (or another job) failed: the result says how
    LoggerLost,  // the adapter was pulled out
    WindowGone,  // the data set's window was closed
};

struct RealTimeEnding {
    RealTimeEnd cause = RealTimeEnd::Requested;
    std::optional<JobResult> failure; // JobFailed: the failed job's result
};

class RealTimeMeasurement : public QObject, public RealTimeControl {
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    static constexpr int kMaxRows = 500000;

    // The interval of a choice-list text: the leading number, in minutes when the
    // text holds the minute word, else in seconds.
    struct IntervalChoice {
        double value = 0.0;
        IntervalUnit unit = IntervalUnit::Seconds;
        double dayFraction() const;
    };
    static IntervalChoice intervalOfText(const QString& text);

    // Takes its readings from the command set's results.
    RealTimeMeasurement(LoggerJobs& commands, CommandChannel& channel, DeviceClock& clock,
                        QObject* parent = nullptr);
    ~RealTimeMeasurement() override;
    RealTimeMeasurement(const RealTimeMeasurement&) = delete;
    RealTimeMeasurement& operator=(const RealTimeMeasurement&) = delete;

    // Starts a new measurement at the interval of a choice-list text ("10秒",
    // "1分"); the first read starts at once. The data set of an earlier
    // measurement is dropped.
    void realStart(const QString& intervalText);
    // Ends the measurement as asked for: no further reads, the serial port
    // closed. The data set stays until taken or until the next start.
    void realEnd() override { end(RealTimeEnd::Requested); }
    // Ends it for a cause; nothing happens unless it runs.
    void end(RealTimeEnd cause, std::optional<JobResult> failure = std::nullopt);

    bool isRealTimeRunning() const override { return m_status == 1; }
    // One decoded reading as a one-row data set; ignored unless measuring.
    void dataAdd(std::unique_ptr<DataSet> sample);

    // 0 idle, 1 measuring.
    int status() const { return m_status; }
    const IntervalChoice& interval() const { return m_interval; }
    // The measurement's data set; none before the first sample.
    DataSet* data() const { return m_data.data(); }
    // Hands the data set over (to its window, or to the caller at the end). Later
    // samples are still appended to it as long as it exists; when it is gone (its
    // window closed) the next sample ends the measurement.
    std::unique_ptr<DataSet> takeData();
    // Reads that ended without a sample (a reply that could not be decoded).
    int droppedReads() const { return m_droppedReads; }

signals:
    // The measurement started or ended: the operation panel redraws.
    void statusChanged();
    // The first sample made the data set (Data()): a window can take hold of it.
    void firstSample();
    // A row was appended (the data set's own dataAdded has already been raised).
    void sampleAdded(int rows);
    // The measurement ended, after statusChanged; once per measurement.
    void ended(const talix::RealTimeEnding& ending);

private:
    void keepScheduleAfterLateReply(double sampleTime);
    void pollStep();
    void onJobEnded(const JobResult& result);

    LoggerJobs& m_commands;
    CommandChannel& m_channel;
    DeviceClock& m_clock;
    std::unique_ptr<DeviceTicker> m_realTimer;

    int m_status = 0;
    IntervalChoice m_interval;
    double m_nextDue = 0.0;
    bool m_readOutstanding = false;
    int m_droppedReads = 0;
    bool m_dataStarted = false;       // the first sample made a data set
    std::unique_ptr<DataSet> m_owned; // until handed over
    QPointer<DataSet> m_data;
};

} // namespace talix
