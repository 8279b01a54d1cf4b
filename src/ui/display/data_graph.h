#pragma once
// The graph tab of a data window: every value channel of one data set as its
// own graph, stacked in channel order and sharing one time axis, each with a
// side panel (close, value zoom and scroll), a bottom bar (time zoom and
// scroll, fit, print) and a vertical scroll bar when the graphs do not fit.
// The user zooms and scrolls with repeating buttons and a dragged rectangle and
// reads values under the mouse on every graph.
//
// Drawing is coalesced: every change asks for a redraw, and the graphs are
// drawn once at the next turn of the event loop, so a real-time sample or a
// burst of button steps costs one drawing.
#include "ui/display/axes_all_graph_value.h"
#include "ui/display/axes_sub_date.h"
#include "ui/display/graph_layout.h"
#include "ui/display/graph_point_index.h"

#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QPaintDevice;
class QScrollBar;

namespace talix {

class Class_AllData;
class GraphBottomBar;
class GraphPicture;
class GraphSidePanel;

class Control_DataGraph : public QWidget {
    Q_OBJECT
public:
    explicit Control_DataGraph(QWidget* parent = nullptr);
    ~Control_DataGraph() override;

    // Shows a data set (nullptr: none): fits every axis, shows every channel
    // whose kind is shown at first (dew points are not), lays out and draws.
    // The view keeps a reference; it follows the set's DataAdded and forgets the
    // set when it is destroyed.
    void SetData(Class_AllData* data);
    Class_AllData* BaseData() const { return baseData_; }

    // The display-change flag: when off, every zoom, scroll, fit and drag
    // control is disabled (the readout and the close buttons stay). Off when
    // the view is created.
    bool DispChangeEnableFrag() const { return dispChangeEnabled_; }
    void setDispChangeEnableFrag(bool enabled);

    // Display flag of a channel 1..n: 0 hidden, 1 shown; setting it lays out again.
    void DataDispCheckValue(int channel, int value);
    int DataDispCheckValue(int channel) const;
    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    int ShownGraphCount() const;

    // Draws channel 1..n into any paint device at its size (the graph's own
    // picture, or the print surface of the graph printout), with the ranges
    // currently set. Nothing happens without a point.
    void Graph_Draw(int channel, QPaintDevice& device);

    // Write-only in use: enables the print button.
    void setGraphPrintOutCommandEnabled(bool enabled);

    // The axes: public, the real-time automatic scroll and the printout set and
    // read the ranges directly; call RequestRedraw() after changing them (a new
    // sample redraws anyway).
    Class_AllGraphValue GraphValueSub;
    Class_SUB_DATE GraphDateTimeSub;

    // Redraws all shown graphs (or one) at the next turn of the event loop.
    void RequestRedraw();
    void RequestRedraw(int channel);
    bool RedrawPending() const { return redrawTimer_.isActive(); }
    // Draws what is pending now.
    void FlushRedraw();
    // How many graph drawings into the view's own pictures were made so far.
    int DrawingCount() const { return drawingCount_; }

    // The controls, for the data window and tests; nullptr outside 1..n.
    GraphPicture* GraphPictureOf(int channel) const;
    GraphSidePanel* SidePanelOf(int channel) const;
    GraphBottomBar* BottomBar() const { return bar_; }
    QScrollBar* VScroll() const { return scroll_; }
    const GraphPointIndex& PointIndex() const { return index_; }

signals:
    // The print button was clicked (the data window prints).
    void PrintClick();

public slots:
    // A real-time sample was appended: the new points are taken in and the
    // shown graphs redrawn with the current ranges.
    void BaseData_DataAdded(const talix::Class_AllData& added);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct ChannelView {
        GraphPicture* picture = nullptr;
        GraphSidePanel* panel = nullptr;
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

    // Setting up (data_graph.cpp).
    void ForgetData();
    void BuildChannelViews(int count);
    void LayOut();
    void PlaceGraphs();
    void DrawPending();
    void DrawOwnPicture(int channel);
    int Px(double twips, Qt::Orientation axis) const;
    ChannelView* ViewOf(int channel);

    // Interaction (data_graph_actions.cpp).
    void ConnectChannel(int channel);
    void ConnectBottomBar();
    void RunAction(Action action, const std::function<void()>& step);
    void ValueAction(int channel, Action action);
    void TimeAction(Action action);
    void Fit();
    void CloseGraph(int channel);
    void OnPicturePressed(int channel, QPointF pixel);
    void OnPictureMoved(int channel, QPointF pixel);
    void OnPictureReleased(int channel, QPointF pixel);
    void ShowReadout(int channel, QPointF pixel);

    QPointer<Class_AllData> baseData_;
    QMetaObject::Connection dataAdded_;
    QMetaObject::Connection dataDestroyed_;
    GraphPointIndex index_;
    std::vector<ChannelView> channels_;
    GraphBottomBar* bar_;
    QScrollBar* scroll_;
    QTimer redrawTimer_;
    GraphLayout plan_;
    bool dispChangeEnabled_ = false;
    std::array<bool, static_cast<std::size_t>(Action::Count)> busy_{};
    DragState drag_;
    int drawingCount_ = 0;
};

} // namespace talix
