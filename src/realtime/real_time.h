#pragma once
// The real-time measurement: at an interval of its own the PC asks the logger for
// its present reading (JobRealTimeSample) and appends each decoded reading as one
// row to the measurement's data set. Reads never overlap: a new read starts only
// at the first poll tick at or after the due time once the previous read has
// ended. The measurement ends on request, at 500,000 rows, on a communication
// failure and when the logger is lost (the command set and the application state
// call RealEnd).
//
// This object holds the poll, the interval and the data set. Showing the data set
// (a data window with its graph following the newest sample, the auto-scroll
// choice, the save question at the end) belongs to whoever listens to its signals.
#include "data/all_data.h"
#include "device/real_time_hooks.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace talix {

class CommandChannel;
class CommandKZT02001;
class DeviceClock;
class DeviceTimer;
class DeviceUi;

class Class_RealTime : public QObject, public RealTimeHooks {
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;
    static constexpr int kMaxRows = 500000;

    // The interval of a choice-list text: the leading number, in minutes when the
    // text holds the minute word, else in seconds.
    struct IntervalChoice {
        double value = 0.0;
        int unit = 0; // 0 seconds, 1 minutes
        double DayFraction() const;
    };
    static IntervalChoice IntervalOfText(const QString& text);

    Class_RealTime(CommandKZT02001& commands, CommandChannel& channel, DeviceClock& clock, DeviceUi& ui,
                   QObject* parent = nullptr);
    ~Class_RealTime() override;
    Class_RealTime(const Class_RealTime&) = delete;
    Class_RealTime& operator=(const Class_RealTime&) = delete;

    // Starts a new measurement at the interval of a choice-list text ("10秒",
    // "1分"); the first read starts at once. The data set of an earlier
    // measurement is dropped.
    void RealStart(const QString& intervalText);
    // Ends the measurement: no further reads, the serial port closed. The data
    // set stays until taken or until the next start.
    void RealEnd() override;

    bool IsRealTimeRunning() const override { return status_ == 1; }
    // One decoded reading as a one-row data set; ignored unless measuring.
    void DataAdd_(std::unique_ptr<Class_AllData> sample) override;

    // 0 idle, 1 measuring.
    int Status_() const { return status_; }
    const IntervalChoice& Interval() const { return interval_; }
    // The measurement's data set; none before the first sample.
    Class_AllData* Data() const { return data_.data(); }
    // Hands the data set over (to its window, or to the caller at the end). Later
    // samples are still appended to it as long as it exists; when it is gone (its
    // window closed) the next sample ends the measurement.
    std::unique_ptr<Class_AllData> TakeData();
    // Reads that ended without a sample (a reply that could not be decoded).
    int DroppedReads() const { return dropped_reads_; }

signals:
    // The measurement started or ended: the operation panel redraws.
    void StatusChanged();
    // The first sample made the data set (Data()): a window can take hold of it.
    void FirstSample();
    // A row was appended (the data set's own DataAdded has already been raised).
    void SampleAdded(int rows);

private:
    void PollStep();

    CommandKZT02001& commands_;
    CommandChannel& channel_;
    DeviceClock& clock_;
    DeviceUi& ui_;
    std::unique_ptr<DeviceTimer> real_timer_;

    int status_ = 0;
    IntervalChoice interval_;
    double next_due_ = 0.0;
    bool read_outstanding_ = false;
    int dropped_reads_ = 0;
    bool data_started_ = false;            // the first sample made a data set
    std::unique_ptr<Class_AllData> owned_; // until handed over
    QPointer<Class_AllData> data_;
};

} // namespace talix
