#pragma once
// Identity of the connected USB adapter; an empty serial number means none.
#include <QString>

#include <cstdint>

namespace talix {

struct AdapterRecord {
    QString serialNumber;
    QString description;
    std::int16_t deviceIndex = 0;
    std::int32_t comPortNumber = 0;
};

} // namespace talix
