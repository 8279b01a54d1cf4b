#pragma once
// A printout being printed onto a paged device (a printer or a PDF writer), a
// part at a time so that a window stays responsive and shows its progress:
// begin, printNext until it returns false, finish. printAll does it at once
// (the command line). The page number is printed at the foot of every page
// only when the printout has more than one page.
#include "print/page_geometry.h"

#include <QStringList>

#include <functional>
#include <memory>

class QImage;
class QPagedPaintDevice;
class QPainter;

namespace talix {

class DataSet;
class OperatingTime;

class Printout {
public:
    virtual ~Printout();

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
    // Progress 0..100 after the pages printed so far (against the estimate).
    int percent() const;
    // Pages printed so far.
    int pageCount() const;

protected:
    explicit Printout(QStringList information);
    // After the information lines and the 5 mm gap: print a part; true while more remains.
    virtual bool printPart(QPainter& painter) = 0;
    // ... shared state for the derived printouts (geometry, position, page) lives in printout.cpp's helpers
};

// The list printout of points first..last (1-based): number, date and time,
// each channel's value "0.00", remarks; ruled, heading on every page.
std::unique_ptr<Printout> makeListPrintout(const DataSet& data, int first, int last,
                                           const QStringList& information);

// The operating-time printout of days first..last (0-based): date, the day's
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
