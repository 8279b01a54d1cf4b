#pragma once
// The graph page as one picture: graphs stacked top to bottom, each drawn by
// its owner into an image of its own size, written to a PNG or SVG file. The
// SVG holds each graph as its owner draws it onto a painter (lines, paths and
// texts: the file scales and its texts can be searched), or as an image where
// the owner draws images only; at the page's size in pixels. A file is written through a temporary one and
// takes the place of the named file only when complete, so a failure leaves an existing file as it was and no
// file where there was none.
//
// Widget-free: it draws through the function it is given.
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;
class QPaintDevice;
class QPainter;

namespace talix {

class GraphPageImage {
public:
    enum class Format { Png, Svg };
    // Draws graph `row` (0 from the top) into an RGB32 image of its size.
    using Drawer = std::function<void(int row, QImage& image)>;
    // Draws graph `row` as vectors into the rectangle (0, 0, size) of the
    // painter, measuring its texts on `metrics` (at the page's resolution).
    using VectorDrawer =
        std::function<void(int row, QPainter& painter, QSize size, const QPaintDevice* metrics)>;

    // The largest page written: as many pixels as a square of kMaxSide (the
    // size the image dialog offers at most), about 256 MB as an image.
    static constexpr int kMaxSide = 8000;
    static constexpr qint64 kMaxPixels = qint64{kMaxSide} * kMaxSide;

    GraphPageImage() = default;
    // Graphs of these sizes stacked from the top, left-aligned; the page is
    // as wide as the widest.
    GraphPageImage(std::vector<QSize> rows, Drawer draw);

    // The sizes of `count` graphs sharing a page of `page`: each as wide as the
    // page and an equal share of its height, the upper ones a pixel higher
    // while the height does not divide evenly.
    static std::vector<QSize> sharedRows(QSize page, int count);

    // The drawing of the SVG file's graphs.
    void setVectorDrawer(VectorDrawer draw) { m_drawVectors = std::move(draw); }

    // Resolution written with the page (the label sizes of the graphs follow
    // it); 96 DPI unless set.
    void setDotsPerMeter(int x, int y);
    // Title and description of an SVG file.
    void setTitle(const QString& title) { m_title = title; }
    void setDescription(const QString& description) { m_description = description; }

    QSize size() const;
    const std::vector<QSize>& rows() const { return m_rows; }
    // Whether the page holds more than kMaxPixels.
    bool tooLarge() const;
    // The whole page as an RGB32 image; a null image when the page is empty,
    // too large or too large for memory.
    QImage toImage() const;

    // Writes the page; false with the reason (possibly empty) when it fails.
    bool save(const QString& path, Format format, QString* reason = nullptr) const;

    // The format of a chosen file name: its own ".png" or ".svg" ending in any
    // letter case, otherwise the format of the filter chosen with it.
    static Format formatOf(const QString& path, Format filterFormat);
    // The file name to write: as chosen when it ends in ".png" or ".svg" in any
    // letter case, otherwise with the filter's ending appended.
    static QString pathFor(const QString& chosen, Format filterFormat);
    static QString suffixOf(Format format);

private:
    QImage rowImage(int row) const;
    bool writePng(QIODevice& device, QString* reason) const;
    bool writeSvg(QIODevice& device, QString* reason) const;

    std::vector<QSize> m_rows;
    Drawer m_draw;
    VectorDrawer m_drawVectors;
    int m_dotsPerMeterX = 3780;
    int m_dotsPerMeterY = 3780;
    QString m_title;
    QString m_description;
};

} // namespace talix
