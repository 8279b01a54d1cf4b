/*
 * Builds the adapter list for a choice: the simulated adapter for Demo, one fixed port for Port,
 * and the USB adapter library otherwise. For Demo and Port the resolver's ttyUSB rule is switched
 * off before the list is made, so only the chosen logger's port resolves.
 */
#include "app/adapter_choice.h"

#include "app/demo_adapter_library.h"
#include "device/fixed_port_adapter_library.h"
#include "device/ftdi_adapter_library.h"
#include "device/port_resolver.h"

namespace talix {

std::unique_ptr<AdapterLibrary> createAdapterLibrary(const AdapterChoice& choice, PortResolver& resolver,
                                                     sim::SimulatedAdapter* demoLogger) {
    switch (choice.kind) {
    case AdapterChoice::Kind::Demo:
        // Demo without a simulated adapter gives no list at all, and the resolver is left
        // untouched.
        if (demoLogger == nullptr) return nullptr;
        resolver.setTtyUsbRule(false);
        return std::make_unique<DemoAdapterLibrary>(*demoLogger, resolver);
    case AdapterChoice::Kind::Port:
        resolver.setTtyUsbRule(false);
        {
            auto adapters = std::make_unique<FixedPortAdapterLibrary>(
                resolver, QStringLiteral("KZT-PORT"), QStringLiteral("serial port ") + choice.portPath,
                choice.portPath);
            adapters->setPresenceFollowsPath(choice.portFollowsPath);
            return adapters;
        }
    case AdapterChoice::Kind::UsbAdapters:
        break;
    }
    return std::make_unique<FtdiAdapterLibrary>();
}

} // namespace talix
