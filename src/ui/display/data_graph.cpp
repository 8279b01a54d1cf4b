/*
 * Sets up and draws the graph view. SetData copies the set's channels into the axis objects,
 * creates one picture and one side panel per channel and connects to the set's signals. LayOut
 * turns the widget size into a GraphLayout plan in twips and places the scroll bar, the graphs and
 * the bottom bar from that plan. Every change marks channels dirty and starts a zero-interval
 * single-shot timer; DrawPending then renders each dirty, shown channel into an image that matches
 * its picture's size and DPI. Channels are numbered from 1, and channel n lives at vector index n
 * - 1.
 */
#include "ui/display/data_graph.h"

#include "data/all_data.h"
#include "ui/display/graph_bottom_bar.h"
#include "ui/display/graph_picture.h"
#include "ui/display/graph_renderer.h"
#include "ui/display/graph_side_panel.h"
#include "ui/display/twips.h"

#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace talix {

namespace {

// QImage stores resolution in dots per meter; for example, 96 dpi / 0.0254 = 3779.5, which rounds
// to 3780.
constexpr double kMetersPerInch = 0.0254;

// An image for a device of the given logical DPI, so that point sizes of the
// labels come out as on that device.
QImage MakeGraphImage(QSize size, double dpiX, double dpiY) {
    // RGB32 is also the only image format that Graph_Draw draws into directly.
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / kMetersPerInch)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / kMetersPerInch)));
    return image;
}

} // namespace

Control_DataGraph::Control_DataGraph(QWidget* parent) : QWidget(parent) {
    bar_ = new GraphBottomBar(this);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->hide();
    // A single-shot timer with zero interval fires once at the next event-loop turn; restarting it
    // while it is pending still gives one timeout, so many requests cost one DrawPending.
    redrawTimer_.setSingleShot(true);
    redrawTimer_.setInterval(0);
    connect(&redrawTimer_, &QTimer::timeout, this, &Control_DataGraph::DrawPending);
    // Scrolling only moves the existing pictures; nothing is laid out or drawn again.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { PlaceGraphs(); });
    ConnectBottomBar();
    // Laid out once here so the bar and the scroll bar have geometry before any data arrive.
    LayOut();
}

Control_DataGraph::~Control_DataGraph() {
    // Drops the connections to the set so that no further signal from it reaches this view.
    ForgetData();
}

void Control_DataGraph::SetData(Class_AllData* data) {
    // ForgetData empties the axes first, so AddAndSet appends exactly one value axis per channel,
    // in channel order.
    ForgetData();
    baseData_ = data;
    index_.Reset(data);
    const int count = data ? data->DataValueCount() : 0;
    for (int c = 1; c <= count; ++c)
        GraphValueSub.AddAndSet(data->DataValue(c));
    if (data) GraphDateTimeSub.SetData(data->RecDate);
    // The views must exist before their display flags are set; building them also clears every
    // picture's old image.
    BuildChannelViews(count);
    for (int c = 1; c <= count; ++c)
        channels_[static_cast<std::size_t>(c - 1)].shown = data->DataValue(c).SUB_DATA_KIND.InitDispFlag();
    drag_ = {};
    if (data) {
        dataAdded_ = connect(data, &Class_AllData::DataAdded, this, &Control_DataGraph::BaseData_DataAdded);
        // The axes refer to the set's channels: let go of them with the set.
        dataDestroyed_ = connect(data, &QObject::destroyed, this, [this] {
            ForgetData();
            BuildChannelViews(0);
            LayOut();
        });
    }
    // LayOut ends by requesting a redraw, so the new set appears at the next event-loop turn.
    LayOut();
}

void Control_DataGraph::ForgetData() {
    disconnect(dataAdded_);
    disconnect(dataDestroyed_);
    baseData_ = nullptr;
    GraphValueSub = Class_AllGraphValue();
    GraphDateTimeSub = Class_SUB_DATE();
    index_.Reset(nullptr);
    drag_ = {};
}

void Control_DataGraph::BuildChannelViews(int count) {
    // Surplus views are deleted from the back and missing ones appended, so existing channels keep
    // their widgets and connections. ConnectChannel runs after push_back because it looks the
    // widgets up by channel number.
    while (static_cast<int>(channels_.size()) > count) {
        delete channels_.back().picture;
        delete channels_.back().panel;
        channels_.pop_back();
    }
    while (static_cast<int>(channels_.size()) < count) {
        const int channel = static_cast<int>(channels_.size()) + 1;
        ChannelView view;
        view.picture = new GraphPicture(this);
        view.panel = new GraphSidePanel(this);
        view.picture->setObjectName(QStringLiteral("GraphPicture_%1").arg(channel));
        view.panel->setObjectName(QStringLiteral("SepaGraphControlPicture_%1").arg(channel));
        channels_.push_back(view);
        ConnectChannel(channel);
    }
    // Every picture is cleared to an empty image and a default frame, so nothing from an earlier
    // set stays visible until the next drawing.
    for (ChannelView& view : channels_)
        view.picture->SetGraph(QImage(), GraphFrame());
}

