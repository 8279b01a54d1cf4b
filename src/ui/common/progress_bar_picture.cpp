/*
 * Keeps a rate and a lead text, and repaints whenever either changes. The paint draws the
 * background first, then the fill, then the centred text, so the text always lands on top of the
 * fill.
 */
#include "ui/common/progress_bar_picture.h"

#include "core/format.h"
#include "core/texts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace talix {

ProgressBarPicture::ProgressBarPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("progressBar"));
}

void ProgressBarPicture::setRate(double rate) {
    // A NaN or infinite rate is stored as 0, so neither the fill test nor the printed number sees
    // a value that is not finite.
    m_rate = std::isfinite(rate) ? rate : 0.0;
    update();
}

QString ProgressBarPicture::rateText() const {
    return formatNumber(m_rate, Texts::integerPattern()) + QLatin1Char('%');
}

void ProgressBarPicture::setLeadText(const QString& text) {
    m_leadText = text;
    update();
}

void ProgressBarPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Below 1 nothing is filled at all, so a rate of 0.5 shows an empty bar beside its text.
    if (m_rate >= 1.0) {
        // Scaled 0 to 100 across; a rate above 100 fills the bar and no more.
        const double share = std::min(m_rate, 100.0) / 100.0;
        // With a rate of 50 on a 200-pixel-wide bar, share is 0.5 and the fill covers the left 100
        // pixels.
        painter.fillRect(QRectF(0, 0, width() * share, height()), kFillColor);
    }
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, m_leadText + rateText());
}

} // namespace talix
