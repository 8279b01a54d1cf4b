/*
 * Shows one data set as a stack of channel graphs: each channel gets a ChannelView holding its
 * picture, side panel, canvas and the shown and dirty flags. setDataSet rebuilds the axes, the
 * point index and the views. forgetData drops them and the connections to the set. layOut turns
 * the widget size in twips into a GraphLayout plan and places the scroll bar, the shown pictures
 * and panels, and the bottom bar from it. Every change marks views dirty and restarts a
 * zero-interval single-shot timer, and drawPending then draws each dirty shown view once.
 * graphDraw, graphDrawVectors and graphPageImage draw the same sources into other devices.
 */
#include "ui/graph/graph_view.h"

#include "core/texts.h"
#include "data/data_set.h"
#include "graph/graph_renderer.h"
#include "graph/graph_vector_drawing.h"
#include "ui/common/twips.h"
#include "ui/graph/graph_bottom_bar.h"
#include "ui/graph/graph_picture.h"
#include "ui/graph/graph_side_panel.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

// Converts the dots per inch of a device into the dots per meter that QImage stores.
constexpr double kMetersPerInch = 0.0254;

// Images carry the logical DPI of their device, so that point sizes of the
// labels come out as on that device.
int dotsPerMeter(double dpi) {
    // Rounded to whole dots, e.g. 96 dpi / 0.0254 = 3779.5… gives 3780.
    return static_cast<int>(std::lround(dpi / kMetersPerInch));
}

// RGB32 is the one image format graphDraw renders into directly, so images made here take the
// direct path.
QImage makeGraphImage(QSize size, double dpiX, double dpiY) {
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter(dpiX));
    image.setDotsPerMeterY(dotsPerMeter(dpiY));
    return image;
}

} // namespace

// createImageAction runs before layOut because layOut ends in updateImageAction, which
// dereferences m_saveImageAction.
GraphView::GraphView(QWidget* parent) : QWidget(parent) {
    m_bar = new GraphBottomBar(this);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->hide();
    // With a zero interval the timer fires at the next turn of the event loop, and start() on a
    // running timer only restarts it, so any number of requests before then end in one
    // drawPending.
    m_redrawTimer.setSingleShot(true);
    m_redrawTimer.setInterval(0);
    connect(&m_redrawTimer, &QTimer::timeout, this, &GraphView::drawPending);
    // Scrolling only moves the pictures and panels; nothing is drawn again.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { placeGraphs(); });
    createImageAction();
    connectBottomBar();
    layOut();
}

// Disconnects from the set so neither dataAdded nor destroyed reaches a view that is gone.
GraphView::~GraphView() {
    forgetData();
}

// forgetData first, so the previous set's connections are cut and the value axes start empty
// before addAndSet fills them.
void GraphView::setDataSet(DataSet* data) {
    forgetData();
    m_baseData = data;
    m_index.reset(data);
    const int count = data ? data->channelCount() : 0;
    // One axis per channel in channel order, so m_valueAxes.item(c) belongs to channel c.
    for (int c = 1; c <= count; ++c)
        m_valueAxes.addAndSet(data->channel(c));
    if (data) m_timeAxis.setTimeChannel(data->times);
    // Deletes or creates views until there is one per channel; views that already existed keep
    // their shown flag until the loop below sets it from the channel's kind.
    buildChannelViews(count);
    for (int c = 1; c <= count; ++c)
        m_channels[static_cast<std::size_t>(c - 1)].shown = data->channel(c).kind.initiallyShown();
    m_drag = {};
    if (data) {
        // Both connections are kept so that forgetData can cut them.
        m_dataAdded = connect(data, &DataSet::dataAdded, this, &GraphView::appendSamples);
        // The axes refer to the set's channels: let go of them with the set.
        m_dataDestroyed = connect(data, &QObject::destroyed, this, [this] {
            forgetData();
            buildChannelViews(0);
            layOut();
        });
    }
    layOut();
}

