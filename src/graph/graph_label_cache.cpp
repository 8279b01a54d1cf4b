#include "graph/graph_label_cache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace talix {

const GraphLabelCache::Layout& GraphLabelCache::layoutOf(QPainter& p, const QString& text) {
    const QPaintDevice* device = p.device();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    // The resolution and font part of the key is spelt out only when they change.
    if (m_keyPrefix.isEmpty() || dpiX != m_keyDpiX || dpiY != m_keyDpiY || p.font() != m_keyFont) {
        m_keyDpiX = dpiX;
        m_keyDpiY = dpiY;
        m_keyFont = p.font();
        m_keyPrefix = QString::number(dpiX) + QLatin1Char('x') + QString::number(dpiY) + QLatin1Char('\n') +
                      m_keyFont.key() + QLatin1Char('\n');
    }
    const QString key = m_keyPrefix + text;
    const auto found = m_layouts.constFind(key);
    if (found != m_layouts.constEnd()) return *found;
    if (m_layouts.size() >= kMaxTexts) m_layouts.clear();
    Layout layout;
    QTextLayout shaped(text, p.font(), device);
    shaped.beginLayout();
    const QTextLine line = shaped.createLine();
    shaped.endLayout();
    layout.runs = shaped.glyphRuns();
    layout.ascent = line.isValid() ? line.ascent() : 0.0;
    layout.advance = QFontMetricsF(p.font(), device).horizontalAdvance(text);
    return *m_layouts.insert(key, layout);
}

void GraphLabelCache::draw(QPainter& p, QPointF baseline, const QString& text) {
    const Layout& layout = layoutOf(p, text);
    const QPointF origin(baseline.x(), baseline.y() - layout.ascent);
    for (const QGlyphRun& run : layout.runs)
        p.drawGlyphRun(origin, run);
}

double GraphLabelCache::advance(QPainter& p, const QString& text) {
    return layoutOf(p, text).advance;
}

} // namespace talix
