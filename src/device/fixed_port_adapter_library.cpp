#include "device/fixed_port_adapter_library.h"

#include "device/port_resolver.h"

namespace talix {

FixedPortAdapterLibrary::FixedPortAdapterLibrary(PortResolver& resolver, QString serialNumber,
                                                 QString description, const QString& path, int portNumber)
    : resolver_(resolver), serial_number_(std::move(serialNumber)), description_(std::move(description)),
      port_number_(portNumber) {
    if (!path.isEmpty()) Plug(path);
}

FixedPortAdapterLibrary::~FixedPortAdapterLibrary() {
    if (plugged_) resolver_.ClearPortPath(port_number_);
}

void FixedPortAdapterLibrary::Plug(const QString& path) {
    resolver_.SetPortPath(port_number_, path);
    plugged_ = true;
}

void FixedPortAdapterLibrary::Unplug() {
    // An empty path: the number must not fall back to a ttyUSB node.
    resolver_.SetPortPath(port_number_, QString());
    plugged_ = false;
}

int FixedPortAdapterLibrary::AdapterCount() {
    return plugged_ ? 1 : 0;
}

QString FixedPortAdapterLibrary::AdapterSerialNumber(int index) {
    return Valid(index) ? serial_number_ : QString();
}

QString FixedPortAdapterLibrary::AdapterDescription(int index) {
    return Valid(index) ? description_ : QString();
}

int FixedPortAdapterLibrary::AdapterComPortNumber(int index) {
    return Valid(index) ? port_number_ : 0;
}

void FixedPortAdapterLibrary::SetAdapterPins(int index, int, int, int, int) {
    if (Valid(index)) ++pin_calls_;
}

} // namespace talix
