#include "realtime/real_time_measurement.h"

#include "core/day_time.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/device_clock.h"
#include "device/logger_jobs.h"
#include "model/logger_status.h"

#include <algorithm>

namespace talix {

namespace {

// The PC clock counts whole seconds, and "now + interval" seldom lands exactly
// on the day number of the second it means: without this margin a read due at a
// second would wait for the next one, and 1-second samples would come 2 seconds apart.
constexpr double kDueMargin = kOneSecond / 1000.0;

} // namespace

double RealTimeMeasurement::IntervalChoice::dayFraction() const {
    return unit == IntervalUnit::Minutes ? value * kOneMinute : value * kOneSecond;
}

RealTimeMeasurement::IntervalChoice RealTimeMeasurement::intervalOfText(const QString& text) {
    IntervalChoice choice;
    choice.value = leadingNumber(text);
    choice.unit =
        text.contains(displayName(IntervalUnit::Minutes)) ? IntervalUnit::Minutes : IntervalUnit::Seconds;
    return choice;
}

RealTimeMeasurement::RealTimeMeasurement(LoggerJobs& commands, CommandChannel& channel, DeviceClock& clock,
                                         QObject* parent)
    : QObject(parent), m_commands(commands), m_channel(channel), m_clock(clock) {
    m_realTimer = m_clock.makeTicker(false, [this] { pollStep(); });
    connect(&m_commands, &LoggerJobs::jobEnded, this, &RealTimeMeasurement::onJobEnded);
}

// A reading brings its sample; a job that fails while the measurement runs ends it.
void RealTimeMeasurement::onJobEnded(const JobResult& result) {
    if (m_status != 1) return;
    if (!result.succeeded()) {
        end(RealTimeEnd::JobFailed, result);
        return;
    }
    if (result.job == LoggerJob::ReadSample && result.producedData) dataAdd(m_commands.takeData());
}

RealTimeMeasurement::~RealTimeMeasurement() = default;

void RealTimeMeasurement::realStart(const QString& intervalText) {
    m_status = 1;
    emit statusChanged();
    m_owned.reset();
    m_data.clear();
    m_dataStarted = false;
    m_readOutstanding = false;
    m_droppedReads = 0;
    m_nextDue = 0.0;
    m_interval = intervalOfText(intervalText);
    // The poll ticks for the whole measurement; a tick starts a read only when
    // the previous one has ended and the next one is due.
    m_realTimer->start(kPollMs);
    pollStep();
}

void RealTimeMeasurement::pollStep() {
    if (m_status != 1) return;
    if (m_readOutstanding) {
        if (m_channel.isRunning()) return;
        // The read ended without a sample: its reply could not be decoded. The
        // next read comes when it is due rather than never.
        m_readOutstanding = false;
        ++m_droppedReads;
    }
    const double now = m_clock.nowDayNumber();
    if (now < m_nextDue - kDueMargin) return;
    m_nextDue = now + m_interval.dayFraction();
    m_readOutstanding = true;
    m_commands.startJob(LoggerJob::ReadSample);
}

void RealTimeMeasurement::dataAdd(std::unique_ptr<DataSet> sample) {
    if (m_status == 0 || !sample || sample->size() < 1) return;
    m_readOutstanding = false;
    if (!m_data && m_dataStarted) {
        // The data set was handed over and is gone: its window was closed.
        end(RealTimeEnd::WindowGone);
        return;
    }
    if (!m_data) {
        sample->runMarkers.setValueAt(1, 1); // the first point of a run
        sample->setOrigin(DataSet::kRealTime);
        if (const std::shared_ptr<LoggerStatus>& status = sample->status()) {
            status->recordInterval = m_interval.value;
            status->recordIntervalUnit = m_interval.unit;
        }
        m_owned = std::move(sample);
        m_data = m_owned.get();
        m_dataStarted = true;
        emit firstSample();
    } else {
        m_data->append(*sample);
    }
    if (!m_data) return; // taken and let go by a listener of firstSample
    keepScheduleAfterLateReply(m_data->times.value(m_data->size()));
    m_data->saved = false;
    const int rows = m_data->size();
    emit sampleAdded(rows);
    if (m_status == 0) return; // a listener ended the measurement
    if (rows >= kMaxRows) end(RealTimeEnd::RowLimit);
}

// A read is due an interval after the last one started. When its reply came
// only after a resend, the sample may be stamped at or after that time: the next
// read then waits an interval from the sample, so that no two samples share a
// second (the PC clock counts whole seconds) and the run keeps its spacing.
void RealTimeMeasurement::keepScheduleAfterLateReply(double sampleTime) {
    if (m_channel.resendsOfTransaction() == 0) return;
    m_nextDue = std::max(m_nextDue, sampleTime + m_interval.dayFraction());
}

void RealTimeMeasurement::end(RealTimeEnd cause, std::optional<JobResult> failure) {
    m_realTimer->stop();
    const bool wasRunning = m_status == 1;
    m_status = 0;
    m_readOutstanding = false;
    m_channel.portClose();
    if (!wasRunning) return;
    emit statusChanged();
    RealTimeEnding ending;
    ending.cause = cause;
    ending.failure = std::move(failure);
    emit ended(ending);
}

std::unique_ptr<DataSet> RealTimeMeasurement::takeData() {
    return std::move(m_owned);
}

} // namespace talix
