/*
 * Lists the FTDI adapters from sysfs. Each device folder under bus/usb/devices whose idVendor
 * reads as hex 0403 becomes an entry, filled from its serial, product, busnum and devnum
 * attributes. Its port number is that of the first ttyUSB folder found in its interface folders.
 */
#include "device/usb_adapter_list.h"

#include "device/adapter_library.h"
#include "device/port_resolver.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace talix {

namespace {

// One sysfs attribute, without its line end; NULs are dropped like in any adapter text.
QString readAttribute(const QString& folder, const char* name) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    // An attribute that cannot be opened reads as empty, so a missing serial stays empty and a
    // missing busnum gives 0.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(256).trimmed();
    return adapterText(bytes.constData(), static_cast<int>(bytes.size()));
}

// The ttyUSB node of a device: a "ttyUSBk" folder inside one of its interfaces.
int portNumberOfDevice(const QString& deviceFolder, const QString& sysName) {
    const QDir device(deviceFolder);
    const QStringList interfaces =
        device.entryList({sysName + QStringLiteral(":*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& interface : interfaces) {
        const QDir dir(device.filePath(interface));
        for (const QString& child :
             dir.entryList({QStringLiteral("ttyUSB*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const int number = PortResolver::portNumberOfTty(child);
            if (number > 0) return number;
        }
    }
    return -1;
}

} // namespace

std::vector<UsbAdapterEntry> listUsbAdapters(const QString& sysfsRoot) {
    std::vector<UsbAdapterEntry> adapters;
    const QDir devices(sysfsRoot + QStringLiteral("/bus/usb/devices"));
    for (const QString& name : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name.contains(QLatin1Char(':'))) continue; // an interface, not a device
        const QString folder = devices.filePath(name);
        bool ok = false;
        // An idVendor that does not parse as hex is passed over too.
        if (readAttribute(folder, "idVendor").toInt(&ok, 16) != kFtdiVendorId || !ok) continue;
        UsbAdapterEntry entry;
        entry.sysName = name;
        entry.serialNumber = readAttribute(folder, "serial");
        entry.description = readAttribute(folder, "product");
        entry.busNumber = readAttribute(folder, "busnum").toInt();
        entry.deviceAddress = readAttribute(folder, "devnum").toInt();
        entry.portNumber = portNumberOfDevice(folder, name);
        adapters.push_back(std::move(entry));
    }
    return adapters;
}

} // namespace talix
