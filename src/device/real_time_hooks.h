#pragma once
// What the device jobs need of the real-time measurement.
#include <memory>

namespace talix {

class Class_AllData;

class RealTimeHooks {
public:
    virtual ~RealTimeHooks() = default;
    // True while a measurement runs (its Status_ is 1).
    virtual bool IsRealTimeRunning() const = 0;
    // Ends the measurement (a communication failure or the logger was lost).
    virtual void RealEnd() = 0;
    // One decoded sample as a one-row data set.
    virtual void DataAdd_(std::unique_ptr<Class_AllData> sample) = 0;
};

} // namespace talix
