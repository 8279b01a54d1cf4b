#pragma once
// The product's pictures, drawn rather than loaded: the logo shown on the
// version window and the operation panel (productLogo), and the application
// icon that every window takes from the main window.
#include <QIcon>
#include <QPixmap>
#include <QSize>

class QLabel;
class QPainter;
class QRectF;

namespace talix {

// Paints the logo into an area of any paint device (a pixmap, an SVG file).
void paintProductLogo(QPainter& painter, const QRectF& area);
// The logo at a size in pixels.
QPixmap productLogoPixmap(QSize size);
QIcon productIcon();

// Makes a window's logo picture visible, drawn to the label's size.
void showProductLogo(QLabel* productLogo);

} // namespace talix
