#pragma once
// Geometry shared by the heading row and the day rows of the operating-time
// table: the four columns (date, bar, hours, remark) and the row frame, in
// twips converted for the row's screen.
#include <QRect>

class QPainter;
class QWidget;

namespace talix {

struct OpeTimeRowColumns {
    // Design sizes in twips.
    static constexpr double kDateWidth = 1800;
    static constexpr double kHoursWidth = 1200;
    static constexpr double kRemarkWidth = 1200;
    static constexpr double kFrameInset = 10;
    static constexpr double kDayRowHeight = 600;
    static constexpr double kTitleRowHeight = 300;

    QRect date;
    QRect bar;
    QRect hours;
    QRect remark;

    // Columns of a row widget, left to right, inside its frame; the bar takes
    // what the three fixed columns leave (none when the row is too narrow).
    static OpeTimeRowColumns of(const QWidget& row);
};

// The black frame a row draws inset from its edges.
void drawOperatingTimeRowFrame(QPainter& painter, const QWidget& row);

} // namespace talix
