// The user's side of the graph view: repeating zoom and scroll buttons, fit,
// closing a graph, the dragged zoom rectangle and the readout under the mouse.
#include "ui/display/data_graph.h"

#include "core/format.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "ui/display/axes_rectangle.h"
#include "ui/display/graph_bottom_bar.h"
#include "ui/display/graph_picture.h"
#include "ui/display/graph_side_panel.h"

#include <QPushButton>
#include <QToolButton>

namespace talix {

// Wires one channel's widgets; called once for each new view. Every lambda captures the channel
// number, so a widget always acts on the channel it was created for.
void Control_DataGraph::ConnectChannel(int channel) {
    GraphSidePanel* panel = SidePanelOf(channel);
    GraphPicture* picture = GraphPictureOf(channel);
    // Closing reacts to clicked, so it fires once on release, not once per repeat step.
    connect(panel->G_Close_Command(), &QToolButton::clicked, this, [this, channel] { CloseGraph(channel); });
    // A repeating button signals `pressed` once per step.
    const std::pair<QToolButton*, Action> buttons[] = {
        {panel->G_ZOOM_IN_Command(), Action::ValueZoomIn},
        {panel->G_ZOOM_OUT_Command(), Action::ValueZoomOut},
        {panel->G_UP_Command(), Action::ValueUp},
        {panel->G_DOWN_Command(), Action::ValueDown},
    };
    for (const auto& [button, action] : buttons)
        connect(button, &QToolButton::pressed, this,
                [this, channel, action] { ValueAction(channel, action); });
    // The pictures report mouse positions in their own pixels; the handlers convert them through
    // each picture's frame.
    connect(picture, &GraphPicture::MousePressed, this,
            [this, channel](QPointF pixel) { OnPicturePressed(channel, pixel); });
    connect(picture, &GraphPicture::MouseMoved, this,
            [this, channel](QPointF pixel) { OnPictureMoved(channel, pixel); });
    connect(picture, &GraphPicture::MouseReleased, this,
            [this, channel](QPointF pixel) { OnPictureReleased(channel, pixel); });
}

void Control_DataGraph::ConnectBottomBar() {
    const std::pair<QToolButton*, Action> buttons[] = {
        {bar_->G_Date_Zoom_In_Command(), Action::TimeZoomIn},
        {bar_->G_Date_Zoom_Out_Command(), Action::TimeZoomOut},
        {bar_->G_Left_Command(), Action::TimeLeft},
        {bar_->G_Right_Command(), Action::TimeRight},
    };
    for (const auto& [button, action] : buttons)
        connect(button, &QToolButton::pressed, this, [this, action] { TimeAction(action); });
    // Fit and print react to clicked and do not repeat.
    connect(bar_->G_Just_Command(), &QPushButton::clicked, this, &Control_DataGraph::Fit);
    connect(bar_->GraphPrintOutCommand(), &QPushButton::clicked, this, &Control_DataGraph::PrintClick);
}

void Control_DataGraph::RunAction(Action action, const std::function<void()>& step) {
    // Each action has its own busy flag, so a step that comes back into the same action while it
    // is running is ignored; other actions still run. Nothing runs while display changes are off.
    bool& busy = busy_[static_cast<std::size_t>(action)];
    if (busy || !dispChangeEnabled_) return;
    busy = true;
    step();
    busy = false;
}

void Control_DataGraph::ValueAction(int channel, Action action) {
    // The lambda runs inside RunAction before ValueAction returns, so capturing by reference is
    // enough.
    RunAction(action, [&] {
        Class_SUB_DATA* value = GraphValueSub.Items(channel);
        if (!value) return;
        bool changed = false;
        switch (action) {
        case Action::ValueZoomIn:
            changed = value->Data_Zoom_In();
            break;
        case Action::ValueZoomOut:
            changed = value->Data_Zoom_Out();
            break;
        case Action::ValueUp:
            changed = value->Data_Up();
            break;
        case Action::ValueDown:
            changed = value->Data_Down();
            break;
        default:
            break;
        }
        // Value axes belong to one channel, so only that channel is redrawn, and only if the step
        // changed the range.
        if (changed) RequestRedraw(channel);
    });
}

void Control_DataGraph::TimeAction(Action action) {
    RunAction(action, [&] {
        bool changed = false;
        switch (action) {
        case Action::TimeZoomIn:
            changed = GraphDateTimeSub.Date_Zoom_In();
            break;
        case Action::TimeZoomOut:
            changed = GraphDateTimeSub.Date_Zoom_Out();
            break;
        case Action::TimeLeft:
            changed = GraphDateTimeSub.Date_Left();
            break;
        case Action::TimeRight:
            changed = GraphDateTimeSub.Date_Right();
            break;
        default:
            break;
        }
        // The time axis is shared, so every graph is redrawn.
        if (changed) RequestRedraw();
    });
}

void Control_DataGraph::Fit() {
    RunAction(Action::Fit, [&] {
        // Fitting resets the shared time range and then every value axis, and redraws all graphs
        // in one pass.
        GraphDateTimeSub.Disp_Left_Right_Just();
        for (int c = 1; c <= GraphValueSub.Count(); ++c)
            GraphValueSub.Items(c)->Disp_Top_Bottom_Just();
        RequestRedraw();
    });
}

void Control_DataGraph::CloseGraph(int channel) {
    // The close buttons are enabled only while more than one graph is shown.
    if (ShownGraphCount() <= 1) return;
    DataDispCheckValue(channel, 0);
}

void Control_DataGraph::OnPicturePressed(int channel, QPointF pixel) {
    // A press during a drag is ignored. A picture with no valid frame, because nothing has been
    // drawn there yet, starts no drag.
    if (!dispChangeEnabled_ || drag_.dragging) return;
    const GraphFrame& frame = GraphPictureOf(channel)->Frame();
    if (!frame.valid) return;
    // The press point is clamped to the data area, so the rectangle always starts inside the plot.
    const QPointF point = frame.ClampToData(frame.FromPixel(pixel));
    drag_ = {true, channel, point, point};
}

void Control_DataGraph::OnPictureMoved(int channel, QPointF pixel) {
    if (!drag_.dragging) {
        // Without a drag, moving the mouse only updates the readout for the graph under it.
        ShowReadout(channel, pixel);
        return;
    }
    GraphPicture* picture = GraphPictureOf(drag_.channel);
    const GraphFrame& frame = picture->Frame();
    // The mouse stays with the pressed picture; positions are read in its system.
    const QPoint offset = GraphPictureOf(channel)->mapTo(this, QPoint()) - picture->mapTo(this, QPoint());
    const QPointF point = frame.ClampToData(frame.FromPixel(pixel + offset));
    const bool valid = IsValidZoomRectangle(drag_.press.x(), drag_.press.y(), point.x(), point.y());
    picture->ShowZoomRectangle(drag_.press, point, valid);
}

void Control_DataGraph::OnPictureReleased(int channel, QPointF pixel) {
    if (!drag_.dragging) return;
    // The drag is copied and ended first, so every early return below leaves no drag running.
    const DragState drag = drag_;
    drag_.dragging = false;
    GraphPicture* picture = GraphPictureOf(drag.channel);
    const GraphFrame& frame = picture->Frame();
    const QPoint offset = GraphPictureOf(channel)->mapTo(this, QPoint()) - picture->mapTo(this, QPoint());
    const QPointF point = frame.ClampToData(frame.FromPixel(pixel + offset));
    // The rectangle is removed whether or not a zoom is applied.
    picture->Restore();
    Class_SUB_DATA* value = GraphValueSub.Items(drag.channel);
    if (!value || !IsValidZoomRectangle(drag.press.x(), drag.press.y(), point.x(), point.y())) return;
    drag_.release = point;
    // Picture x is relative to the base date of the drawing the mouse saw.
    const double shift = frame.base - GraphDateTimeSub.SUB_DATE_BASE_DATE;
    Set_RangeByRectangle(GraphDateTimeSub, *value, drag.press.x() + shift, drag.press.y(), point.x() + shift,
                         point.y());
    // The time range changes for every graph, so all of them are redrawn.
    RequestRedraw();
}

void Control_DataGraph::ShowReadout(int channel, QPointF pixel) {
    const GraphFrame& frame = GraphPictureOf(channel)->Frame();
    if (!baseData_ || !frame.valid) return;
    // t is an absolute time: the frame's base date plus the picture x.
    const double t = frame.base + frame.FromPixel(pixel).x();
    const int k =
        index_.NearestPoint(t, GraphDateTimeSub.SUB_DATE_DISP_LEFT, GraphDateTimeSub.SUB_DATE_DISP_RIGHT);
    // The index is 1-based; a value below 1 means there is no point to show.
    if (k < 1) return;
    const double time = index_.Time(static_cast<std::size_t>(k - 1));
    const QString timeText = FormatDate(time, Lang().LANG_0025()) + QStringLiteral("   ");
    for (int c = 1; c <= ChannelCount(); ++c) {
        const ChannelView& view = channels_[static_cast<std::size_t>(c - 1)];
        const Class_OneData& data = baseData_->DataValue(c);
        // Every shown channel shows the same point k; channels with fewer than k points are
        // skipped.
        if (!view.shown || k > data.Size()) continue;
        const double value = data.ConvertedValue(k);
        view.picture->ShowReadout(timeText + FormatNumber(value, Lang().LANG_0013()),
                                  QPointF(time - view.picture->Frame().base, value));
    }
}

} // namespace talix
