#pragma once
// The bar cell of a day row: the day's 24-hour operating bar, drawn by the
// model from a copy of the day's segments taken when the day is shown.
#include "opetime/ope_time_g_data.h"

#include <QWidget>

namespace talix {

class Control_OneDayOpeGraph : public QWidget {
    Q_OBJECT
public:
    explicit Control_OneDayOpeGraph(QWidget* parent = nullptr);

    void SetGData(const Class_OpeTime_G_Data& segments);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Class_OpeTime_G_Data segments_;
};

} // namespace talix
