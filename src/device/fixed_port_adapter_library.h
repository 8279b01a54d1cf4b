#pragma once
// An adapter library with one adapter on one known port: the simulated logger
// of the demo ("KZT-DEMO", its pseudo-terminal) and the explicit --port PATH
// ("KZT-PORT"). The adapter's port number resolves to the path through the
// shared port resolver. It has no pins; a pin pulse does nothing.
#include "device/adapter_library.h"

namespace talix {

class PortResolver;

class FixedPortAdapterLibrary : public AdapterLibrary {
public:
    static constexpr int kDefaultPortNumber = 1;

    // Plugged in at once when a path is given. The adapter reports portNumber as
    // its port number, and that number resolves to the path.
    FixedPortAdapterLibrary(PortResolver& resolver, QString serialNumber, QString description,
                            const QString& path = {}, int portNumber = kDefaultPortNumber);
    ~FixedPortAdapterLibrary() override;

    // Plugs the adapter in with its port at path; Unplug takes it away (the
    // adapter list is then empty and its port number resolves to nothing).
    void Plug(const QString& path);
    void Unplug();
    bool IsPlugged() const { return plugged_; }
    int PinPulseCount() const { return pin_calls_; }

    int AdapterCount() override;
    QString AdapterSerialNumber(int index) override;
    QString AdapterDescription(int index) override;
    int AdapterComPortNumber(int index) override;
    void SetAdapterPins(int index, int p0, int p1, int p2, int p3) override;

private:
    bool Valid(int index) const { return plugged_ && index == 0; }

    PortResolver& resolver_;
    QString serial_number_;
    QString description_;
    int port_number_;
    bool plugged_ = false;
    int pin_calls_ = 0;
};

} // namespace talix
