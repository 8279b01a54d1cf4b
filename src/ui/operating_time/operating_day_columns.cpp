/*
 * Computes the four column rectangles of an operating-time row and draws its frame. Both use twip
 * sizes converted per axis for the row widget's screen.
 */
#include "ui/operating_time/operating_day_columns.h"

#include "ui/common/twips.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

int pixels(double twips, const QWidget& w, Qt::Orientation axis = Qt::Horizontal) {
    return twipsToPx(twips, &w, axis);
}

// Distance of the frame line from the row's edge.
int frameInset(const QWidget& w, Qt::Orientation axis) {
    return pixels(OpeTimeRowColumns::kFrameInset, w, axis);
}

// The cells start just inside the frame line.
int frameMargin(const QWidget& w, Qt::Orientation axis) {
    // One pixel past the inset clears the frame line itself: an inset of 1 pixel puts the cells
    // from pixel 2.
    return frameInset(w, axis) + 1;
}

} // namespace

OpeTimeRowColumns OpeTimeRowColumns::of(const QWidget& row) {
    const int mx = frameMargin(row, Qt::Horizontal);
    const int my = frameMargin(row, Qt::Vertical);
    const QRect inner = row.rect().adjusted(mx, my, -mx, -my);
    const int date = pixels(kDateWidth, row);
    const int hours = pixels(kHoursWidth, row);
    const int remark = pixels(kRemarkWidth, row);
    // Clamped at zero so a narrow row gets an empty bar, not a negative width; the hours and
    // remark columns then reach past the inner edge.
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

void drawOperatingTimeRowFrame(QPainter& painter, const QWidget& row) {
    const int ix = frameInset(row, Qt::Horizontal);
    const int iy = frameInset(row, Qt::Vertical);
    painter.save();
    // A zero-width pen is cosmetic: one pixel wide at any scale.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // An outlined QRect covers one pixel more than its width and height, so right and bottom come
    // in one extra pixel to match the left and top insets.
    painter.drawRect(row.rect().adjusted(ix, iy, -ix - 1, -iy - 1));
    painter.restore();
}

} // namespace talix
