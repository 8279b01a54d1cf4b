#pragma once
// The value axes of a view, one per channel, indexed 1..Count() by channel number.
#include "ui/display/axes_sub_data.h"

#include <memory>
#include <vector>

namespace talix {

class Class_AllGraphValue {
public:
    // Adds the next record, fitted to the channel.
    void AddAndSet(const Class_OneData& channel);
    // The record of a channel 1..Count(); nullptr for any other index.
    Class_SUB_DATA* Items(int index);
    const Class_SUB_DATA* Items(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }

private:
    // Records keep their address while the collection grows.
    std::vector<std::unique_ptr<Class_SUB_DATA>> items_;
};

} // namespace talix
