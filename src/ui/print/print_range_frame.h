#pragma once
// The range part of the list and operating-time print dialogs: a start and an
// end combo over the entries (points or days), kept in order, and the page
// estimate "約 N ﾍﾟｰｼﾞ".
#include "print/print_range.h"
#include "ui/print/range_list_model.h"

#include <QGroupBox>

class QComboBox;
class QLabel;

namespace talix {

class PrintRangeFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PrintRangeFrame(const QString& title, QWidget* parent = nullptr);

    // Entries firstValue .. firstValue + count − 1, row r shown as text(r);
    // preselects the first 100.
    void setEntries(int firstValue, int count, const RangeListModel::EntryText& text);
    int entryCount() const;
    PrintRange range() const { return m_range; }

    void setEstimatedPages(int pages);

    QComboBox* rangeStartList() const { return m_startCombo; }
    QComboBox* rangeEndList() const { return m_endCombo; }
    QLabel* estimateLabel() const { return m_estimate; }

signals:
    void rangeChanged(talix::PrintRange range);

private:
    void startChosen(int row);
    void endChosen(int row);
    void apply(const PrintRange& range);

    int m_firstValue = 0;
    PrintRange m_range;
    RangeListModel* m_model = nullptr;
    QComboBox* m_startCombo;
    QComboBox* m_endCombo;
    QLabel* m_estimate;
};

} // namespace talix
