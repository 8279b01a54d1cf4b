#pragma once
// The adapter list of --demo: the simulator's adapter ("KZT-DEMO") while it is
// plugged in, its port number resolving to the simulator's pseudo-terminal.
// Follows the adapter when it is unplugged and plugged in again.
#include "device/adapter_library.h"
#include "device/fixed_port_adapter_library.h"

#include <QObject>

namespace talix {

namespace sim {
class SimulatedAdapter;
}

class PortResolver;

class DemoAdapterLibrary : public AdapterLibrary {
public:
    DemoAdapterLibrary(sim::SimulatedAdapter& adapter, PortResolver& resolver);
    ~DemoAdapterLibrary() override;

    int AdapterCount() override { return adapter_list_.AdapterCount(); }
    QString AdapterSerialNumber(int index) override { return adapter_list_.AdapterSerialNumber(index); }
    QString AdapterDescription(int index) override { return adapter_list_.AdapterDescription(index); }
    int AdapterComPortNumber(int index) override { return adapter_list_.AdapterComPortNumber(index); }
    void SetAdapterPins(int index, int p0, int p1, int p2, int p3) override {
        adapter_list_.SetAdapterPins(index, p0, p1, p2, p3);
    }

private:
    FixedPortAdapterLibrary adapter_list_;
    QObject connections_; // lifetime of the signal connections
};

} // namespace talix
