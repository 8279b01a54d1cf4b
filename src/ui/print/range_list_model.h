#pragma once
// The entries of a range combo (points 1..n, days 0..n−1): a list model whose
// texts are made when a view asks for them, so that ten million points cost
// nothing until they are shown.
#include <QAbstractListModel>

#include <functional>

namespace talix {

class RangeListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The text of row 0..count−1.
    using EntryText = std::function<QString(int row)>;

    RangeListModel(int count, EntryText text, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int m_count;
    EntryText m_text;
};

} // namespace talix
