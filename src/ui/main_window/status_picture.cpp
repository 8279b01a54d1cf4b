/*
 * Keeps a list of texts, each with a top-left point and a colour, and paints that list in
 * paintEvent. print() appends to the list, and cls() empties it. The draw helpers only work out
 * positions in pixels, converting twips, and then print: a notice centred in the surface, guidance
 * wrapped and centred below it, and status lines with right-aligned labels and values in a column
 * near the middle. A refresh button is laid across the bottom edge on every resize. colorOf()
 * reads back the colour a text was printed in.
 */
#include "ui/main_window/status_picture.h"

#include "app/status_lines.h"
#include "ui/common/twips.h"
#include "ui/main_window/status_colors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <cmath>

namespace talix {
namespace {

constexpr double kButtonHeightTwips = 390.0;
// With a 10-pixel em a line is ceil(12.0) = 12 pixels high.
constexpr double kLineLeading = 1.2; // line height in em
constexpr double kGuidanceMarginTwips = 200.0;
const QColor kGuidanceColor(0x50, 0x50, 0x50);

} // namespace

StatusPicture::StatusPicture(QWidget* parent) : QWidget(parent), m_update(new QPushButton(this)) {
    setObjectName(QStringLiteral("statusDisplay"));
    m_update->setObjectName(QStringLiteral("refreshButton"));
    setAutoFillBackground(true);
    QFont f = font();
    f.setPointSize(kFontPoints);
    f.setBold(false);
    setFont(f);
}

QFont StatusPicture::textFont() const {
    return font();
}

void StatusPicture::cls() {
    m_printed.clear();
    update();
}

void StatusPicture::print(QPointF topLeft, const QString& text, const QColor& color) {
    // Entries pile up until cls(), so a redraw has to clear first. update() only schedules the
    // repaint.
    m_printed.push_back(PrintedText{topLeft, text, color});
    update();
}

double StatusPicture::textWidth(const QString& text) const {
    return QFontMetricsF(textFont(), this).horizontalAdvance(text);
}

double StatusPicture::textHeight() const {
    const QFont f = textFont();
    // Without a pixel size the point size is converted at the logical vertical dpi: 9 pt at 96 dpi
    // gives 12 px, and times 1.2 that is 14.4, so ceil gives 15.
    const double em = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * logicalDpiY() / 72.0;
    return std::ceil(em * kLineLeading);
}

void StatusPicture::drawNotice(const QString& text, const QColor& color) {
    // Both coordinates centre the text's box in the widget.
    print(QPointF((width() - textWidth(text)) / 2.0, (height() - textHeight()) / 2.0), text, color);
}

void StatusPicture::drawGuidance(const QString& text) {
    // Below the notice, wrapped to the surface with a margin, each line centred.
    const double margin = twipsToPixels(kGuidanceMarginTwips, this);
    // The room is the width less one margin on each side.
    const double room = width() - 2 * margin;
    // Lines break where the text allows it (between words, or between any two Japanese
    // characters); a piece wider than the room on its own breaks between characters.
    QStringList lines;
    QString line;
    const auto add = [&](const QString& piece) {
        // A piece closes the current line only if that line already holds text and the trimmed
        // piece would overflow it. This means a lone over-wide character still gets a line of its
        // own.
        if (!line.isEmpty() && textWidth(line + piece.trimmed()) > room) {
            lines << line.trimmed();
            line.clear();
        }
        line += piece;
    };
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (breaks.toNextBoundary() >= 0) {
        const QString piece = text.mid(start, breaks.position() - start);
        start = breaks.position();
        // A piece that fits is kept whole. Otherwise it is fed one character at a time, so an
        // over-wide word is broken between characters.
        if (textWidth(piece.trimmed()) <= room) {
            add(piece);
            continue;
        }
        for (const QChar c : piece)
            add(QString(c));
    }
    // The remaining partial line is kept unless it is only spaces.
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
    // The guidance starts two line heights below the centred notice's top, leaving one empty line
    // under it.
    double y = (height() - textHeight()) / 2.0 + 2 * textHeight();
    for (const QString& l : lines) {
        print(QPointF((width() - textWidth(l)) / 2.0, y), l, kGuidanceColor);
        y += textHeight();
    }
}

void StatusPicture::drawStatusLines(const std::vector<StatusLine>& lines) {
    const double middle = width() / 2.0;
    const double labelEnd = middle - twipsToPixels(kLabelEndFromMiddleTwips, this);
    const double valueStart = middle - twipsToPixels(kValueStartFromMiddleTwips, this);
    const double gap = twipsToPixels(kGapTwips, this, Qt::Vertical);
    double y = 0.0;
    for (const StatusLine& line : lines) {
        // Labels end at labelEnd and an empty label is skipped, but the value is still printed on
        // that line.
        if (!line.label.isEmpty()) print(QPointF(labelEnd - textWidth(line.label), y), line.label, Qt::black);
        print(QPointF(valueStart, y), line.value, statusShade(line.valueColor));
        y += textHeight();
        if (line.gapAfter) y += gap;
    }
}

QColor StatusPicture::colorOf(const QString& text) const {
    for (const PrintedText& p : m_printed)
        if (p.text == text) return p.color;
    return {};
}

void StatusPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(textFont());
    const QFontMetricsF metrics(textFont(), this);
    // Texts sit in their line box: the glyphs' ascent from the top, centred in the leading.
    const double baseline = (textHeight() - (metrics.ascent() + metrics.descent())) / 2.0 + metrics.ascent();
    for (const PrintedText& p : m_printed) {
        painter.setPen(p.color);
        painter.drawText(QPointF(p.topLeft.x(), p.topLeft.y() + baseline), p.text);
    }
}

void StatusPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The button spans the full width at the bottom edge and is placed again at every size change.
    const int h = twipsToPx(kButtonHeightTwips, this, Qt::Vertical);
    m_update->setGeometry(0, height() - h, width(), h);
}

} // namespace talix