// Leaves m_channels alone; callers rebuild or empty the views as they need.
void GraphView::forgetData() {
    disconnect(m_dataAdded);
    disconnect(m_dataDestroyed);
    m_baseData = nullptr;
    m_valueAxes = ValueAxes();
    m_timeAxis = TimeAxis();
    m_index.reset(nullptr);
    m_drag = {};
}

// Views are removed from the back, so each remaining view keeps channel number index + 1.
void GraphView::buildChannelViews(int count) {
    while (static_cast<int>(m_channels.size()) > count) {
        delete m_channels.back().picture;
        delete m_channels.back().panel;
        m_channels.pop_back();
    }
    while (static_cast<int>(m_channels.size()) < count) {
        // The next channel number is 1-based, e.g. with two views present the new one is channel
        // 3.
        const int channel = static_cast<int>(m_channels.size()) + 1;
        ChannelView view;
        view.picture = new GraphPicture(this);
        view.panel = new GraphSidePanel(this);
        view.picture->setObjectName(QStringLiteral("channelGraph_%1").arg(channel));
        view.panel->setObjectName(QStringLiteral("channelSidePanel_%1").arg(channel));
        m_channels.push_back(view);
        // connectChannel looks the view up through sidePanelOf and graphPictureOf, so the view
        // must already be in m_channels.
        connectChannel(channel);
    }
    // The tab order is set once, after all views exist.
    orderTabs();
    for (ChannelView& view : m_channels) {
        // No picture keeps a drawing of the previous set; the next draw starts from an empty
        // canvas.
        view.canvas.clear();
        view.picture->setGraph(QImage(), GraphFrame());
    }
}

void GraphView::setDisplayChangeEnabled(bool enabled) {
    // An unchanged flag costs no layout and no redraw.
    if (enabled == m_displayChangeEnabled) return;
    m_displayChangeEnabled = enabled;
    if (!enabled && m_drag.dragging) {
        // The ranges belong to the automatic scroll now: a rectangle in progress is dropped.
        if (GraphPicture* picture = graphPictureOf(m_drag.channel)) picture->restore();
        m_drag = {};
    }
    // layOut carries the flag to the side panels and the bottom bar.
    layOut();
}

void GraphView::setChannelShown(int channel, bool shown) {
    ChannelView* view = viewOf(channel);
    if (!view) return;
    view->shown = shown;
    layOut();
}

void GraphView::showTimeRange(double left, double right) {
    // Not gated by m_displayChangeEnabled: the caller may change the range even while the user
    // cannot.
    m_timeAxis.setDisplayDate(left, right);
    requestRedraw();
}

void GraphView::showValueRange(int channel, double lowest, double highest) {
    ValueAxis* value = m_valueAxes.item(channel);
    if (value == nullptr) return;
    value->setValueRangeWithMargin(lowest, highest);
    requestRedraw();
}

// Turning on from off shows the span and locks the controls; turning on again does nothing;
// turning off unlocks the controls but leaves the ranges as they are.
void GraphView::followNewest(bool follow) {
    const bool wasFollowing = m_following;
    m_following = follow;
    if (!follow)
        setDisplayChangeEnabled(true);
    else if (!wasFollowing)
        showFollowSpan();
}

void GraphView::setFollowSpan(FollowSpan span) {
    // Kept while not following too, for the next followNewest(true).
    m_followSpan = std::move(span);
    if (m_following) showFollowSpan();
}

// The moving window and the range of each channel's values in it; the user's
// display changes wait until the graph no longer follows.
void GraphView::showFollowSpan() {
    m_timeAxis.setDisplayDate(m_followSpan.start, m_followSpan.end);
    // Only channels that have both a span entry and an axis, e.g. 3 entries and 2 axes set
    // channels 1 and 2.
    const int count = std::min(static_cast<int>(m_followSpan.values.size()), m_valueAxes.count());
    for (int c = 1; c <= count; ++c) {
        const FollowSpan::Values& values = m_followSpan.values[static_cast<std::size_t>(c - 1)];
        m_valueAxes.item(c)->setValueRangeWithMargin(values.lowest, values.highest);
    }
    setDisplayChangeEnabled(false);
    requestRedraw();
}

