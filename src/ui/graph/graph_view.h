#pragma once
// The graph tab of a data window: every value channel of one data set as its
// own graph, stacked in channel order and sharing one time axis, each with a
// side panel (close, value zoom and scroll), a bottom bar (time zoom and
// scroll, fit, print) and a vertical scroll bar when the graphs do not fit.
// The user zooms and scrolls with repeating buttons, a dragged rectangle, the
// keyboard and the wheel with Ctrl, and reads values under the mouse on every
// graph. Tab goes through each shown graph and its buttons from the top, then
// the bottom bar from left to right.
//
// Drawing is coalesced: every change asks for a redraw, and the graphs are
// drawn once at the next turn of the event loop, so a real-time sample or a
// burst of button steps costs one drawing. Each graph keeps its drawing: new
// samples that leave the ranges as they were repaint only what they change.
#include "data/data_set.h"
#include "graph/graph_canvas.h"
#include "graph/graph_point_index.h"
#include "graph/time_axis.h"
#include "graph/value_axes.h"
#include "ui/graph/graph_image_dialog.h"
#include "ui/graph/graph_layout.h"
#include "ui/graph/graph_page_image.h"

#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPaintDevice;
class QPainter;
class QScrollBar;

namespace talix {

class GraphBottomBar;
class GraphPicture;
class GraphSidePanel;

class GraphView : public QWidget {
    Q_OBJECT
public:
    explicit GraphView(QWidget* parent = nullptr);
    ~GraphView() override;

    // Shows a data set (nullptr: none): fits every axis, shows every channel
    // whose kind is shown at first (dew points are not), lays out and draws.
    // The view keeps a reference; it follows the set's dataAdded and forgets the
    // set when it is destroyed.
    void setDataSet(DataSet* data);
    DataSet* baseData() const { return m_baseData; }

    // The display-change flag: when off, every zoom, scroll, fit and drag
    // control is disabled (the readout and the close buttons stay). Off when
    // the view is created.
    bool displayChangeEnabled() const { return m_displayChangeEnabled; }
    void setDisplayChangeEnabled(bool enabled);

    // Whether the graph of channel 1..n is shown; setting it lays out again.
    void setChannelShown(int channel, bool shown);
    bool channelShown(int channel) const;
    int channelCount() const { return static_cast<int>(m_channels.size()); }
    int shownGraphCount() const;

    // Draws channel 1..n into any paint device at its size (the graph's own
    // picture, or the print surface of the graph printout), with the ranges
    // currently set. Nothing happens without a point.
    void graphDraw(int channel, QPaintDevice& device);
    // The same as vectors into the rectangle (0, 0, size) of a painter, the
    // texts measured on `metrics`.
    void graphDrawVectors(int channel, QPainter& painter, QSize size, const QPaintDevice* metrics);

    // The graph page as an image: the shown graphs stacked from the top, at
    // the sizes they are shown (an empty size) or sharing the height of
    // `size` equally. The graphs are drawn with the ranges currently set.
    GraphPageImage graphPageImage(QSize size = QSize());
    // The size of the page as shown: the shown pictures stacked.
    QSize shownPageSize() const;
    // Writes graphPageImage(size) to a file; false with the reason on failure.
    bool saveGraphPage(const QString& path, GraphPageImage::Format format, QSize size,
                       QString* reason = nullptr);
    // True with a point to draw and a graph shown.
    bool canSaveGraphImage() const;
    // The command "save as image" of the context menus and Ctrl+Shift+S,
    // enabled while canSaveGraphImage().
    QAction* saveGraphImageAction() const { return m_saveImageAction; }
    // The context menu of the pictures and the bottom bar.
    QMenu* graphContextMenu() const { return m_contextMenu; }
    // The image dialog while it is open.
    GraphImageDialog* graphImageDialog() const { return m_imageDialog; }

    // Write-only in use: enables the print button.
    void setPrintButtonEnabled(bool enabled);

    // The ranges shown. The view's controls, its follow mode and the two
    // calls below change them; each change redraws.
    const TimeAxis& timeAxis() const { return m_timeAxis; }
    const ValueAxes& valueAxes() const { return m_valueAxes; }
    // Shows the time from `left` to `right` (day numbers).
    void showTimeRange(double left, double right);
    // Shows values of channel 1..n from `lowest` to `highest` with the margins of a fit.
    void showValueRange(int channel, double lowest, double highest);

    // What the graph shows while it follows the newest samples: the time window
    // and, for channel c at index c - 1, the lowest and highest value in it.
    struct FollowSpan {
        struct Values {
            double lowest = 0.0;
            double highest = 0.0;
        };
        double start = 0.0;
        double end = 0.0;
        std::vector<Values> values;
    };
    // Following, the graph shows the follow span and takes no display changes
    // from the user; no longer following, it takes them again.
    void followNewest(bool follow);
    bool followsNewest() const { return m_following; }
    // The span to show while following; shown at once while following.
    void setFollowSpan(FollowSpan span);

