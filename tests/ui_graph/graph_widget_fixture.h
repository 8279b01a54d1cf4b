#pragma once
// A graph view on screen (offscreen platform) with a data set, sized in twips.
#include "graph_test_data.h"
#include "ui/display/data_graph.h"
#include "ui/display/graph_bottom_bar.h"
#include "ui/display/graph_picture.h"
#include "ui/display/graph_side_panel.h"
#include "ui/display/twips.h"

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
    void Open(const std::vector<int>& kinds, double widthTwips, double heightTwips, int points = 600) {
        std::vector<TestChannel> channels;
        for (std::size_t c = 0; c < kinds.size(); ++c) {
            TestChannel entry{kinds[c], {}};
            for (int i = 0; i < points; ++i)
                entry.values.push_back(std::round((10.0 * (c + 1) + 5.0 * std::sin(i / 40.0)) * 100) / 100);
            channels.push_back(entry);
        }
        times = MinuteTimes(points);
        data = MakeDataSet(times, channels);
        graph = std::make_unique<Control_DataGraph>();
        Resize(widthTwips, heightTwips);
        graph->show();
        graph->SetData(data.get());
        graph->setDispChangeEnableFrag(true);
        graph->FlushRedraw();
    }
    void Resize(double widthTwips, double heightTwips) {
        graph->resize(Px(widthTwips, Qt::Horizontal), Px(heightTwips, Qt::Vertical));
        graph->FlushRedraw();
    }
    int Px(double twips, Qt::Orientation axis) const {
        return static_cast<int>(std::lround(TwipsToPixels(twips, graph.get(), axis)));
    }
    GraphPicture* Picture(int c) const { return graph->GraphPictureOf(c); }
    GraphSidePanel* Panel(int c) const { return graph->SidePanelOf(c); }
    GraphBottomBar* Bar() const { return graph->BottomBar(); }
    // The pixel of a time and value in a graph's picture.
    QPoint PixelOf(int c, double t, double v) const {
        const GraphFrame& f = Picture(c)->Frame();
        return f.ToPixel(t - f.base, v).toPoint();
    }
    double Left() const { return graph->GraphDateTimeSub.SUB_DATE_DISP_LEFT; }
    double Right() const { return graph->GraphDateTimeSub.SUB_DATE_DISP_RIGHT; }
    const Class_SUB_DATA& Axis(int c) const { return *graph->GraphValueSub.Items(c); }

    std::vector<double> times;
    std::unique_ptr<Class_AllData> data;
    std::unique_ptr<Control_DataGraph> graph;
};

// Pixels of a colour in an image.
inline int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace talix::test