bool GraphView::channelShown(int channel) const {
    if (channel < 1 || channel > channelCount()) return false;
    return m_channels[static_cast<std::size_t>(channel - 1)].shown;
}

int GraphView::shownGraphCount() const {
    int shown = 0;
    for (const ChannelView& view : m_channels)
        shown += view.shown ? 1 : 0;
    return shown;
}

void GraphView::setPrintButtonEnabled(bool enabled) {
    m_bar->printButton()->setEnabled(enabled);
}

GraphPicture* GraphView::graphPictureOf(int channel) const {
    if (channel < 1 || channel > channelCount()) return nullptr;
    return m_channels[static_cast<std::size_t>(channel - 1)].picture;
}

GraphSidePanel* GraphView::sidePanelOf(int channel) const {
    if (channel < 1 || channel > channelCount()) return nullptr;
    return m_channels[static_cast<std::size_t>(channel - 1)].panel;
}

GraphView::ChannelView* GraphView::viewOf(int channel) {
    if (channel < 1 || channel > channelCount()) return nullptr;
    return &m_channels[static_cast<std::size_t>(channel - 1)];
}

// Converts with this widget's metrics along the given axis.
int GraphView::px(double twips, Qt::Orientation axis) const {
    return twipsToPx(twips, this, axis);
}

// Titles, statistics and the menu in the new wording; the graphs are drawn again.
void GraphView::changeEvent(QEvent* event) {
    // The graphs are redrawn too, since titles and statistics are drawn into the images.
    if (event->type() == QEvent::LanguageChange) {
        if (m_saveImageAction != nullptr) m_saveImageAction->setText(Texts::saveGraphImageMenu());
        requestRedraw();
    }
    QWidget::changeEvent(event);
}

void GraphView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void GraphView::layOut() {
    // The plan works in twips; px converts its results back to pixels for the geometry.
    const double width = pixelsToTwips(this->width(), this, Qt::Horizontal);
    const double height = pixelsToTwips(this->height(), this, Qt::Vertical);
    const int shown = shownGraphCount();
    m_plan = GraphLayout::make(width, height, shown);

    m_scroll->setGeometry(px(width - GraphLayout::kScrollWidth, Qt::Horizontal), 0,
                          px(GraphLayout::kScrollWidth, Qt::Horizontal), px(m_plan.barTop, Qt::Vertical));
    // A range of 0..0 clamps the value to 0, so the graphs return to the top when everything fits.
    m_scroll->setRange(0, m_plan.scrolling ? m_plan.scrollExtent : 0);
    m_scroll->setSingleStep(m_plan.smallChange);
    m_scroll->setPageStep(m_plan.largeChange);
    m_scroll->setVisible(m_plan.scrolling);

    for (ChannelView& view : m_channels) {
        view.picture->setVisible(view.shown);
        view.panel->setVisible(view.shown);
        // The last graph shown cannot be closed.
        view.panel->closeButton()->setEnabled(view.shown && shown > 1);
        view.panel->setValueButtonsEnabled(m_displayChangeEnabled);
    }
    // placeGraphs uses the plan and the scroll range just set, so it must come after them.
    placeGraphs();

    m_bar->setGeometry(0, px(m_plan.barTop, Qt::Vertical), this->width(),
                       px(GraphLayout::kBarHeight, Qt::Vertical));
    // Raised so that scrolled pictures pass under the bar instead of over it.
    m_bar->raise();
    m_bar->setDisplayChangeEnabled(m_displayChangeEnabled);
    updateImageAction();
    // Sizes may have changed, so every view is drawn again.
    requestRedraw();
}

