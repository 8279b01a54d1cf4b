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

    int adapterCount() override { return m_adapterList.adapterCount(); }
    QString adapterSerialNumber(int index) override { return m_adapterList.adapterSerialNumber(index); }
    QString adapterDescription(int index) override { return m_adapterList.adapterDescription(index); }
    int adapterComPortNumber(int index) override { return m_adapterList.adapterComPortNumber(index); }
    void setAdapterPins(int index, int p0, int p1, int p2, int p3) override {
        m_adapterList.setAdapterPins(index, p0, p1, p2, p3);
    }

private:
    FixedPortAdapterLibrary m_adapterList;
    QObject m_connections; // lifetime of the signal connections
};

} // namespace talix
