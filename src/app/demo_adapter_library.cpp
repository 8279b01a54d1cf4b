/*
 * Wraps a single-adapter list for the simulated adapter and keeps it in step with the adapter's
 * plug and unplug signals.
 */
#include "app/demo_adapter_library.h"

#include "sim/simulated_adapter.h"

namespace talix {

DemoAdapterLibrary::DemoAdapterLibrary(sim::SimulatedAdapter& adapter, PortResolver& resolver)
    : m_adapterList(resolver, adapter.serialNumber(), adapter.description(), adapter.portPath()) {
    // Both connections use m_connections as context, so they end with this library. plug takes the
    // adapter's current path because each plug-in opens a new pseudo-terminal path.
    QObject::connect(&adapter, &sim::SimulatedAdapter::pluggedIn, &m_connections,
                     [this, &adapter] { m_adapterList.plug(adapter.portPath()); });
    QObject::connect(&adapter, &sim::SimulatedAdapter::unplugged, &m_connections,
                     [this] { m_adapterList.unplug(); });
}

DemoAdapterLibrary::~DemoAdapterLibrary() = default;

} // namespace talix
