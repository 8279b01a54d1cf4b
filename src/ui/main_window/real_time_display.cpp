#include "ui/main_window/real_time_display.h"

#include "app/application_status.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "realtime/real_time_measurement.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/real_time_frame.h"
#include "ui/graph/graph_view.h"
#include "ui/main_window/main_window.h"
#include "ui/recording/real_time_start_dialog.h"

#include <QCheckBox>
#include <QPushButton>

namespace talix {

RealTimeDisplay::RealTimeDisplay(RealTimeMeasurement& measurement, ApplicationStatus& app, MainWindow& main)
    : QObject(&main), m_measurement(measurement), m_app(app), m_main(main) {
    connect(&m_measurement, &RealTimeMeasurement::firstSample, this, &RealTimeDisplay::firstSample);
    connect(&m_measurement, &RealTimeMeasurement::sampleAdded, this, &RealTimeDisplay::sampleAdded);
    connect(&m_measurement, &RealTimeMeasurement::statusChanged, this, &RealTimeDisplay::statusChanged);
}

void RealTimeDisplay::openStartDialog() {
    if (m_startDialog && m_startDialog->isVisible()) {
        m_startDialog->raise();
        return;
    }
    const LoggerStatus current = m_app.currentStatus().value_or(LoggerStatus());
    m_startDialog = new RealTimeStartDialog(current.model, &m_main);
    m_startDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_startDialog->setWindowModality(Qt::ApplicationModal);
    connect(m_startDialog, &RealTimeStartDialog::startRequested, this, &RealTimeDisplay::start);
    m_startDialog->open();
}

void RealTimeDisplay::start(const QString& intervalText) {
    m_window.clear();
    m_follow = RealTimeFollow(RealTimeMeasurement::intervalOfText(intervalText).dayFraction());
    m_measurement.realStart(intervalText);
}

void RealTimeDisplay::firstSample() {
    DataWindow* window = m_main.openDataWindow(m_measurement.takeData());
    if (window == nullptr) {
        m_measurement.realEnd();
        return;
    }
    m_window = window;
    connect(window->realCommand(), &QPushButton::clicked, this, &RealTimeDisplay::endClicked);
    connect(window->realAutoCheck(), &QCheckBox::clicked, this, &RealTimeDisplay::applyAutoScroll);
    connect(window, &DataWindow::formQueryUnload, this, &RealTimeDisplay::windowClosing);
    setRunningControls(true);
}

void RealTimeDisplay::sampleAdded(int rows) {
    if (!m_window || m_window->baseData() == nullptr) return;
    m_follow.follow(*m_window->baseData(), rows);
    applyAutoScroll();
    m_window->infoUpdate();
}

// With automatic scrolling the graph shows the moving window and the range of
// each channel's values in it, and takes no display changes from the user.
void RealTimeDisplay::applyAutoScroll() {
    if (!m_window || m_window->baseData() == nullptr) return;
    GraphView* graph = m_window->graphView();
    if (!m_window->realAutoCheck()->isChecked() || m_measurement.status() != 1) {
        graph->setDispChangeEnableFrag(true);
        return;
    }
    const DataSet& data = *m_window->baseData();
    graph->timeAxis.setDisplayDate(m_follow.windowStart(), m_follow.windowEnd());
    for (int c = 1; c <= data.channelCount() && c <= graph->valueAxes.count(); ++c) {
        const Channel& channel = data.channel(c);
        graph->valueAxes.item(c)->setValueRangeWithMargin(channel.convertedValue(m_follow.lowestRow(c)),
                                                          channel.convertedValue(m_follow.highestRow(c)));
    }
    graph->setDispChangeEnableFrag(false);
    graph->requestRedraw();
}

void RealTimeDisplay::setRunningControls(bool running) {
    if (!m_window) return;
    RealTimeFrame* frame = m_window->realFrame();
    m_window->realCommand()->setEnabled(running);
    frame->setEnabled(running);
    frame->setVisible(running);
    m_window->fileSaveCommand()->setEnabled(!running);
    m_window->graphPrintOutCommandEnabled(!running);
    m_window->realAutoCheck()->setEnabled(running);
    m_window->realAutoCheck()->setChecked(running);
    if (!running) m_window->graphView()->setDispChangeEnableFrag(true);
    m_window->formResize();
}

void RealTimeDisplay::statusChanged() {
    if (m_measurement.status() == 0) setRunningControls(false);
}

// The window's end button: stop, then offer to save what was collected.
void RealTimeDisplay::endClicked() {
    m_measurement.realEnd();
    if (m_window) m_window->fileSaveCheck();
}

// Closing the window stops at once, without the save question of the end (the
// window's own closing asks).
void RealTimeDisplay::windowClosing() {
    if (m_measurement.status() == 1) m_measurement.realEnd();
    m_window.clear();
}

} // namespace talix
