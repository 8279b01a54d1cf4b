/*
 * Builds an image of the graph page from a list of row sizes stacked top to bottom. m_draw paints
 * each raster row, and m_drawVectors, when set, draws rows as vectors for SVG. toImage composes
 * the rows into one RGB32 page for PNG. writeSvg paints into a QSvgGenerator buffer and then
 * rewrites the SVG header. save writes through a QSaveFile, so the target file changes only on a
 * successful commit. Every failure path leaves a reason when one is known. The page resolution
 * given in dots per metre is stored in both formats, and SVG text is measured at that resolution.
 */
#include "ui/graph/graph_page_image.h"

#include "core/save_file_commit.h"
#include "core/texts.h"
#include "graph/graph_renderer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

constexpr double kMetersPerInch = 0.0254;
// The endings are compared without regard to case.
constexpr QLatin1StringView kPngSuffix(".png");
constexpr QLatin1StringView kSvgSuffix(".svg");

// Callers may pass a null reason pointer when they do not want a reason.
void setReason(QString* reason, const QString& text) {
    if (reason) *reason = text;
}

// The generator gives the size in millimetres to six digits, which readers
// turn back into pixels a pixel short at times, and writes the title and the
// description as they are: the header states the pixels and escaped texts.
QByteArray withHeader(const QByteArray& svg, QSize size, const QString& title, const QString& description) {
    // Matches the width and height attributes of the root svg tag.
    static const QRegularExpression pixels(QStringLiteral("<svg\\s+width=\"[^\"]*\"\\s+height=\"[^\"]*\""));
    // Removes the generator's title and desc elements, together with any whitespace after them, so
    // only the escaped ones inserted below remain.
    static const QRegularExpression texts(QStringLiteral("<(title|desc)>[^<]*</\\1>\\s*"));
    // Only the first 1024 bytes are rewritten. The rest of the data is appended unchanged.
    constexpr qsizetype kHeaderSpan = 1024;
    QString head = QString::fromLatin1(svg.left(kHeaderSpan));
    const QRegularExpressionMatch match = pixels.match(head);
    // Without a recognisable svg tag, the data is returned unchanged.
    if (!match.hasMatch()) return svg;
    head.replace(match.capturedStart(), match.capturedLength(),
                 QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height()));
    head.remove(texts);
    // The new title and description go right after the end of the svg start tag.
    const qsizetype tagEnd = head.indexOf(u'>', match.capturedStart());
    if (tagEnd < 0) return svg;
    head.insert(tagEnd + 1, QStringLiteral("\n<title>%1</title>\n<desc>%2</desc>")
                                .arg(title.toHtmlEscaped(), description.toHtmlEscaped()));
    return head.toUtf8() + svg.mid(kHeaderSpan);
}

} // namespace

GraphPageImage::GraphPageImage(std::vector<QSize> rows, Drawer draw)
    : m_rows(std::move(rows)), m_draw(std::move(draw)) {}

std::vector<QSize> GraphPageImage::sharedRows(QSize page, int count) {
    std::vector<QSize> rows;
    // A page with no size or no rows gives no rows.
    if (count < 1 || page.isEmpty()) return rows;
    const qint64 height = page.height();
    for (qint64 i = 0; i < count; ++i) {
        // Tops at ceil(i * height / count): the remainder goes to the upper graphs.
        const qint64 top = (i * height + count - 1) / count;
        const qint64 bottom = ((i + 1) * height + count - 1) / count;
        rows.emplace_back(page.width(), static_cast<int>(bottom - top));
    }
    return rows;
}

void GraphPageImage::setDotsPerMeter(int x, int y) {
    m_dotsPerMeterX = x;
    m_dotsPerMeterY = y;
}

QSize GraphPageImage::size() const {
    // The page is as wide as its widest row and as tall as all rows together.
    QSize size(0, 0);
    for (const QSize& row : m_rows) {
        size.setWidth(std::max(size.width(), row.width()));
        size.rheight() += row.height();
    }
    return size;
}