    // Redraws all shown graphs (or one) at the next turn of the event loop.
    void requestRedraw();
    void requestRedraw(int channel);
    bool redrawPending() const { return m_redrawTimer.isActive(); }
    // Draws what is pending now.
    void flushRedraw();
    // How many graph drawings into the view's own pictures were made so far.
    int drawingCount() const { return m_drawingCount; }

    // The controls, for the data window and tests; nullptr outside 1..n.
    GraphPicture* graphPictureOf(int channel) const;
    GraphSidePanel* sidePanelOf(int channel) const;
    GraphBottomBar* bottomBar() const { return m_bar; }
    QScrollBar* verticalScrollBar() const { return m_scroll; }
    const GraphPointIndex& pointIndex() const { return m_index; }
    // Why the rectangle dragged last does not zoom, as its tooltip says; empty
    // while it would, and for a click that dragged nothing.
    const QString& zoomRefusalText() const { return m_zoomRefusalText; }

signals:
    // The print button was clicked (the data window prints).
    void printRequested();

public slots:
    // Opens the dialog saving the graph page as an image (nothing happens
    // without a graph to save; an open one is raised).
    void saveGraphImage();
    // A real-time sample was appended: the new points are taken in and the
    // shown graphs redrawn with the current ranges.
    void appendSamples(const talix::DataSet& added);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Keys on a graph or its buttons: Left and Right scroll the time axis, Up
    // and Down the value axis of the graph with the focus (or the first shown);
    // "+" and "-" zoom the time axis, with Shift the value axis; Home fits all.
    void keyPressEvent(QKeyEvent* event) override;
    // The buttons' keys come here first: a button would take the arrows to
    // move the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What draws channel 1..n with the ranges set (the channel and its axis exist).
    GraphSources sourcesOf(int channel, ValueAxis& value);
    void showFollowSpan();

    struct ChannelView {
        GraphPicture* picture = nullptr;
        GraphSidePanel* panel = nullptr;
        GraphCanvas canvas;
        bool shown = true;
        bool dirty = false;
    };
    enum class Action {
        Fit,
        ValueZoomIn,
        ValueZoomOut,
        ValueUp,
        ValueDown,
        TimeZoomIn,
        TimeZoomOut,
        TimeLeft,
        TimeRight,
        Count
    };
    struct DragState {
        bool dragging = false;
        int channel = 0;
        QPointF press; // picture coordinates: x relative to the base date, y a value
        QPointF release;
    };

    // Setting up (graph_view.cpp).
    void forgetData();
    void buildChannelViews(int count);
    void layOut();
    void placeGraphs();
    void drawPending();
    void drawOwnPicture(int channel);
    int px(double twips, Qt::Orientation axis) const;
    ChannelView* viewOf(int channel);

    // Interaction (graph_view_actions.cpp).
    void connectChannel(int channel);
    void connectBottomBar();
    void runAction(Action action, const std::function<void()>& step);
    void valueAction(int channel, Action action);
    void timeAction(Action action, double anchor = 0.5);
    void fit();
    void closeGraph(int channel);
    void onPicturePressed(int channel, QPointF pixel);
    void onPictureMoved(int channel, QPointF pixel);
    void onPictureReleased(int channel, QPointF pixel);
    void showReadout(int channel, QPointF pixel);
    void createImageAction();
    void takeContextMenuOf(QWidget* widget);
    void updateImageAction();
    QString imageFolder() const;

    // Keyboard and Ctrl wheel (graph_view_keys.cpp).
    void orderTabs();
    void takeKeysOf(QWidget* controls);
    // The action of a key; Count for a key that is none of the view's.
    static Action actionOfKey(const QKeyEvent& event);
    bool runKey(const QKeyEvent& event);
    int keyChannel() const;
    // The wheel over a graph: alone it scrolls the time, with Shift the graph's
    // values; with Ctrl it zooms the time around the pointer, with Ctrl and
    // Shift the values.
    void onWheel(int channel, QPointF pixel, int direction, Qt::KeyboardModifiers modifiers);
    // Tells beside the pointer why the dragged rectangle does not zoom, or
    // takes the tip away when it does (or has not been dragged yet).
    void tellZoomRefusal(GraphPicture* picture, QPointF pixel, QPointF to);

    ValueAxes m_valueAxes;
    TimeAxis m_timeAxis;
    bool m_following = false;
    FollowSpan m_followSpan;
    QPointer<DataSet> m_baseData;
    QMetaObject::Connection m_dataAdded;
    QMetaObject::Connection m_dataDestroyed;
    GraphPointIndex m_index;
    std::vector<ChannelView> m_channels;
    GraphBottomBar* m_bar;
    QScrollBar* m_scroll;
    QTimer m_redrawTimer;
    GraphLayout m_plan;
    bool m_displayChangeEnabled = false;
    std::array<bool, static_cast<std::size_t>(Action::Count)> m_busy{};
    DragState m_drag;
    QString m_zoomRefusalText;
    int m_drawingCount = 0;
    QAction* m_saveImageAction = nullptr;
    QMenu* m_contextMenu = nullptr;
    QPointer<GraphImageDialog> m_imageDialog;
    QString m_imageFolder; // where the last image went
};

} // namespace talix
