#pragma once
// The page of a printout in millimetres: the printable area of the device, the
// 20 mm margins and the height of a line of the printout font.
#include <QFont>

class QPaintDevice;

namespace talix {

struct PageGeometry {
    static constexpr double kMargin = 20.0; // left, top, right and bottom, mm

    double printableWidth = 0.0;  // mm
    double printableHeight = 0.0; // mm
    double textHeight = 0.0;      // height of a line of "A" in the printout font, mm

    double left() const { return kMargin; }
    double top() const { return kMargin; }
    double rightEdge() const { return printableWidth - kMargin; }
    double bottomEdge() const { return printableHeight - kMargin; }
    // Line of the list and graph printouts: text height × 1.3.
    double lineHeight() const { return textHeight * 1.3; }
    // Row of the operating-time printout: text height × 3.5.
    double dayRowHeight() const { return textHeight * 3.5; }

    // The geometry of a device's printable area with the printout font.
    static PageGeometry of(QPaintDevice& device);
    // The same for an A4 page without hardware margins (the PDF file).
    static PageGeometry a4();

    // Rows of `rowHeight` that fit below the top margin on one page:
    // Int((bottom edge − top margin − rowHeight) / rowHeight), at least 1.
    int rowsPerPage(double rowHeight) const;
    // The page estimate shown in the dialogs: 1 + Int(lines / rows per page).
    int estimatedPages(int lines, double rowHeight) const;
};

// The printout font at 10.5 points: the application's face, or a Japanese face
// when the application's has no Japanese.
QFont printoutFont();

} // namespace talix
