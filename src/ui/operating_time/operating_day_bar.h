#pragma once
// The bar cell of a day row: the day's 24-hour operating bar, drawn by the
// model from a copy of the day's segments taken when the day is shown.
#include "opetime/day_bar.h"

#include <QWidget>

namespace talix {

class OperatingDayBar : public QWidget {
    Q_OBJECT
public:
    explicit OperatingDayBar(QWidget* parent = nullptr);

    void build(const DayBar& segments);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DayBar m_segments;
};

} // namespace talix
