/*
 * Drives a paged printout placed in millimetres over the device's pixels. begin sets up the
 * painter, metrics and pen, prints the information lines and calls printStart. printNext calls
 * printPart until it reports that nothing is left, and finish adds the last page number and ends
 * the painter. Page numbers and progress are updated as each page closes, measured against an
 * estimate of at least one page.
 */
#include "print/printout.h"

#include <QPagedPaintDevice>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kGapBelowInformation = 5.0; // mm
constexpr double kLineWidth = 0.1;           // mm

} // namespace

Printout::Printout(QStringList information) : m_information(std::move(information)) {}

Printout::~Printout() {
    if (m_painter.isActive()) m_painter.end();
}

bool Printout::begin(QPagedPaintDevice& device) {
    // A second begin while still painting is refused, so a printout paints on one device at a
    // time.
    if (m_painter.isActive() || !m_painter.begin(&device)) return false;
    m_device = &device;
    m_page = PageGeometry::of(device);
    m_dotsPerMmX = device.logicalDpiX() / kMillimetresPerInch;
    m_dotsPerMmY = device.logicalDpiY() / kMillimetresPerInch;
    m_painter.setFont(printoutFont());
    // The metrics are taken on the device, so widths and ascent match its resolution rather than
    // the screen's.
    m_metrics.emplace(printoutFont(), &device);
    m_ascent = m_metrics->ascent() / m_dotsPerMmY;
    QPen pen(Qt::black);
    pen.setWidthF(kLineWidth * m_dotsPerMmX);
    m_painter.setPen(pen);
    m_estimate = std::max(1, estimatedPages(m_page));
    m_pageCount = 1;
    m_percent = 0;
    m_finished = false;
    m_position = m_page.top();
    for (const QString& line : m_information) {
        drawText(m_page.left(), m_position, line);
        moveDown(m_page.lineHeight());
    }
    moveDown(kGapBelowInformation);
    printStart();
    m_more = true;
    return true;
}

bool Printout::printNext() {
    if (!m_painter.isActive() || !m_more) return false;
    m_more = printPart();
    return m_more;
}

bool Printout::finish() {
    if (!m_painter.isActive()) return false;
    // A one-page printout gets no number. On longer ones the earlier pages were numbered by
    // newPage, so only the last page is left to number.
    if (m_pageCount > 1) printPageNumber();
    m_finished = true;
    m_percent = 100;
    return m_painter.end();
}

bool Printout::printAll(QPagedPaintDevice& device) {
    if (!begin(device)) return false;
    while (printNext()) {
    }
    return finish();
}

int Printout::percent() const {
    return m_finished ? 100 : m_percent;
}

QRectF Printout::area(double left, double top, double width, double height) const {
    return {at(left, top), at(left + width, top + height)};
}

void Printout::drawText(double left, double top, const QString& text) {
    if (!text.isEmpty()) m_painter.drawText(at(left, top + m_ascent), text);
}

double Printout::textWidth(const QString& text) const {
    return m_metrics ? m_metrics->horizontalAdvance(text) / m_dotsPerMmX : 0.0;
}

void Printout::drawLine(double x0, double y0, double x1, double y1) {
    m_painter.drawLine(at(x0, y0), at(x1, y1));
}

void Printout::newPage() {
    printPageNumber();
    m_device->newPage();
    ++m_pageCount;
    m_position = m_page.top();
}

void Printout::printPageNumber() {
    const QString number = QString::number(m_pageCount);
    const double centreX = (m_page.left() + m_page.rightEdge()) / 2.0;
    const double centreY = (m_page.bottomEdge() + m_page.printableHeight) / 2.0;
    drawText(centreX - textWidth(number) / 2.0, centreY - m_page.textHeight / 2.0, number);
    // Progress is rounded to the nearest percent: page 2 of an estimated 3 gives floor(66.67 +
    // 0.5) = 67. More pages than estimated stay at 100.
    m_percent = std::min(100, static_cast<int>(std::floor(100.0 * m_pageCount / m_estimate + 0.5)));
}

} // namespace talix
