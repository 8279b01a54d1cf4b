#pragma once
// What the device jobs need of the real-time measurement.
#include <memory>

namespace talix {

class DataSet;

class RealTimeHooks {
public:
    virtual ~RealTimeHooks() = default;
    // True while a measurement runs (its Status_ is 1).
    virtual bool isRealTimeRunning() const = 0;
    // Ends the measurement (a communication failure or the logger was lost).
    virtual void realEnd() = 0;
    // One decoded sample as a one-row data set.
    virtual void dataAdd(std::unique_ptr<DataSet> sample) = 0;
};

} // namespace talix
