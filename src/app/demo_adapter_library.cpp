#include "app/demo_adapter_library.h"

#include "sim/simulated_adapter.h"

namespace talix {

DemoAdapterLibrary::DemoAdapterLibrary(sim::SimulatedAdapter& adapter, PortResolver& resolver)
    : adapter_list_(resolver, adapter.serialNumber(), adapter.description(), adapter.portPath()) {
    QObject::connect(&adapter, &sim::SimulatedAdapter::pluggedIn, &connections_,
                     [this, &adapter] { adapter_list_.Plug(adapter.portPath()); });
    QObject::connect(&adapter, &sim::SimulatedAdapter::unplugged, &connections_,
                     [this] { adapter_list_.Unplug(); });
}

DemoAdapterLibrary::~DemoAdapterLibrary() = default;

} // namespace talix
