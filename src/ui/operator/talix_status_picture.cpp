/*
 * A widget that keeps text as a list of positioned, coloured strings. Print appends one and
 * schedules a repaint, Cls empties the list, and paintEvent draws every entry on its line's
 * baseline. DrawStatusLines lays out TalixStatusLines rows in two columns around the widget's
 * middle, with labels right-aligned and values left-aligned, and DrawNotice centres a single text.
 * A push button spans the bottom edge at a fixed twips height and is re-placed on every resize.
 */
#include "ui/operator/talix_status_picture.h"

#include "ui/display/twips.h"
#include "ui/operator/talix_status_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace talix {
namespace {

constexpr double kButtonHeightTwips = 390.0;
constexpr double kLineLeading = 1.2; // line height in em

} // namespace

TALIXStatusPicture::TALIXStatusPicture(QWidget* parent) : QWidget(parent), update_(new QPushButton(this)) {
    setObjectName(QStringLiteral("TALIXStatusPicture"));
    update_->setObjectName(QStringLiteral("TALIXInfoCommand"));
    setAutoFillBackground(true);
    QFont f = font();
    // Every width, height and baseline below is measured with this font through TextFont.
    f.setPointSize(kFontPoints);
    f.setBold(false);
    setFont(f);
}

QFont TALIXStatusPicture::TextFont() const {
    return font();
}

void TALIXStatusPicture::Cls() {
    printed_.clear();
    update();
}

void TALIXStatusPicture::Print(QPointF topLeft, const QString& text, const QColor& color) {
    printed_.push_back(PrintedText{topLeft, text, color});
    update();
}

double TALIXStatusPicture::TextWidth(const QString& text) const {
    return QFontMetricsF(TextFont(), this).horizontalAdvance(text);
}

double TALIXStatusPicture::TextHeight() const {
    const QFont f = TextFont();
    // A point size is converted with the vertical logical DPI: a 9 pt font at 96 dpi gives a 12 px
    // em, and 12 × 1.2 = 14.4 rounds up to a 15 px line.
    const double em = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * logicalDpiY() / 72.0;
    return std::ceil(em * kLineLeading);
}

void TALIXStatusPicture::DrawNotice(const QString& text, const QColor& color) {
    // The text is added to whatever is already printed, so callers clear with Cls first for a lone
    // notice.
    Print(QPointF((width() - TextWidth(text)) / 2.0, (height() - TextHeight()) / 2.0), text, color);
}

void TALIXStatusPicture::DrawStatusLines(const std::vector<StatusLine>& lines) {
    const double middle = width() / 2.0;
    // Both columns are fixed twips offsets from the centre, so they keep their place relative to
    // the middle at any width.
    const double labelEnd = middle - TwipsToPixels(kLabelEndFromMiddleTwips, this);
    const double valueStart = middle - TwipsToPixels(kValueStartFromMiddleTwips, this);
    const double gap = TwipsToPixels(kGapTwips, this, Qt::Vertical);
    double y = 0.0;
    for (const StatusLine& line : lines) {
        // Subtracting the label's width right-aligns it at labelEnd; an empty label prints
        // nothing, but the row still takes its height.
        if (!line.label.isEmpty()) Print(QPointF(labelEnd - TextWidth(line.label), y), line.label, Qt::black);
        Print(QPointF(valueStart, y), line.value, line.valueColor);
        y += TextHeight();
        if (line.gapAfter) y += gap;
    }
}

QColor TALIXStatusPicture::ColorOf(const QString& text) const {
    // Returns the colour of the first entry with exactly this text, or a default-constructed
    // (invalid) QColor when none matches.
    for (const PrintedText& p : printed_)
        if (p.text == text) return p.color;
    return {};
}

void TALIXStatusPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(TextFont());
    const QFontMetricsF metrics(TextFont(), this);
    // Texts sit in their line box: the glyphs' ascent from the top, centred in the leading.
    const double baseline = (TextHeight() - (metrics.ascent() + metrics.descent())) / 2.0 + metrics.ascent();
    for (const PrintedText& p : printed_) {
        painter.setPen(p.color);
        painter.drawText(QPointF(p.topLeft.x(), p.topLeft.y() + baseline), p.text);
    }
}

void TALIXStatusPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Run after the base handling; the button becomes a full-width strip of 390 twips at the
    // bottom, rounded to whole pixels.
    const int h = static_cast<int>(std::lround(TwipsToPixels(kButtonHeightTwips, this, Qt::Vertical)));
    update_->setGeometry(0, height() - h, width(), h);
}

} // namespace talix