void GraphView::placeGraphs() {
    // The bar's value runs 0..extent here; the graphs move up by it.
    double y = -static_cast<double>(m_scroll->value());
    const int graphWidth = std::max(0, px(m_plan.graphWidth, Qt::Horizontal));
    const int panelWidth = px(GraphLayout::kPanelWidth, Qt::Horizontal);
    for (ChannelView& view : m_channels) {
        // Hidden views are skipped, so the shown graphs stack without gaps.
        if (!view.shown) continue;
        const int top = px(y, Qt::Vertical);
        // Top and bottom are rounded separately and the height is their difference, so rounding
        // errors do not add up down the stack.
        const int bottom = px(y + m_plan.graphHeight, Qt::Vertical);
        view.picture->setGeometry(0, top, graphWidth, bottom - top);
        view.panel->setGeometry(graphWidth, top, panelWidth, bottom - top);
        // Lowered so that the panels and the bar stay above the pictures.
        view.picture->lower();
        y += m_plan.graphHeight;
    }
}

void GraphView::requestRedraw() {
    for (ChannelView& view : m_channels)
        view.dirty = true;
    m_redrawTimer.start();
}

void GraphView::requestRedraw(int channel) {
    ChannelView* view = viewOf(channel);
    if (!view) return;
    view->dirty = true;
    m_redrawTimer.start();
}

void GraphView::flushRedraw() {
    // Nothing is drawn when no redraw is pending; stopping the timer keeps it from drawing a
    // second time.
    if (!m_redrawTimer.isActive()) return;
    m_redrawTimer.stop();
    drawPending();
}

void GraphView::drawPending() {
    // The index takes in new points once, before any channel is drawn.
    m_index.update();
    for (int c = 1; c <= channelCount(); ++c) {
        ChannelView& view = m_channels[static_cast<std::size_t>(c - 1)];
        if (!view.dirty) continue;
        view.dirty = false;
        if (view.shown) {
            drawOwnPicture(c);
        } else if (ValueAxis* value = m_valueAxes.item(c)) {
            value->image = QImage();
            view.canvas.clear();
            view.picture->setGraph(QImage(), GraphFrame());
        }
    }
}

// Dereferences m_baseData and the channel without checks; every caller has already checked both.
GraphSources GraphView::sourcesOf(int channel, ValueAxis& value) {
    return {m_timeAxis,
            value,
            m_index,
            m_baseData->channel(channel).series(),
            m_baseData->channel(channel).kind.title(),
            font()};
}

void GraphView::drawOwnPicture(int channel) {
    ValueAxis* value = m_valueAxes.item(channel);
    ChannelView* view = viewOf(channel);
    // Nothing is drawn without data, an axis, a point, or a picture of nonzero size, e.g. one that
    // layOut has not sized yet.
    if (!m_baseData || !value || !view || m_index.size() < 1 || view->picture->size().isEmpty()) return;
    GraphPicture* picture = view->picture;
    // The index follows this channel's values before its sources are built.
    m_index.followValues(m_baseData->channel(channel).series());
    const GraphSources sources = sourcesOf(channel, *value);
    // The canvas paints on its image in place: no one else holds it meanwhile.
    value->image = QImage();
    picture->releaseImage();
    // The canvas returns the region it changed, and the picture repaints only that region.
    const QRegion changed = view->canvas.draw(picture->size(), dotsPerMeter(picture->logicalDpiX()),
                                              dotsPerMeter(picture->logicalDpiY()), sources);
    // Counts only drawings into the view's own pictures, not prints or saved pages.
    ++m_drawingCount;
    value->image = view->canvas.image();
    picture->setGraph(view->canvas.image(), view->canvas.frame(), changed);
}

