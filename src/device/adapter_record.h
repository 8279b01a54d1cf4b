#pragma once
// Identity of the connected USB adapter; an empty serial number means none.
#include <QString>

#include <cstdint>

namespace talix {

struct AdapterRecord {
    QString SerialNumber;
    QString Description;
    std::int16_t DeviceIndex = 0;
    std::int32_t ComPortNumber = 0;
};

} // namespace talix
