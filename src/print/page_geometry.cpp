#include "print/page_geometry.h"

#include "print/pdf_output.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPdfWriter>

#include <algorithm>

namespace talix {

namespace {

constexpr double kMillimetresPerInch = 25.4;

} // namespace

PageGeometry PageGeometry::of(QPaintDevice& device) {
    const double dotsPerMmX = device.logicalDpiX() / kMillimetresPerInch;
    const double dotsPerMmY = device.logicalDpiY() / kMillimetresPerInch;
    PageGeometry page;
    page.printableWidth = device.width() / dotsPerMmX;
    page.printableHeight = device.height() / dotsPerMmY;
    page.textHeight = QFontMetricsF(printoutFont(), &device).height() / dotsPerMmY;
    return page;
}

PageGeometry PageGeometry::a4() {
    // Measured on a writer that never paints: nothing is written to the buffer.
    QBuffer buffer;
    const std::unique_ptr<QPdfWriter> writer = makePdfWriter(buffer);
    return of(*writer);
}

int PageGeometry::rowsPerPage(double rowHeight) const {
    if (!(rowHeight > 0.0)) return 1;
    const double rows = (bottomEdge() - top() - rowHeight) / rowHeight;
    return std::max(1, static_cast<int>(rows));
}

int PageGeometry::estimatedPages(int lines, double rowHeight) const {
    return 1 + std::max(0, lines) / rowsPerPage(rowHeight);
}

QFont printoutFont() {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10.5);
    return font;
}

} // namespace talix