void GraphView::graphDraw(int channel, QPaintDevice& device) {
    m_index.update();
    ValueAxis* value = m_valueAxes.item(channel);
    if (!m_baseData || !value || m_index.size() < 1) return;
    // The view's own picture goes through its canvas, so the kept drawing stays in step with it.
    if (&device == graphPictureOf(channel)) {
        drawOwnPicture(channel);
        return;
    }
    m_index.followValues(m_baseData->channel(channel).series());
    const GraphSources sources = sourcesOf(channel, *value);
    // The device type is checked before the cast to QImage.
    if (device.devType() == QInternal::Image) {
        auto& target = static_cast<QImage&>(device);
        if (target.format() == QImage::Format_RGB32) {
            GraphRenderer::draw(target, sources);
            return;
        }
    }
    // Other devices (printers, pictures, other image formats) receive the finished image.
    QImage image =
        makeGraphImage(QSize(device.width(), device.height()), device.logicalDpiX(), device.logicalDpiY());
    // A null image, e.g. for a device of zero size, draws nothing.
    if (image.isNull()) return;
    GraphRenderer::draw(image, sources);
    QPainter painter(&device);
    painter.drawImage(QPoint(0, 0), image);
}

void GraphView::graphDrawVectors(int channel, QPainter& painter, QSize size, const QPaintDevice* metrics) {
    m_index.update();
    ValueAxis* value = m_valueAxes.item(channel);
    if (!m_baseData || !value || m_index.size() < 1) return;
    m_index.followValues(m_baseData->channel(channel).series());
    drawGraphVectors(painter, size, metrics, sourcesOf(channel, *value));
}

QSize GraphView::shownPageSize() const {
    QSize size(0, 0);
    for (const ChannelView& view : m_channels) {
        if (!view.shown) continue;
        // Widest picture by total height, e.g. 800×300 and 790×300 give 800×600.
        size.setWidth(std::max(size.width(), view.picture->width()));
        size.rheight() += view.picture->height();
    }
    return size;
}

GraphPageImage GraphView::graphPageImage(QSize size) {
    std::vector<int> channels;
    std::vector<QSize> rows;
    QStringList titles;
    for (int c = 1; c <= channelCount(); ++c) {
        const ChannelView& view = m_channels[static_cast<std::size_t>(c - 1)];
        if (!view.shown) continue;
        // Row r of the page draws shown channel channels[r].
        channels.push_back(c);
        rows.push_back(view.picture->size());
        if (m_baseData) titles << m_baseData->channel(c).kind.title();
    }
    // With an empty size the rows keep the shown picture sizes; otherwise sharedRows splits `size`
    // among the graphs.
    if (!size.isEmpty()) rows = GraphPageImage::sharedRows(size, static_cast<int>(channels.size()));
    // The lambdas call back into this view, so the page draws through it and with its current
    // ranges.
    GraphPageImage page(std::move(rows), [this, channels](int row, QImage& image) {
        graphDraw(channels[static_cast<std::size_t>(row)], image);
    });
    page.setVectorDrawer(
        [this, channels](int row, QPainter& painter, QSize rowSize, const QPaintDevice* metrics) {
            graphDrawVectors(channels[static_cast<std::size_t>(row)], painter, rowSize, metrics);
        });
    page.setDotsPerMeter(dotsPerMeter(logicalDpiX()), dotsPerMeter(logicalDpiY()));
    // The caption of the nearest window around the view: the data window's.
    for (const QWidget* around = this; around; around = around->parentWidget()) {
        if (around->windowTitle().isEmpty()) continue;
        page.setTitle(around->windowTitle());
        break;
    }
    // The channel titles joined, e.g. "A, B".
    page.setDescription(titles.join(QStringLiteral(", ")));
    return page;
}

bool GraphView::saveGraphPage(const QString& path, GraphPageImage::Format format, QSize size,
                              QString* reason) {
    const bool saved = graphPageImage(size).save(path, format, reason);
    // Drawing at other sizes scaled the axes for them: the pictures take them back.
    requestRedraw();
    return saved;
}

// The argument is unused: the index reads new points itself, and the first samples may enable the
// save action.
void GraphView::appendSamples(const DataSet&) {
    m_index.update();
    updateImageAction();
    requestRedraw();
}

} // namespace talix
