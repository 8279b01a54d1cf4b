// The user's side of the graph view: repeating zoom and scroll buttons, fit,
// closing a graph, the dragged zoom rectangle (and why it does not zoom, when
// it does not), the readout under the mouse and
// saving the page as an image from the context menu or Ctrl+Shift+S.
#include "ui/graph/graph_view.h"

#include "core/format.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_file_paths.h"
#include "graph/axes_rectangle.h"
#include "ui/graph/graph_bottom_bar.h"
#include "ui/graph/graph_image_dialog.h"
#include "ui/graph/graph_picture.h"
#include "ui/graph/graph_side_panel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

namespace talix {

// Each lambda captures its channel number by value; the numbers stay valid because views are only
// removed from or added at the back.
void GraphView::connectChannel(int channel) {
    GraphSidePanel* panel = sidePanelOf(channel);
    GraphPicture* picture = graphPictureOf(channel);
    connect(panel->closeButton(), &QToolButton::clicked, this, [this, channel] { closeGraph(channel); });
    // A repeating button signals `pressed` once per step.
    const std::pair<QToolButton*, Action> buttons[] = {
        {panel->valueZoomInButton(), Action::ValueZoomIn},
        {panel->valueZoomOutButton(), Action::ValueZoomOut},
        {panel->valueUpButton(), Action::ValueUp},
        {panel->valueDownButton(), Action::ValueDown},
    };
    // Each value button is tied to its channel's side panel and to its Action.
    for (const auto& [button, action] : buttons)
        connect(button, &QToolButton::pressed, this,
                [this, channel, action] { valueAction(channel, action); });
    // The mouse handlers receive the channel of the picture that sent the event, which can differ
    // from the channel being dragged.
    connect(picture, &GraphPicture::mousePressed, this,
            [this, channel](QPointF pixel) { onPicturePressed(channel, pixel); });
    connect(picture, &GraphPicture::mouseMoved, this,
            [this, channel](QPointF pixel) { onPictureMoved(channel, pixel); });
    connect(picture, &GraphPicture::mouseReleased, this,
            [this, channel](QPointF pixel) { onPictureReleased(channel, pixel); });
    // The panel's buttons pass their keys to the view before moving the focus.
    takeKeysOf(panel);
    takeContextMenuOf(picture);
    connect(picture, &GraphPicture::wheelTurned, this,
            [this, channel](QPointF pixel, int direction, Qt::KeyboardModifiers modifiers) {
                onWheel(channel, pixel, direction, modifiers);
            });
}

void GraphView::connectBottomBar() {
    const std::pair<QToolButton*, Action> buttons[] = {
        {m_bar->timeZoomInButton(), Action::TimeZoomIn},
        {m_bar->timeZoomOutButton(), Action::TimeZoomOut},
        {m_bar->timeLeftButton(), Action::TimeLeft},
        {m_bar->timeRightButton(), Action::TimeRight},
    };
    // Time buttons act on the shared time axis and use the default anchor of 0.5.
    for (const auto& [button, action] : buttons)
        connect(button, &QToolButton::pressed, this, [this, action] { timeAction(action); });
    // Fit and print react to clicks, not to the press steps of a repeating button.
    connect(m_bar->fitButton(), &QPushButton::clicked, this, &GraphView::fit);
    connect(m_bar->printButton(), &QPushButton::clicked, this, &GraphView::printRequested);
    takeKeysOf(m_bar);
    takeContextMenuOf(m_bar);
}

// One busy flag per Action: a nested call for the same action while its step runs returns at once,
// while different actions can still nest. With display changes off, every action is ignored.
void GraphView::runAction(Action action, const std::function<void()>& step) {
    bool& busy = m_busy[static_cast<std::size_t>(action)];
    if (busy || !m_displayChangeEnabled) return;
    busy = true;
    step();
    busy = false;
}

void GraphView::valueAction(int channel, Action action) {
    // Capturing by reference is enough because runAction calls the step before returning.
    runAction(action, [&] {
        ValueAxis* value = m_valueAxes.item(channel);
        if (!value) return;
        bool changed = false;
        switch (action) {
        case Action::ValueZoomIn:
            changed = value->dataZoomIn();
            break;
        case Action::ValueZoomOut:
            changed = value->dataZoomOut();
            break;
        case Action::ValueUp:
            changed = value->dataUp();
            break;
        case Action::ValueDown:
            changed = value->dataDown();
            break;
        default:
            break;
        }
        // Only this channel's value axis moved, so only its graph is drawn again, and only when
        // the axis reports a change.
        if (changed) requestRedraw(channel);
    });
}

void GraphView::timeAction(Action action, double anchor) {
    // The anchor is passed on to the zoom as a fraction of the shown time range.
    runAction(action, [&] {
        bool changed = false;
        switch (action) {
        case Action::TimeZoomIn:
            changed = m_timeAxis.dateZoomIn(anchor);
            break;
        case Action::TimeZoomOut:
            changed = m_timeAxis.dateZoomOut(anchor);
            break;
        case Action::TimeLeft:
            changed = m_timeAxis.dateLeft();
            break;
        case Action::TimeRight:
            changed = m_timeAxis.dateRight();
            break;
        default:
            break;
        }
        // The time axis is shared, so every graph is drawn again.
        if (changed) requestRedraw();
    });
}

void GraphView::fit() {
    // Every time and value range is refit and all graphs are drawn again, whether or not a range
    // changed.
    runAction(Action::Fit, [&] {
        m_timeAxis.fitTimeRange();
        for (int c = 1; c <= m_valueAxes.count(); ++c)
            m_valueAxes.item(c)->fitValueRange();
        requestRedraw();
    });
}

void GraphView::closeGraph(int channel) {
    // The close buttons are enabled only while more than one graph is shown.
    if (shownGraphCount() <= 1) return;
    setChannelShown(channel, false);
}

void GraphView::onPicturePressed(int channel, QPointF pixel) {
    // A second press during a drag, or any press while display changes are off, starts nothing.
    if (!m_displayChangeEnabled || m_drag.dragging) return;
    const GraphFrame& frame = graphPictureOf(channel)->frame();
    // A picture without a valid frame has nothing to zoom.
    if (!frame.valid) return;
    // Clamped into the data area, with press and release equal until the mouse moves.
    const QPointF point = frame.clampToData(frame.fromPixel(pixel));
    m_drag = {true, channel, point, point};
}

void GraphView::onPictureMoved(int channel, QPointF pixel) {
    // Without a drag, moving the mouse only updates the readout.
    if (!m_drag.dragging) {
        showReadout(channel, pixel);
        return;
    }
    GraphPicture* picture = graphPictureOf(m_drag.channel);
    const GraphFrame& frame = picture->frame();
    // The mouse stays with the pressed picture; positions are read in its system.
    const QPoint offset = graphPictureOf(channel)->mapTo(this, QPoint()) - picture->mapTo(this, QPoint());
    const QPointF point = frame.clampToData(frame.fromPixel(pixel + offset));
    // The rectangle shows either way; `valid` decides how it looks.
    const bool valid = isValidZoomRectangle(m_drag.press.x(), m_drag.press.y(), point.x(), point.y());
    picture->showZoomRectangle(m_drag.press, point, valid);
    tellZoomRefusal(picture, pixel + offset, point);
}

void GraphView::tellZoomRefusal(GraphPicture* picture, QPointF pixel, QPointF to) {
    const GraphFrame& frame = picture->frame();
    // The drag is measured in pixels of the frame, so a move of less than one pixel counts as a
    // click.
    const QPointF dragged = frame.toPixel(to.x(), to.y()) - frame.toPixel(m_drag.press.x(), m_drag.press.y());
    QString text;
    // Told whenever the rectangle shows, red, after the pointer moved: not on a click.
    if (dragged.manhattanLength() >= 1.0) {
        switch (zoomRectangleRefusal(m_drag.press.x(), m_drag.press.y(), to.x(), to.y())) {
        case ZoomRefusal::None:
            break;
        case ZoomRefusal::TimeSpanTooShort:
            text = Texts::zoomSpanTooShort();
            break;
        case ZoomRefusal::ValueSpanTooLow:
            text =
                Texts::zoomSpanTooLow().arg(formatNumber(kZoomMinimumValueSpan, Texts::oneDecimalPattern()));
            break;
        }
    }
    // The tooltip changes only when the text does, so moves that keep the same reason do not show
    // it again.
    if (text == m_zoomRefusalText) return;
    m_zoomRefusalText = text;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(picture->mapToGlobal(pixel.toPoint()), text, picture);
}

void GraphView::onPictureReleased(int channel, QPointF pixel) {
    if (!m_drag.dragging) return;
    // A copy is kept and the flag cleared first, so nothing below sees a drag still running.
    const DragState drag = m_drag;
    m_drag.dragging = false;
    GraphPicture* picture = graphPictureOf(drag.channel);
    const GraphFrame& frame = picture->frame();
    const QPoint offset = graphPictureOf(channel)->mapTo(this, QPoint()) - picture->mapTo(this, QPoint());
    const QPointF point = frame.clampToData(frame.fromPixel(pixel + offset));
    // The rectangle is taken off the picture before the zoom is checked.
    picture->restore();
    // A refused rectangle's reason stays in sight a while after the release.
    tellZoomRefusal(picture, pixel + offset, point);
    ValueAxis* value = m_valueAxes.item(drag.channel);
    // A refused rectangle or a channel without an axis leaves the ranges as they were.
    if (!value || !isValidZoomRectangle(drag.press.x(), drag.press.y(), point.x(), point.y())) return;
    m_drag.release = point;
    // Picture x is relative to the base date of the drawing the mouse saw.
    const double shift = frame.base - m_timeAxis.baseTime;
    setRangeByRectangle(m_timeAxis, *value, drag.press.x() + shift, drag.press.y(), point.x() + shift,
                        point.y());
    requestRedraw();
}

void GraphView::showReadout(int channel, QPointF pixel) {
    const GraphFrame& frame = graphPictureOf(channel)->frame();
    if (!m_baseData || !frame.valid) return;
    // Picture x is relative to the frame's base date; adding the base gives the absolute time.
    const double t = frame.base + frame.fromPixel(pixel).x();
    // Returns a 1-based point, or less than 1 when there is no point in the shown range.
    const int k = m_index.nearestPoint(t, m_timeAxis.shownLeft, m_timeAxis.shownRight);
    if (k < 1) return;
    const double time = m_index.time(static_cast<std::size_t>(k - 1));
    const QString timeText = formatDate(time, Texts::dateTimePattern()) + QStringLiteral("   ");
    for (int c = 1; c <= channelCount(); ++c) {
        const ChannelView& view = m_channels[static_cast<std::size_t>(c - 1)];
        const Channel& data = m_baseData->channel(c);
        // Every shown graph reads the same point k; channels with fewer than k values are skipped.
        if (!view.shown || k > data.size()) continue;
        const double value = data.convertedValue(k);
        view.picture->showReadout(timeText + formatNumber(value, Texts::twoDecimalPattern()),
                                  QPointF(time - view.picture->frame().base, value));
    }
}

void GraphView::createImageAction() {
    m_saveImageAction = new QAction(Texts::saveGraphImageMenu(), this);
    m_saveImageAction->setObjectName(QStringLiteral("saveGraphImageAction"));
    m_saveImageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // The shortcut works while the focus is on the view or one of its children; addAction puts it
    // on the view.
    m_saveImageAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_saveImageAction);
    connect(m_saveImageAction, &QAction::triggered, this, &GraphView::saveGraphImage);
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("graphContextMenu"));
    m_contextMenu->addAction(m_saveImageAction);
    updateImageAction();
}

