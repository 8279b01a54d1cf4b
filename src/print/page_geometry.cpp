#include "print/page_geometry.h"

#include "print/pdf_output.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPdfWriter>

#include <algorithm>

namespace talix {

namespace {

constexpr double kMillimetresPerInch = 25.4;

bool soundFace(const QString& family) {
    return !family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) &&
           !family.contains(QLatin1String("Mincho"), Qt::CaseInsensitive) &&
           !family.contains(QLatin1String("Mono"), Qt::CaseInsensitive);
}

// The application's face when it has Japanese; else a Japanese sans-serif face
// (a Japanese one, or a Gothic, before other faces with the script), so that
// dates and headings keep the widths the columns are made for.
QString japaneseFace(const QString& preferred) {
    const QStringList faces = QFontDatabase::families(QFontDatabase::Japanese);
    if (faces.contains(preferred)) return preferred;
    for (const QString& face : faces)
        if (soundFace(face) &&
            (face.contains(QLatin1String(" JP")) || face.contains(QLatin1String("Gothic"))))
            return face;
    for (const QString& face : faces)
        if (soundFace(face)) return face;
    return preferred;
}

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
    font.setFamily(japaneseFace(font.family()));
    font.setPointSizeF(10.5);
    // Japanese needs no shaping, and the shaping of the CJK faces puts glyphs
    // into Latin runs ("12.0H") that a PDF's text layer cannot map back to characters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace talix
