#pragma once
// The FTDI adapters of the machine: listed from sysfs, pins driven through
// libftdi in CBUS bit-bang mode. Opening the adapter takes it from the kernel's
// serial driver for a moment; the driver is attached again when it is closed, so
// the tty comes back. Keeps no state: every call lists or opens afresh.
#include "device/adapter_library.h"

namespace talix {

class FtdiAdapterLibrary : public AdapterLibrary {
public:
    explicit FtdiAdapterLibrary(QString sysfsRoot = QStringLiteral("/sys"));

    int adapterCount() override;
    QString adapterSerialNumber(int index) override;
    QString adapterDescription(int index) override;
    int adapterComPortNumber(int index) override;
    void setAdapterPins(int index, int p0, int p1, int p2, int p3) override;

private:
    QString m_sysfsRoot;
};

} // namespace talix
