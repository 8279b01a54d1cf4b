/*
 * Builds a point index and both axes for one channel from nothing, then hands them to the renderer
 * for a single drawing.
 */
#include "graph/fitted_graph_drawing.h"

#include "data/data_set.h"
#include "graph/graph_point_index.h"
#include "graph/graph_renderer.h"
#include "graph/time_axis.h"
#include "graph/value_axis.h"

namespace talix {

void drawFittedGraph(const DataSet& data, int channel, QImage& image, const QFont& font) {
    if (channel < 1 || channel > data.channelCount() || data.size() < 1) return;
    GraphPointIndex index;
    // The index is pointed at the data set and updated before the axes and the renderer read it.
    index.reset(&data);
    index.update();
    TimeAxis date;
    date.setTimeChannel(data.times);
    ValueAxis value;
    value.setChannel(data.channel(channel));
    const GraphSources sources{
        date, value, index, data.channel(channel).series(), data.channel(channel).kind.title(), font};
    GraphRenderer::draw(image, sources);
}

} // namespace talix
