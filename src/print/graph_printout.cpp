// The graph printout: the information lines, then channel 1's graph drawn
// afresh at a fixed size, inverted (the black background prints white) and
// framed in black.
#include "print/printout.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kTwipsPerMm = 50.0; // the surface's width: 50 twips per millimetre of the page
constexpr double kMaxWidthTwips = 9500.0;
// The graph is drawn at twice the screen's resolution: crisp on paper, with
// labels the size they have on the screen relative to the picture.
constexpr double kImageDpi = 2 * 96.0;
constexpr double kGapBelow = 5.0; // mm

int pixels(double twips) {
    return std::max(1, static_cast<int>(std::lround(twips / kTwipsPerInch * kImageDpi)));
}

double millimetres(double twips) {
    return twips / kTwipsPerInch * kMillimetresPerInch;
}

class GraphPrintout : public Printout {
public:
    GraphPrintout(GraphImageDrawing drawGraph, QStringList information)
        : Printout(std::move(information)), m_drawGraph(std::move(drawGraph)) {}

    int estimatedPages(const PageGeometry&) const override { return 1; }

protected:
    bool printPart() override {
        setPercent(0);
        const double widthTwips = std::min(page().printableWidth * kTwipsPerMm, kMaxWidthTwips);
        const double heightTwips = widthTwips * 3.0 / 4.0;
        QImage image(pixels(widthTwips), pixels(heightTwips), QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(std::lround(kImageDpi / kMillimetresPerInch * 1000.0));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::black);
        if (m_drawGraph) m_drawGraph(image);
        image.invertPixels();

        const double w = millimetres(widthTwips);
        const double h = millimetres(heightTwips);
        const QRectF target = area(page().left(), position(), w, h);
        QPainter& p = painter();
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(target, image);
        p.setBrush(Qt::NoBrush);
        p.drawRect(target);
        p.restore();
        moveDown(h + kGapBelow);
        setPercent(100);
        return false;
    }

private:
    GraphImageDrawing m_drawGraph;
};

} // namespace

std::unique_ptr<Printout> makeGraphPrintout(GraphImageDrawing drawGraph, const QStringList& information) {
    return std::make_unique<GraphPrintout>(std::move(drawGraph), information);
}

} // namespace talix