void Control_DataGraph::setDispChangeEnableFrag(bool enabled) {
    // An unchanged flag returns at once, with no layout and no redraw.
    if (enabled == dispChangeEnabled_) return;
    dispChangeEnabled_ = enabled;
    if (!enabled && drag_.dragging) {
        // The ranges belong to the automatic scroll now: a rectangle in progress is dropped.
        if (GraphPicture* picture = GraphPictureOf(drag_.channel)) picture->Restore();
        drag_ = {};
    }
    LayOut();
}

void Control_DataGraph::DataDispCheckValue(int channel, int value) {
    ChannelView* view = ViewOf(channel);
    if (!view) return;
    // Any nonzero value counts as shown.
    view->shown = value != 0;
    LayOut();
}

int Control_DataGraph::DataDispCheckValue(int channel) const {
    // A channel outside 1..n reads as hidden.
    if (channel < 1 || channel > ChannelCount()) return 0;
    return channels_[static_cast<std::size_t>(channel - 1)].shown ? 1 : 0;
}

int Control_DataGraph::ShownGraphCount() const {
    int shown = 0;
    for (const ChannelView& view : channels_)
        shown += view.shown ? 1 : 0;
    return shown;
}

void Control_DataGraph::setGraphPrintOutCommandEnabled(bool enabled) {
    bar_->GraphPrintOutCommand()->setEnabled(enabled);
}

GraphPicture* Control_DataGraph::GraphPictureOf(int channel) const {
    if (channel < 1 || channel > ChannelCount()) return nullptr;
    return channels_[static_cast<std::size_t>(channel - 1)].picture;
}

GraphSidePanel* Control_DataGraph::SidePanelOf(int channel) const {
    if (channel < 1 || channel > ChannelCount()) return nullptr;
    return channels_[static_cast<std::size_t>(channel - 1)].panel;
}

Control_DataGraph::ChannelView* Control_DataGraph::ViewOf(int channel) {
    if (channel < 1 || channel > ChannelCount()) return nullptr;
    return &channels_[static_cast<std::size_t>(channel - 1)];
}

int Control_DataGraph::Px(double twips, Qt::Orientation axis) const {
    return static_cast<int>(std::lround(TwipsToPixels(twips, this, axis)));
}

void Control_DataGraph::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void Control_DataGraph::LayOut() {
    // The plan is computed in twips from the current pixel size; each piece is then converted back
    // with Px.
    const double width = PixelsToTwips(this->width(), this, Qt::Horizontal);
    const double height = PixelsToTwips(this->height(), this, Qt::Vertical);
    const int shown = ShownGraphCount();
    plan_ = GraphLayout::Make(width, height, shown);

    scroll_->setGeometry(Px(width - GraphLayout::kScrollWidth, Qt::Horizontal), 0,
                         Px(GraphLayout::kScrollWidth, Qt::Horizontal), Px(plan_.barTop, Qt::Vertical));
    // With no scrolling the range shrinks to 0..0, which resets the value to 0, so the graphs
    // start at the top.
    scroll_->setRange(0, plan_.scrolling ? plan_.scrollExtent : 0);
    scroll_->setSingleStep(plan_.smallChange);
    scroll_->setPageStep(plan_.largeChange);
    scroll_->setVisible(plan_.scrolling);

    for (ChannelView& view : channels_) {
        view.picture->setVisible(view.shown);
        view.panel->setVisible(view.shown);
        // The last graph shown cannot be closed.
        view.panel->G_Close_Command()->setEnabled(view.shown && shown > 1);
        view.panel->SetValueButtonsEnabled(dispChangeEnabled_);
    }
    PlaceGraphs();

    bar_->setGeometry(0, Px(plan_.barTop, Qt::Vertical), this->width(),
                      Px(GraphLayout::kBarHeight, Qt::Vertical));
    // Raised so the bar stays above graph pictures that extend below barTop while scrolled.
    bar_->raise();
    bar_->SetDisplayChangeEnabled(dispChangeEnabled_);
    RequestRedraw();
}

