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

#include <vector>

class QPainter;

namespace talix {

class GraphLabelCache {
public:
    // Draws `text` in the painter's font with the left end of its baseline at
    // `baseline`, as QPainter::drawText does.
    void draw(QPainter& p, QPointF baseline, const QString& text);
    // Its advance, as QFontMetricsF::horizontalAdvance in the painter's font.
    double advance(QPainter& p, const QString& text);
    int size() const;
    void clear() { m_fonts.clear(); }

    static constexpr int kMaxTexts = 512;

private:
    struct Layout {
        QList<QGlyphRun> runs;
        double ascent = 0.0; // the runs' baseline within them
        double advance = 0.0;
    };
    const Layout& layoutOf(QPainter& p, const QString& text);

    // The texts shaped in one font at one resolution.
    struct FontTexts {
        int dpiX = 0;
        int dpiY = 0;
        QFont font;
        QHash<QString, Layout> layouts;
    };
    std::vector<FontTexts> m_fonts;
};

} // namespace talix
