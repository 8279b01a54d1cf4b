#pragma once
// The FTDI adapters (USB vendor 0x0403) plugged into the machine, read from
// sysfs: identity strings, USB address and the ttyUSB node of each.
#include <QString>

#include <vector>

namespace talix {

struct UsbAdapterEntry {
    QString sysName;      // "1-1.2": the device's name under bus/usb/devices
    QString serialNumber; // empty when the device reports none
    QString description;  // the USB product string
    int busNumber = 0;
    int deviceAddress = 0;
    int portNumber = -1; // ttyUSBk gives k + 1; -1 without a serial port
};

inline constexpr int kFtdiVendorId = 0x0403;

// The adapters in a stable order (by sysfs name). sysfsRoot is "/sys" on a live
// system; tests point it at a folder of their own.
std::vector<UsbAdapterEntry> listUsbAdapters(const QString& sysfsRoot);

} // namespace talix