QImage GraphPageImage::rowImage(int row) const {
    // row must be an index into m_rows, and it is not checked. The image is null for an empty row
    // size.
    QImage image(m_rows[static_cast<std::size_t>(row)], QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDotsPerMeterX(m_dotsPerMeterX);
    image.setDotsPerMeterY(m_dotsPerMeterY);
    image.fill(GraphRenderer::background());
    // Without a drawer, the row stays the background colour.
    if (m_draw) m_draw(row, image);
    return image;
}

bool GraphPageImage::tooLarge() const {
    const QSize pageSize = size();
    // The product is taken in 64 bits, so large sides cannot overflow int before the comparison.
    return static_cast<qint64>(pageSize.width()) * pageSize.height() > kMaxPixels;
}

QImage GraphPageImage::toImage() const {
    const QSize pageSize = size();
    // An empty or too-large page gives a null image.
    if (pageSize.isEmpty() || tooLarge()) return {};
    QImage page(pageSize, QImage::Format_RGB32);
    if (page.isNull()) return page;
    page.setDotsPerMeterX(m_dotsPerMeterX);
    page.setDotsPerMeterY(m_dotsPerMeterY);
    page.fill(GraphRenderer::background());
    QPainter painter(&page);
    int top = 0;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        const QImage image = rowImage(row);
        // A non-empty row that could not be drawn fails the whole page instead of leaving a blank
        // band.
        if (image.isNull() && !m_rows[static_cast<std::size_t>(row)].isEmpty()) return {};
        painter.drawImage(QPoint(0, top), image);
        top += m_rows[static_cast<std::size_t>(row)].height();
    }
    return page;
}

bool GraphPageImage::save(const QString& path, Format format, QString* reason) const {
    // The reason is cleared first, so a failure with no known cause leaves it empty.
    setReason(reason, QString());
    // An empty page fails before any file is opened or touched.
    if (size().isEmpty()) return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setReason(reason, file.errorString());
        return false;
    }
    // The size check comes after the open, so both the open error and the size error are reported.
    // The target stays untouched either way.
    if (tooLarge()) {
        setReason(reason, Texts::imageTooLarge().arg(kMaxSide));
        file.cancelWriting();
        return false;
    }
    const bool written = format == Format::Png ? writePng(file, reason) : writeSvg(file, reason);
    if (!written) {
        // The temporary file goes; the named one stays as it was.
        file.cancelWriting();
        return false;
    }
    // Success depends on the commit replacing the target file.
    return commitSaveFile(file, reason);
}

bool GraphPageImage::writePng(QIODevice& device, QString* reason) const {
    const QImage page = toImage();
    // A null page, too large or not allocated, fails with the reason left empty.
    if (page.isNull()) return false;
    QImageWriter writer(&device, "png");
    if (writer.write(page)) return true;
    setReason(reason, writer.errorString());
    return false;
}

bool GraphPageImage::writeSvg(QIODevice& device, QString* reason) const {
    const QSize pageSize = size();
    // The SVG is built in memory first, so the header can be corrected before anything reaches the
    // device.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(pageSize);
    generator.setViewBox(QRect(QPoint(0, 0), pageSize));
    // Dots per metre are turned into dots per inch. For example, 3780 becomes 96.
    generator.setResolution(static_cast<int>(std::lround(m_dotsPerMeterX * kMetersPerInch)));
    // The texts are measured at the page's resolution, as in the PNG.
    QImage metrics(1, 1, QImage::Format_RGB32);
    metrics.setDotsPerMeterX(m_dotsPerMeterX);
    metrics.setDotsPerMeterY(m_dotsPerMeterY);
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    int top = 0;
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        const QSize rowSize = m_rows[static_cast<std::size_t>(row)];
        // With a vector drawer, rows stay vectors. Without one, each row is embedded as a raster
        // image, as in the PNG.
        if (m_drawVectors) {
            painter.save();
            // Each row draws in its own coordinates with 0 at its top. save and restore undo the
            // shift for the next row.
            painter.translate(0, top);
            m_drawVectors(row, painter, rowSize, &metrics);
            painter.restore();
        } else {
            const QImage image = rowImage(row);
            if (image.isNull() && !rowSize.isEmpty()) return false;
            painter.drawImage(QPoint(0, top), image);
        }
        top += rowSize.height();
    }
    painter.end();
    const QByteArray svg = withHeader(buffer.data(), pageSize, m_title, m_description);
    // A short write counts as a failure.
    if (device.write(svg) == svg.size()) return true;
    setReason(reason, device.errorString());
    return false;
}

GraphPageImage::Format GraphPageImage::formatOf(const QString& path, Format filterFormat) {
    // An ending in the path wins over the filter. For example, "a.SVG" chosen under the PNG filter
    // is written as SVG.
    if (path.endsWith(kPngSuffix, Qt::CaseInsensitive)) return Format::Png;
    if (path.endsWith(kSvgSuffix, Qt::CaseInsensitive)) return Format::Svg;
    return filterFormat;
}

QString GraphPageImage::pathFor(const QString& chosen, Format filterFormat) {
    // For example, "graph" under the SVG filter becomes "graph.svg", while "graph.PNG" is kept as
    // it is.
    if (chosen.endsWith(kPngSuffix, Qt::CaseInsensitive) || chosen.endsWith(kSvgSuffix, Qt::CaseInsensitive))
        return chosen;
    return chosen + suffixOf(filterFormat);
}

QString GraphPageImage::suffixOf(Format format) {
    return format == Format::Png ? QString(kPngSuffix) : QString(kSvgSuffix);
}

} // namespace talix