void Control_DataGraph::PlaceGraphs() {
    // The bar's value runs 0..extent here; the graphs move up by it.
    double y = -static_cast<double>(scroll_->value());
    const int graphWidth = std::max(0, Px(plan_.graphWidth, Qt::Horizontal));
    const int panelWidth = Px(GraphLayout::kPanelWidth, Qt::Horizontal);
    for (ChannelView& view : channels_) {
        if (!view.shown) continue;
        // Top and bottom are each rounded from the running twips position, so rounding errors do
        // not add up. For example, 66.7-pixel graphs get tops 0, 67 and 133, and heights 67 and
        // 66.
        const int top = Px(y, Qt::Vertical);
        const int bottom = Px(y + plan_.graphHeight, Qt::Vertical);
        view.picture->setGeometry(0, top, graphWidth, bottom - top);
        view.panel->setGeometry(graphWidth, top, panelWidth, bottom - top);
        // The picture goes to the bottom of the stacking order, below its side panel and the bar.
        view.picture->lower();
        y += plan_.graphHeight;
    }
}

void Control_DataGraph::RequestRedraw() {
    for (ChannelView& view : channels_)
        view.dirty = true;
    redrawTimer_.start();
}

void Control_DataGraph::RequestRedraw(int channel) {
    ChannelView* view = ViewOf(channel);
    if (!view) return;
    view->dirty = true;
    redrawTimer_.start();
}

void Control_DataGraph::FlushRedraw() {
    // Draws only when a request is still pending; otherwise it returns without drawing anything.
    if (!redrawTimer_.isActive()) return;
    redrawTimer_.stop();
    DrawPending();
}

void Control_DataGraph::DrawPending() {
    // The point index is updated once, so every channel in this pass is drawn from the same
    // points.
    index_.Update();
    for (int c = 1; c <= ChannelCount(); ++c) {
        ChannelView& view = channels_[static_cast<std::size_t>(c - 1)];
        if (!view.dirty) continue;
        view.dirty = false;
        if (view.shown) {
            DrawOwnPicture(c);
        } else if (Class_SUB_DATA* value = GraphValueSub.Items(c)) {
            value->SUB_DATA_GRAPH_IMAGE = QImage();
            view.picture->SetGraph(QImage(), GraphFrame());
        }
    }
}

void Control_DataGraph::DrawOwnPicture(int channel) {
    Class_SUB_DATA* value = GraphValueSub.Items(channel);
    GraphPicture* picture = GraphPictureOf(channel);
    // With no set, no axis, no picture, no points or a zero-size picture nothing is drawn.
    // DrawPending has already cleared the dirty flag, so the channel waits for the next request.
    if (!baseData_ || !value || !picture || index_.Size() < 1 || picture->size().isEmpty()) return;
    QImage image = MakeGraphImage(picture->size(), picture->logicalDpiX(), picture->logicalDpiY());
    const GraphSources sources{GraphDateTimeSub,
                               *value,
                               index_,
                               baseData_->DataValue(channel).Series(),
                               baseData_->DataValue(channel).SUB_DATA_KIND.Title_(),
                               font()};
    // The returned frame goes to the picture, which uses it to map mouse pixels to data
    // coordinates.
    const GraphFrame frame = GraphRenderer::Draw(image, sources);
    ++drawingCount_;
    // The axis keeps the last drawing of its channel.
    value->SUB_DATA_GRAPH_IMAGE = image;
    picture->SetGraph(image, frame);
}

void Control_DataGraph::Graph_Draw(int channel, QPaintDevice& device) {
    index_.Update();
    Class_SUB_DATA* value = GraphValueSub.Items(channel);
    if (!baseData_ || !value || index_.Size() < 1) return;
    // The graph's own picture is drawn through DrawOwnPicture, so its frame, its stored image and
    // the drawing count are updated as well.
    if (&device == GraphPictureOf(channel)) {
        DrawOwnPicture(channel);
        return;
    }
    const GraphSources sources{GraphDateTimeSub,
                               *value,
                               index_,
                               baseData_->DataValue(channel).Series(),
                               baseData_->DataValue(channel).SUB_DATA_KIND.Title_(),
                               font()};
    // An RGB32 image is drawn in place, at its own size and resolution.
    if (device.devType() == QInternal::Image) {
        auto& target = static_cast<QImage&>(device);
        if (target.format() == QImage::Format_RGB32) {
            GraphRenderer::Draw(target, sources);
            return;
        }
    }
    // Other devices (printers, pictures, other image formats) receive the finished image.
    QImage image =
        MakeGraphImage(QSize(device.width(), device.height()), device.logicalDpiX(), device.logicalDpiY());
    // A device of zero width or height gives a null image, and nothing is drawn.
    if (image.isNull()) return;
    GraphRenderer::Draw(image, sources);
    QPainter painter(&device);
    painter.drawImage(QPoint(0, 0), image);
}

void Control_DataGraph::BaseData_DataAdded(const Class_AllData&) {
    index_.Update();
    RequestRedraw();
}

} // namespace talix
