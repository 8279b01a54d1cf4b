#pragma once
// A printout being printed onto a paged device (a printer or a PDF writer), a
// part at a time so that a window stays responsive and shows its progress:
// begin, printNext until it returns false, finish. printAll does it at once
// (the command line). The page number is printed at the foot of every page
// only when the printout has more than one page.
//
// The painter works in the device's own pixels; the printouts place everything
// in millimetres from the top left of the printable area through the helpers here.
#include "print/page_geometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QImage;
class QPagedPaintDevice;

namespace talix {

class DataSet;
class OperatingTime;

class Printout {
public:
    virtual ~Printout();
    Printout(const Printout&) = delete;
    Printout& operator=(const Printout&) = delete;

    // Opens a painter on the device and prints the information lines; false
    // when the device cannot be painted on (nothing printed then).
    bool begin(QPagedPaintDevice& device);
    // Prints the next part (some hundred rows at most); true while more remains.
    bool printNext();
    // Ends the document; false when the device reports a failure.
    bool finish();
    // Prints everything: begin, printNext to the end, finish.
    bool printAll(QPagedPaintDevice& device);

    // The page estimate of the dialogs for this printout on a page.
    virtual int estimatedPages(const PageGeometry& page) const = 0;
    // Progress 0..100 after the pages printed so far (against the estimate);
    // 100 once finished.
    int percent() const;
    // Pages printed so far.
    int pageCount() const { return m_pageCount; }

protected:
    explicit Printout(QStringList information);

    // After the information lines and the 5 mm gap.
    virtual void printStart() {}
    // Prints a part; true while more remains.
    virtual bool printPart() = 0;

    const QStringList& information() const { return m_information; }
    // The progress shown until the next page number (pages printed otherwise).
    void setPercent(int percent) { m_percent = percent; }
    const PageGeometry& page() const { return m_page; }
    QPainter& painter() { return m_painter; }

    // The current position from the top of the printable area, mm.
    double position() const { return m_position; }
    void setPosition(double mm) { m_position = mm; }
    void moveDown(double mm) { m_position += mm; }

    // Millimetres to device pixels.
    QPointF at(double x, double y) const { return {x * m_dotsPerMmX, y * m_dotsPerMmY}; }
    QRectF area(double left, double top, double width, double height) const;
    // A text whose line starts at top (baseline one ascent lower).
    void drawText(double left, double top, const QString& text);
    // The printed width of a text, mm.
    double textWidth(const QString& text) const;
    void drawLine(double x0, double y0, double x1, double y1);

    // Prints the page number of the current page (when there is more than
    // one page) and starts the next page at the top margin.
    void newPage();

private:
    void printPageNumber();

    QStringList m_information;
    QPainter m_painter;
    QPagedPaintDevice* m_device = nullptr;
    PageGeometry m_page;
    double m_dotsPerMmX = 1.0;
    double m_dotsPerMmY = 1.0;
    std::optional<QFontMetricsF> m_metrics; // of the printout font on the device
    double m_ascent = 0.0;                  // mm
    double m_position = 0.0;
    int m_pageCount = 0;
    int m_estimate = 1;
    int m_percent = 0;
    bool m_more = false;
    bool m_finished = false;
};

// The list printout of points first..last (1-based): number, date and time,
// each channel's value "0.00", remarks; ruled, heading on every page.
std::unique_ptr<Printout> makeListPrintout(const DataSet& data, int first, int last,
                                           const QStringList& information);

// The operating-time printout of days first..last (0-based): the threshold and
// the total hours under the information, then per day its date, the day's
// 24-hour bar, hours "0.0H", remark; ruled, heading on every page.
std::unique_ptr<Printout> makeOperatingTimePrintout(const DataSet& data, const OperatingTime& operatingTime,
                                                    int first, int last, const QStringList& information);

// Draws channel 1's graph into an image (RGB32) at the image's size.
using GraphImageDrawing = std::function<void(QImage& image)>;
// The graph printout: the information lines, then the graph drawn at
// min(printable width × 50, 9500) twips wide and three quarters of that high,
// colours inverted, framed in black.
std::unique_ptr<Printout> makeGraphPrintout(GraphImageDrawing drawGraph, const QStringList& information);

} // namespace talix
