#pragma once
// What the windows ask of the real-time measurement: whether it runs, and its end.
namespace talix {

class RealTimeControl {
public:
    virtual ~RealTimeControl() = default;
    // True while a measurement runs.
    virtual bool isRealTimeRunning() const = 0;
    // Ends the measurement as asked for by the user.
    virtual void realEnd() = 0;
};

} // namespace talix
