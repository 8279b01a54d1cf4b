#pragma once
// A graph view on screen (offscreen platform) with a data set, sized in twips.
#include "support/graph_test_data.h"
#include "ui/common/twips.h"
#include "ui/graph/graph_bottom_bar.h"
#include "ui/graph/graph_picture.h"
#include "ui/graph/graph_side_panel.h"
#include "ui/graph/graph_view.h"

#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace talix::test {

class GraphWidgetTest : public ::testing::Test {
protected:
    // Channels of the given kinds with `points` values a minute apart; channel c
    // holds c * 10 + a slow wave.
    void open(const std::vector<int>& kinds, double widthTwips, double heightTwips, int points = 600) {
        std::vector<TestChannel> channels;
        for (std::size_t c = 0; c < kinds.size(); ++c) {
            TestChannel entry{kinds[c], {}};
            for (int i = 0; i < points; ++i)
                entry.values.push_back(std::round((10.0 * (c + 1) + 5.0 * std::sin(i / 40.0)) * 100) / 100);
            channels.push_back(entry);
        }
        times = minuteTimes(points);
        data = makeDataSet(times, channels);
        graph = std::make_unique<GraphView>();
        resize(widthTwips, heightTwips);
        graph->show();
        graph->setDataSet(data.get());
        graph->setDisplayChangeEnabled(true);
        graph->flushRedraw();
    }
    void resize(double widthTwips, double heightTwips) {
        graph->resize(px(widthTwips, Qt::Horizontal), px(heightTwips, Qt::Vertical));
        graph->flushRedraw();
    }
    int px(double twips, Qt::Orientation axis) const {
        return static_cast<int>(std::lround(twipsToPixels(twips, graph.get(), axis)));
    }
    GraphPicture* pictureOf(int c) const { return graph->graphPictureOf(c); }
    GraphSidePanel* panel(int c) const { return graph->sidePanelOf(c); }
    GraphBottomBar* bar() const { return graph->bottomBar(); }
    // The pixel of a time and value in a graph's picture.
    QPoint pixelOf(int c, double t, double v) const {
        const GraphFrame& f = pictureOf(c)->frame();
        return f.toPixel(t - f.base, v).toPoint();
    }
    double shownLeft() const { return graph->timeAxis().shownLeft; }
    double shownRight() const { return graph->timeAxis().shownRight; }
    const ValueAxis& axis(int c) const { return *graph->valueAxes().item(c); }

    std::vector<double> times;
    std::unique_ptr<DataSet> data;
    std::unique_ptr<GraphView> graph;
};

// Pixels of a colour in an image.
inline int countColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace talix::test
