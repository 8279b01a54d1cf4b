#include "app/application_status.h"

#include "app/adapter_search.h"
#include "device/adapter_library.h"
#include "device/adapter_pin_pulse.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/job_number.h"
#include "device/real_time_hooks.h"

namespace talix {

ApplicationStatus::ApplicationStatus(AdapterLibrary& adapters, SerialLink& link, DeviceClock& clock,
                                     DeviceUi& ui, QObject* parent)
    : QObject(parent), adapters_(adapters) {
    adapter_record_ = AdapterRecord();
    channel_ = std::make_unique<CommandChannel>(link, clock);
    command_set_ = std::make_unique<CommandKZT02001>(*channel_, *this, ui, clock);
    pulse_ = std::make_unique<AdapterPinPulse>(adapters, clock);
    search_ = std::make_unique<AdapterSearch>(adapters, clock);
    is_connected_ = false;
    command_set_->ResetWorkStatus();
}

ApplicationStatus::~ApplicationStatus() = default;

std::optional<Class_HardStatus> ApplicationStatus::GetCurrentStatus() const {
    if (!current_status_) return std::nullopt;
    return current_status_->GetDeepCopy();
}

void ApplicationStatus::PublishStatus(const Class_HardStatus& status) {
    current_status_ = status.GetDeepCopy();
    emit UpdateTALIXInfomationRequested();
}

std::optional<Class_HardStatus> ApplicationStatus::GetRequestStatus() const {
    if (!request_status_) return std::nullopt;
    return request_status_->GetDeepCopy();
}

void ApplicationStatus::SetRequestStatus(const Class_HardStatus& status) {
    request_status_ = status.GetDeepCopy();
}

void ApplicationStatus::SetRealTimeHooks(RealTimeHooks* hooks) {
    realtime_ = hooks;
    command_set_->SetRealTimeHooks(hooks);
}

void ApplicationStatus::FindAdapter(std::function<void(int result)> done) {
    // Only the low 16 bits of the library's count are used.
    const int count = adapters_.AdapterCount() & 0xFFFF;
    if (count == 0) {
        done(kNoAdapter);
        return;
    }
    // A recorded adapter is not looked for again.
    if (!adapter_record_.SerialNumber.isEmpty()) {
        done(kNothingNew);
        return;
    }
    search_->Start(count, [this, done = std::move(done)](std::optional<AdapterRecord> found) {
        if (!found) {
            done(kNothingNew);
            return;
        }
        adapter_record_ = *found;
        done(kAdapterFound);
    });
}

void ApplicationStatus::HardCheck() {
    if (search_->IsRunning()) return;
    FindAdapter([this](int result) {
        if (!is_connected_ && result == kAdapterFound)
            OnConnect();
        else if (is_connected_ && result == kNoAdapter)
            OnDisconnect();
    });
}

void ApplicationStatus::OnConnect() {
    emit EnableMainWindowRequested();
    is_connected_ = true;
    command_set_->StartJob(JobConnect);
}

void ApplicationStatus::OnDisconnect() {
    command_set_->ResetWorkStatus();
    is_connected_ = false;
    adapter_record_ = AdapterRecord();
    emit UpdateTALIXInfomationRequested();
    if (realtime_ && realtime_->IsRealTimeRunning()) realtime_->RealEnd();
    emit EnableMainWindowRequested();
}

void ApplicationStatus::PulseAdapterPins(std::function<void()> done) {
    pulse_->Start(adapter_record_.DeviceIndex, std::move(done));
}

} // namespace talix