void GraphView::takeContextMenuOf(QWidget* widget) {
    // The buttons of the bar leave their context menu requests to the bar.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this, [this, widget](QPoint position) {
        // A menu now would take the release that ends the drag.
        if (m_drag.dragging) return;
        // The enabled state is refreshed before the menu shows, since data or shown graphs may
        // have changed.
        updateImageAction();
        m_contextMenu->popup(widget->mapToGlobal(position));
    });
}

void GraphView::updateImageAction() {
    m_saveImageAction->setEnabled(canSaveGraphImage());
}

bool GraphView::canSaveGraphImage() const {
    // Needs a set with at least one sample and at least one shown graph.
    return m_baseData && m_baseData->size() > 0 && shownGraphCount() > 0;
}

// The folder of the last image, at first that of the data files; a folder
// that is gone gives way to the nearest one that is still there.
QString GraphView::imageFolder() const {
    // Falls back to the data files' folder until an image has been saved; made absolute so the
    // walk up ends at the root.
    QString folder = QFileInfo(m_imageFolder.isEmpty() ? dataFileFolder() : m_imageFolder).absoluteFilePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // At the root a path is its own parent; the home folder is then used. Example: /a/b/c gone
        // but /a/b present gives /a/b.
        if (parent == folder) return QDir::homePath();
        folder = parent;
    }
    return folder;
}

void GraphView::saveGraphImage() {
    if (!canSaveGraphImage()) return;
    // The QPointer becomes null when WA_DeleteOnClose deletes the dialog, so at most one dialog is
    // open at a time.
    if (m_imageDialog) {
        m_imageDialog->raise();
        m_imageDialog->activateWindow();
        return;
    }
    // The name a data file of this set is proposed, with the image's ending.
    const QString name = m_baseData ? QFileInfo(proposedFileName(*m_baseData)).completeBaseName() : QString();
    auto* dialog = new GraphImageDialog(this, imageFolder(), name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The folder of each saved image is used the next time the dialog opens.
    connect(dialog, &GraphImageDialog::saved, this,
            [this](const QString& path) { m_imageFolder = QFileInfo(path).absolutePath(); });
    m_imageDialog = dialog;
    // open() shows the dialog window-modal and returns at once.
    dialog->open();
}

} // namespace talix
