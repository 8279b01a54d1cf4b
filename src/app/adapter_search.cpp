#include "app/adapter_search.h"

#include "device/adapter_library.h"
#include "device/device_clock.h"

namespace talix {

AdapterSearch::AdapterSearch(AdapterLibrary& adapters, DeviceClock& clock) : adapters_(adapters) {
    timer_ = clock.CreateTimer(true, [this] { OnTick(); });
}

AdapterSearch::~AdapterSearch() = default;

bool AdapterSearch::IsLoggerAdapter(const QString& serialNumber) {
    return serialNumber.contains(QLatin1String("KZT"), Qt::CaseSensitive);
}

void AdapterSearch::Start(int count, std::function<void(std::optional<AdapterRecord>)> done) {
    done_ = std::move(done);
    count_ = count;
    index_ = 0;
    running_ = true;
    if (count_ <= 0) {
        OnTick();
        return;
    }
    timer_->Start(kWaitPerDeviceMs);
}

void AdapterSearch::OnTick() {
    std::optional<AdapterRecord> found;
    if (index_ < count_) {
        const QString serial = adapters_.AdapterSerialNumber(index_);
        const QString description = adapters_.AdapterDescription(index_);
        const int port = adapters_.AdapterComPortNumber(index_);
        if (IsLoggerAdapter(serial)) {
            found = AdapterRecord{serial, description, static_cast<std::int16_t>(index_), port};
        } else if (++index_ < count_) {
            timer_->Start(kWaitPerDeviceMs);
            return;
        }
    }
    running_ = false;
    const auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(found);
}

} // namespace talix
