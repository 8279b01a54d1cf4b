/*
 * Reads the adapter list from sysfs afresh on every call, so an index refers to the list at that
 * moment. An adapter that appears or vanishes between two calls shifts the indices. setAdapterPins
 * takes the adapter's USB bus and address from that list, opens it with libftdi, writes the pin
 * mask in CBUS bit-bang mode and closes it again. Each early return in it, such as an index
 * outside the list, no context or a failed open, ends the call without telling the caller.
 */
#include "device/ftdi_adapter_library.h"

#include "device/usb_adapter_list.h"

#include <ftdi.h>

#include <memory>

namespace talix {

namespace {

// Lets unique_ptr release the libftdi context with ftdi_free on every return path, the early ones
// in setAdapterPins included.
struct FtdiContextDeleter {
    void operator()(ftdi_context* context) const { ftdi_free(context); }
};

} // namespace

FtdiAdapterLibrary::FtdiAdapterLibrary(QString sysfsRoot) : m_sysfsRoot(std::move(sysfsRoot)) {}

int FtdiAdapterLibrary::adapterCount() {
    return static_cast<int>(listUsbAdapters(m_sysfsRoot).size());
}

QString FtdiAdapterLibrary::adapterSerialNumber(int index) {
    const auto adapters = listUsbAdapters(m_sysfsRoot);
    // An index outside the current list gives an empty string rather than an error.
    if (index < 0 || index >= static_cast<int>(adapters.size())) return {};
    return adapters[static_cast<std::size_t>(index)].serialNumber;
}

QString FtdiAdapterLibrary::adapterDescription(int index) {
    const auto adapters = listUsbAdapters(m_sysfsRoot);
    if (index < 0 || index >= static_cast<int>(adapters.size())) return {};
    return adapters[static_cast<std::size_t>(index)].description;
}

int FtdiAdapterLibrary::adapterComPortNumber(int index) {
    const auto adapters = listUsbAdapters(m_sysfsRoot);
    if (index < 0 || index >= static_cast<int>(adapters.size())) return 0;
    return adapters[static_cast<std::size_t>(index)].portNumber;
}

void FtdiAdapterLibrary::setAdapterPins(int index, int p0, int p1, int p2, int p3) {
    const auto adapters = listUsbAdapters(m_sysfsRoot);
    if (index < 0 || index >= static_cast<int>(adapters.size())) return;
    const UsbAdapterEntry& adapter = adapters[static_cast<std::size_t>(index)];
    const std::unique_ptr<ftdi_context, FtdiContextDeleter> context(ftdi_new());
    if (!context) return;
    // Has libftdi detach the kernel serial driver when opening and reattach it when closing, so
    // the tty comes back after the pulse.
    context->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    if (ftdi_usb_open_bus_addr(context.get(), static_cast<uint8_t>(adapter.busNumber),
                               static_cast<uint8_t>(adapter.deviceAddress)) < 0)
        return; // cannot be opened: the pulse has no effect
    // The bit-bang result is not checked; the device is closed whatever it returns.
    ftdi_set_bitmode(context.get(), adapterPinMask(p0, p1, p2, p3), kCbusBitBangMode);
    ftdi_usb_close(context.get());
}

} // namespace talix
