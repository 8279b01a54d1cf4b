/*
 * Shows count rows whose text the stored function makes only when a view asks for it, so no
 * strings are kept.
 */
#include "ui/print/range_list_model.h"

#include <algorithm>

namespace talix {

// A negative count is treated as 0.
RangeListModel::RangeListModel(int count, EntryText text, QObject* parent)
    : QAbstractListModel(parent), m_count(std::max(count, 0)), m_text(std::move(text)) {}

int RangeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

QVariant RangeListModel::data(const QModelIndex& index, int role) const {
    // Rows outside the list, and any role other than display and edit, give an empty QVariant.
    if (!index.isValid() || index.row() >= m_count) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return m_text(index.row());
    return {};
}

} // namespace talix
