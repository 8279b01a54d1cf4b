#include "realtime/real_time.h"

#include "core/day_time.h"
#include "core/lang_japanese.h"
#include "core/numbers.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/device_clock.h"
#include "device/device_ui.h"
#include "device/job_number.h"
#include "model/hard_status.h"

namespace talix {

namespace {

// The PC clock counts whole seconds, and "now + interval" seldom lands exactly
// on the day number of the second it means: without this margin a read due at a
// second would wait for the next one, and 1-second samples would come 2 seconds apart.
constexpr double kDueMargin = kOneSecond / 1000.0;

} // namespace

double Class_RealTime::IntervalChoice::DayFraction() const {
    return unit == 1 ? value * kOneMinute : value * kOneSecond;
}

Class_RealTime::IntervalChoice Class_RealTime::IntervalOfText(const QString& text) {
    IntervalChoice choice;
    choice.value = LeadingNumber(text);
    choice.unit = text.contains(Lang().Lang_MINUTE()) ? 1 : 0;
    return choice;
}

Class_RealTime::Class_RealTime(CommandKZT02001& commands, CommandChannel& channel, DeviceClock& clock,
                               DeviceUi& ui, QObject* parent)
    : QObject(parent), commands_(commands), channel_(channel), clock_(clock), ui_(ui) {
    real_timer_ = clock_.CreateTimer(false, [this] { PollStep(); });
}

Class_RealTime::~Class_RealTime() = default;

void Class_RealTime::RealStart(const QString& intervalText) {
    status_ = 1;
    emit StatusChanged();
    owned_.reset();
    data_.clear();
    data_started_ = false;
    read_outstanding_ = false;
    dropped_reads_ = 0;
    next_due_ = 0.0;
    interval_ = IntervalOfText(intervalText);
    // The poll ticks for the whole measurement; a tick starts a read only when
    // the previous one has ended and the next one is due.
    real_timer_->Start(kPollMs);
    PollStep();
}

void Class_RealTime::PollStep() {
    if (status_ != 1) return;
    if (read_outstanding_) {
        if (channel_.IsRunning()) return;
        // The read ended without a sample: its reply could not be decoded. The
        // next read comes when it is due rather than never.
        read_outstanding_ = false;
        ++dropped_reads_;
    }
    const double now = clock_.NowDayNumber();
    if (now < next_due_ - kDueMargin) return;
    next_due_ = now + interval_.DayFraction();
    read_outstanding_ = true;
    commands_.StartJob(JobRealTimeSample);
}

void Class_RealTime::DataAdd_(std::unique_ptr<Class_AllData> sample) {
    if (status_ == 0 || !sample || sample->Size() < 1) return;
    read_outstanding_ = false;
    if (!data_ && data_started_) {
        // The data set was handed over and is gone: its window was closed.
        RealEnd();
        return;
    }
    if (!data_) {
        sample->DataType.ChangeBaseValue(1, 1); // the first point of a run
        sample->setDataFormType(Class_AllData::kRealTime);
        if (const std::shared_ptr<Class_HardStatus>& status = sample->HardStatus()) {
            status->HARDSTAT_REC_INTERVAL_VAL = interval_.value;
            status->HARDSTAT_REC_INTERVAL_UNIT = interval_.unit;
        }
        owned_ = std::move(sample);
        data_ = owned_.get();
        data_started_ = true;
        emit FirstSample();
    } else {
        data_->DataAdd(*sample);
    }
    if (!data_) return; // taken and let go by a listener of FirstSample
    data_->FileSaveFlag = false;
    const int rows = data_->Size();
    emit SampleAdded(rows);
    if (status_ == 0) return; // a listener ended the measurement
    if (rows >= kMaxRows) {
        ui_.ShowMessage(Lang().LANG_0124());
        RealEnd();
    }
}

void Class_RealTime::RealEnd() {
    real_timer_->Stop();
    const bool wasRunning = status_ == 1;
    status_ = 0;
    read_outstanding_ = false;
    channel_.Port_Close();
    if (wasRunning) emit StatusChanged();
}

std::unique_ptr<Class_AllData> Class_RealTime::TakeData() {
    return std::move(owned_);
}

} // namespace talix
