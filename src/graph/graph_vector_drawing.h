#pragma once
// One channel's graph drawn as vectors onto any painter (an SVG file): what the
// renderer draws into an image (background, grid, the reduced trace, the
// margins, labels, title and statistics), with lines and one path for the
// trace and texts as texts, so that the drawing scales and its texts can be
// searched and edited. The axes are scaled and take the visible points'
// statistics as GraphRenderer::draw gives them.
#include <QSize>

class QPaintDevice;
class QPainter;

namespace talix {

struct GraphSources;

// Draws into the rectangle (0, 0, size) of the painter; the texts are measured
// on `metrics` (a device at the drawing's resolution). Without a point only the
// background is drawn.
void drawGraphVectors(QPainter& p, QSize size, const QPaintDevice* metrics, const GraphSources& sources);

} // namespace talix
