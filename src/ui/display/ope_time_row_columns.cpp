/*
 * Computes the four cell rectangles of an operating-time row and draws its frame, both from one
 * inset in twips. The cells start one pixel inside the frame line. Date, hours and remark have
 * fixed widths, and the bar takes what remains.
 */
#include "ui/display/ope_time_row_columns.h"

#include "ui/display/twips.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

int Pixels(double twips, const QWidget& w, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, &w, axis)));
}

// Distance of the frame line from the row's edge.
int FrameInset(const QWidget& w, Qt::Orientation axis) {
    return Pixels(OpeTimeRowColumns::kFrameInset, w, axis);
}

// The cells start just inside the frame line.
int FrameMargin(const QWidget& w, Qt::Orientation axis) {
    return FrameInset(w, axis) + 1;
}

} // namespace

OpeTimeRowColumns OpeTimeRowColumns::Of(const QWidget& row) {
    const int mx = FrameMargin(row, Qt::Horizontal);
    const int my = FrameMargin(row, Qt::Vertical);
    const QRect inner = row.rect().adjusted(mx, my, -mx, -my);
    const int date = Pixels(kDateWidth, row);
    const int hours = Pixels(kHoursWidth, row);
    const int remark = Pixels(kRemarkWidth, row);
    // Example: an inner width of 1000 px with fixed columns of 150, 80 and 300 gives a bar of 470;
    // a row too narrow gets a bar of 0, and the later cells then run past the inner area.
    const int bar = std::max(0, inner.width() - date - hours - remark);

    OpeTimeRowColumns c;
    int x = inner.left();
    c.date = QRect(x, inner.top(), date, inner.height());
    x += date;
    c.bar = QRect(x, inner.top(), bar, inner.height());
    x += bar;
    c.hours = QRect(x, inner.top(), hours, inner.height());
    x += hours;
    c.remark = QRect(x, inner.top(), remark, inner.height());
    return c;
}

void DrawOpeTimeRowFrame(QPainter& painter, const QWidget& row) {
    const int ix = FrameInset(row, Qt::Horizontal);
    const int iy = FrameInset(row, Qt::Vertical);
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // A QRect outline covers one pixel more than its width and height, so the extra -1 keeps the
    // right and bottom lines at the same inset as the left and top; pen width 0 draws one pixel.
    painter.drawRect(row.rect().adjusted(ix, iy, -ix - 1, -iy - 1));
    painter.restore();
}

} // namespace talix
