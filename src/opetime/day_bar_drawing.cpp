/*
 * Draws one day's operating-time bar with Qt. drawOperatingTimeBar lays out the hour ticks, the
 * labels every six hours and the frame in twips inside the given area. drawOperatingBoxes fills
 * black boxes for the runs of operating segments. The two DayBar::draw overloads take a device or
 * a painter and pass the day's segments to drawOperatingTimeBar.
 */
#include "opetime/day_bar_drawing.h"

#include "opetime/day_bar.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace talix {

namespace {

// Margins and tick lengths, in twips.
constexpr double kTextGap = 100;
constexpr double kBottomMargin = 50;
constexpr double kSideMargin = 250;
constexpr double kHourTick = 50;
constexpr double kLabelTick = 80;

void drawOperatingBoxes(QPainter& painter, std::span<const DayBarSegment> segments, double left, double right,
                        double top, double bottom) {
    // Without segments there is no day start to place times against, so no boxes are drawn.
    if (segments.empty()) return;
    const double dayStart = segments.front().starttime;
    const double width = right - left; // one day across
    // Maps a day number to x: the first segment's start sits at left and one whole day spans the
    // width, so dayStart + 0.5 lands midway.
    auto x = [&](double t) { return left + (t - dayStart) * width; };
    // Neighbouring operating segments share their ends: draw each run as one box,
    // at least one unit wide so that a short run stays visible.
    for (std::size_t i = 0; i < segments.size();) {
        if (!segments[i].value) {
            ++i;
            continue;
        }
        const double x1 = x(segments[i].starttime);
        double end = segments[i].endtime;
        // A run grows only while each operating segment starts exactly where the run ended; any
        // gap starts a new box.
        for (++i; i < segments.size() && segments[i].value && segments[i].starttime == end; ++i)
            end = segments[i].endtime;
        const double x2 = std::max(x(end), x1 + 1.0);
        painter.fillRect(QRectF(QPointF(x1, top), QPointF(x2, bottom)), Qt::black);
    }
}

} // namespace

void drawOperatingTimeBar(QPainter& painter, const QRectF& area, const QSizeF& twip,
                          std::span<const DayBarSegment> segments) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);

    const QFontMetricsF metrics(painter.font(), painter.device());
    const double textHeight = metrics.height();
    const double tx = twip.width();
    const double ty = twip.height();
    const double top = area.top() + textHeight + kTextGap * ty;
    const double bottom = area.bottom() - kBottomMargin * ty;
    const double left = area.left() + kSideMargin * tx;
    const double right = area.right() - kSideMargin * tx;
    // An area too narrow for the side margins gets only the white fill, and restore still balances
    // save.
    if (right <= left) {
        painter.restore();
        return;
    }
    const double hour = (right - left) / 24.0;

    // Width 0 gives a cosmetic pen, one device pixel wide.
    painter.setPen(QPen(Qt::black, 0));
    for (int h = 0; h <= 24; ++h) {
        const double x = left + h * hour;
        painter.drawLine(QPointF(x, top - kHourTick * ty), QPointF(x, top));
        // Every hour gets a 50-twip tick; hours 0, 6, 12, 18 and 24 also get a centred zero-padded
        // label such as 06:00 and an 80-twip tick.
        if (h % 6 != 0) continue;
        const QString label = QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
        const double w = metrics.horizontalAdvance(label);
        painter.drawText(QRectF(x - w / 2.0, area.top(), w, textHeight), Qt::AlignCenter, label);
        painter.drawLine(QPointF(x, top - kLabelTick * ty), QPointF(x, top));
    }

    drawOperatingBoxes(painter, segments, left, right, top, bottom);

    // With no brush the frame is outlined only and does not fill over the boxes drawn before it.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    painter.restore();
}

// The day bar's own drawing: apart from its calculation, which needs no paint device.
void DayBar::draw(QPaintDevice& device) const {
    QPainter painter(&device);
    if (!painter.isActive()) return;
    // A twip is 1/1440 inch, so one twip is the logical DPI / 1440 device units; at 96 dpi that is
    // about 0.067.
    const QSizeF twip(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    draw(painter, QRectF(0, 0, device.width(), device.height()), twip);
}

void DayBar::draw(QPainter& painter, const QRectF& area, const QSizeF& twip) const {
    drawOperatingTimeBar(painter, area, twip, m_segments);
}

} // namespace talix
