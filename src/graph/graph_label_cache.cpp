/*
 * Caches the shaped glyph runs, ascent and advance of label texts, grouped by font and by the
 * logical resolution of the painter's device, so that repeated drawings skip text layout. layoutOf
 * finds or builds an entry, and draw and advance both go through it.
 */
#include "graph/graph_label_cache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace talix {

int GraphLabelCache::size() const {
    int texts = 0;
    for (const FontTexts& f : m_fonts)
        texts += static_cast<int>(f.layouts.size());
    return texts;
}

const GraphLabelCache::Layout& GraphLabelCache::layoutOf(QPainter& p, const QString& text) {
    const QPaintDevice* device = p.device();
    // Without a device the resolution counts as 0, which keeps such texts in a group apart from
    // those of any device.
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    // The texts of a font at a resolution together: a drawing uses a font or
    // two, found by comparison; only the text is hashed.
    auto same = [&](const FontTexts& f) { return f.dpiX == dpiX && f.dpiY == dpiY && f.font == p.font(); };
    auto fonts = std::find_if(m_fonts.begin(), m_fonts.end(), same);
    if (fonts != m_fonts.end()) {
        const auto found = fonts->layouts.constFind(text);
        if (found != fonts->layouts.constEnd()) return *found;
    }
    // When the cache is full, every group is dropped at once rather than a single entry; fonts is
    // reset because clearing invalidates it.
    if (size() >= kMaxTexts) {
        m_fonts.clear();
        fonts = m_fonts.end();
    }
    if (fonts == m_fonts.end()) fonts = m_fonts.insert(m_fonts.end(), FontTexts{dpiX, dpiY, p.font(), {}});
    Layout layout;
    QTextLayout shaped(text, p.font(), device);
    shaped.beginLayout();
    const QTextLine line = shaped.createLine();
    shaped.endLayout();
    layout.runs = shaped.glyphRuns();
    // A text that yields no valid line gets an ascent of 0 and is drawn from the baseline itself.
    layout.ascent = line.isValid() ? line.ascent() : 0.0;
    // The advance comes from the font metrics for the device, not from the glyph runs.
    layout.advance = QFontMetricsF(p.font(), device).horizontalAdvance(text);
    return *fonts->layouts.insert(text, layout);
}

void GraphLabelCache::draw(QPainter& p, QPointF baseline, const QString& text) {
    const Layout& layout = layoutOf(p, text);
    // The glyph runs are placed from the top of their line, so the origin is raised by the ascent
    // to put the baseline at the given point.
    const QPointF origin(baseline.x(), baseline.y() - layout.ascent);
    for (const QGlyphRun& run : layout.runs)
        p.drawGlyphRun(origin, run);
}

double GraphLabelCache::advance(QPainter& p, const QString& text) {
    return layoutOf(p, text).advance;
}

} // namespace talix
