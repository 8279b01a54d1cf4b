#pragma once
// The texts of a graph shaped once: a text in one font at one resolution is
// laid out on its first drawing and drawn from its glyph runs after. Labels
// change only with the axes, so a redraw at the same ranges shapes nothing.
// Holds the texts of a few axis changes; then starts afresh.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;

namespace talix {

class GraphLabelCache {
public:
    // Draws `text` in the painter's font with the left end of its baseline at
    // `baseline`, as QPainter::drawText does.
    void draw(QPainter& p, QPointF baseline, const QString& text);
    // Its advance, as QFontMetricsF::horizontalAdvance in the painter's font.
    double advance(QPainter& p, const QString& text);
    int size() const { return static_cast<int>(m_layouts.size()); }
    void clear() { m_layouts.clear(); }

    static constexpr int kMaxTexts = 512;

private:
    struct Layout {
        QList<QGlyphRun> runs;
        double ascent = 0.0; // the runs' baseline within them
        double advance = 0.0;
    };
    const Layout& layoutOf(QPainter& p, const QString& text);

    QHash<QString, Layout> m_layouts; // keyed on resolution, font and text
    // The key's resolution and font part for the last ones asked for.
    QString m_keyPrefix;
    QFont m_keyFont;
    int m_keyDpiX = 0;
    int m_keyDpiY = 0;
};

} // namespace talix
