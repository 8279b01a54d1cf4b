/*
 * Owns the value axes in the order they were added and maps 1-based channel numbers onto them.
 */
#include "graph/value_axes.h"

namespace talix {

void ValueAxes::addAndSet(const Channel& channel) {
    auto record = std::make_unique<ValueAxis>();
    record->setChannel(channel);
    m_items.push_back(std::move(record));
}

ValueAxis* ValueAxes::item(int index) {
    // Index 0, negatives and anything past count() give nullptr; a valid index n reads slot n − 1.
    if (index < 1 || index > count()) return nullptr;
    return m_items[static_cast<std::size_t>(index - 1)].get();
}

const ValueAxis* ValueAxes::item(int index) const {
    if (index < 1 || index > count()) return nullptr;
    return m_items[static_cast<std::size_t>(index - 1)].get();
}

} // namespace talix
