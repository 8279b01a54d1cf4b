/*
 * Keeps one value-axis record per channel in the order added, each fitted by SetData; Items maps
 * 1-based channel numbers onto the 0-based vector, so channel 1 is items_[0].
 */
#include "ui/display/axes_all_graph_value.h"

namespace talix {

void Class_AllGraphValue::AddAndSet(const Class_OneData& channel) {
    auto record = std::make_unique<Class_SUB_DATA>();
    record->SetData(channel);
    items_.push_back(std::move(record));
}

Class_SUB_DATA* Class_AllGraphValue::Items(int index) {
    if (index < 1 || index > Count()) return nullptr;
    return items_[static_cast<std::size_t>(index - 1)].get();
}

const Class_SUB_DATA* Class_AllGraphValue::Items(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return items_[static_cast<std::size_t>(index - 1)].get();
}

} // namespace talix
