#pragma once
// The value axes of a view, one per channel, indexed 1..count() by channel number.
#include "graph/value_axis.h"

#include <memory>
#include <vector>

namespace talix {

class ValueAxes {
public:
    // Adds the next record, fitted to the channel.
    void addAndSet(const Channel& channel);
    // The record of a channel 1..count(); nullptr for any other index.
    ValueAxis* item(int index);
    const ValueAxis* item(int index) const;
    int count() const { return static_cast<int>(m_items.size()); }

private:
    // Records keep their address while the collection grows.
    std::vector<std::unique_ptr<ValueAxis>> m_items;
};

} // namespace talix
