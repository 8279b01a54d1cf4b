/*
 * Draws the product logo, a rounded gradient tile with a stepped trace and the product name, at
 * any size. paintProductLogo does all drawing and restores the painter afterwards. The pixmap,
 * icon and label helpers all build on it.
 */
#include "ui/common/product_logo.h"

#include "core/texts.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace talix {
namespace {

const QColor kDeepBlue(20, 60, 140);
const QColor kLightBlue(70, 130, 210);
const QColor kTrace(255, 210, 60);

// A voltage trace across the lower part of a rectangle: a supply that is on,
// off, then on again, the way the loggers see an engine.
QPainterPath tracePath(const QRectF& r) {
    // The trace alternates between 18% and 42% of the height above the bottom edge.
    const double low = r.bottom() - r.height() * 0.18;
    const double high = r.bottom() - r.height() * 0.42;
    QPainterPath path(QPointF(r.left(), low));
    // Starting low, each step flips the level, so the trace rises at 0.12, 0.45 and 0.70 of the
    // width and falls back at 0.18, 0.52 and 0.76.
    const double steps[] = {0.12, 0.18, 0.45, 0.52, 0.70, 0.76};
    double level = low;
    for (const double s : steps) {
        const double x = r.left() + r.width() * s;
        path.lineTo(x, level);
        level = level == low ? high : low;
        path.lineTo(x, level);
    }
    path.lineTo(r.right(), level);
    return path;
}

} // namespace

void paintProductLogo(QPainter& p, const QRectF& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel inset keeps the antialiased edge inside the area.
    const QRectF r = area.adjusted(1, 1, -1, -1);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, kLightBlue);
    fill.setColorAt(1, kDeepBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const double radius = std::min(r.width(), r.height()) * 0.12;
    p.drawRoundedRect(r, radius, radius);

    // The pen grows with the height (4%) but never drops below 1.5 pixels.
    p.setPen(QPen(kTrace, std::max(1.5, r.height() * 0.04), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tracePath(r.adjusted(r.width() * 0.06, 0, -r.width() * 0.06, 0)));

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::max(6, static_cast<int>(r.height() * 0.42)));
    font.setLetterSpacing(QFont::PercentageSpacing, 110);
    // The name fills at most nine tenths of the width, whatever the face.
    const double nameWidth = QFontMetricsF(font).horizontalAdvance(Texts::productName());
    // Example: at 42 px the name measures 120 in a width of 100, so the size becomes 42 × 90 / 120
    // = 31, still at least 6.
    if (nameWidth > r.width() * 0.9)
        font.setPixelSize(std::max(6, static_cast<int>(font.pixelSize() * r.width() * 0.9 / nameWidth)));
    p.setFont(font);
    p.setPen(Qt::white);
    const QRectF textArea(r.left(), r.top() + r.height() * 0.06, r.width(), r.height() * 0.5);
    p.drawText(textArea, Qt::AlignCenter, Texts::productName());
    p.restore();
}

QPixmap productLogoPixmap(QSize size) {
    // Never smaller than 16 × 16, whatever size is asked for.
    QPixmap pixmap(size.expandedTo(QSize(16, 16)));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintProductLogo(p, QRectF(pixmap.rect()));
    return pixmap;
}

QIcon productIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(productLogoPixmap(QSize(side, side)));
    return icon;
}

void showProductLogo(QLabel* productLogo) {
    // A null label is left alone.
    if (productLogo == nullptr) return;
    productLogo->setPixmap(productLogoPixmap(productLogo->size()));
    productLogo->setVisible(true);
}

} // namespace talix
