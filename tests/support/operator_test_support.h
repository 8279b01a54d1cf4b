#pragma once
// The application's windows against a simulated logger: the start-up of the
// program with a demo logger that the test plugs in and pulls out, the lines the
// logger receives, waits that serve the event loop, and the message boxes shown.
#include "app/adapter_choice.h"
#include "app/application_status.h"
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "data/channel_kind.h"
#include "data/data_set.h"
#include "device/adapter_library.h"
#include "device/command_channel.h"
#include "model/logger_status.h"
#include "realtime/measurement_journal.h"
#include "sim/simulated_adapter.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/operation_panel.h"
#include "ui/main_window/status_picture.h"
#include "ui/main_window/talix_application.h"

#include "support/logger_on_pty.h"
#include "support/qt_gui_print_to.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace talix::test {

// The message boxes on screen, oldest first.
inline QList<QMessageBox*> shownMessageBoxes(const QWidget& owner) {
    QList<QMessageBox*> shown;
    for (QMessageBox* box : owner.findChildren<QMessageBox*>())
        if (box->isVisible()) shown << box;
    return shown;
}

inline QPushButton* boxButton(QMessageBox* box, QMessageBox::StandardButton which) {
    return qobject_cast<QPushButton*>(box->button(which));
}

// A small data set of n one-minute points of the temperature kind (no
// operating-time tab), downloaded and saved, with a recognition name for its caption.
inline std::unique_ptr<DataSet> smallDataSet(int n, const QString& name) {
    auto data = std::make_unique<DataSet>();
    Channel channel;
    channel.kind.setNumber(ChannelKind::kTemperatureC);
    for (int i = 0; i < n; ++i) {
        data->times.append(45000.0 + i / 1440.0);
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
        channel.append(20.0 + i);
    }
    data->addChannel(std::move(channel));
    auto status = std::make_shared<LoggerStatus>();
    status->model.model = 3;
    status->recognitionName = name;
    data->setStatus(std::move(status));
    data->setOrigin(DataSet::kDownload);
    data->saved = true; // closing the window asks nothing
    return data;
}

// The application as the program starts it, on one simulated logger (the demo
// recording) that is not plugged in until the test says so.
class OperatorWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(settingsFilePath(appName()));
        QDir(MeasurementJournal::folder()).removeRecursively(); // no measurement of another test is offered
        logger = loggerOnPty(demoRecording, &context, [this](const QByteArray& line) {
            lines << QString::fromLatin1(line).trimmed();
        });
        startApplication();
        // The window system activates the main window later; until it has, a focus
        // change it brings can still move the active data window under a test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
    }

    // The application on the simulated logger, its windows shown. Only the
    // simulator's port resolves: a machine's own adapters are never touched.
    void startApplication() {
        talix = std::make_unique<TalixApplication>([this](PortResolver& resolver) {
            AdapterChoice demo;
            demo.kind = AdapterChoice::Kind::Demo;
            return createAdapterLibrary(demo, resolver, logger.get());
        });
        talix->show();
    }

    void TearDown() override {
        talix.reset();
        logger.reset();
    }

    MainWindow& mainWindow() { return talix->mainWindow(); }
    OperationPanel& panel() { return talix->panel(); }
    StatusPicture& picture() { return *panel().statusDisplay(); }
    ApplicationStatus& appStatus() { return talix->status(); }

    // No job running: the panel enabled and the channel idle.
    bool idle() { return panel().isEnabled() && !appStatus().channel().isRunning(); }

    // Plugs the logger in and waits until its status is shown.
    bool plugInAndConnect() {
        if (!logger->plugIn()) return false;
        return waitFor([this] {
            return appStatus().isConnected() && appStatus().currentStatus().has_value() && idle();
        });
    }

    // Clicks the update button and waits until the status read has been shown.
    bool readStatusAgain() {
        QSignalSpy redraws(&appStatus(), &ApplicationStatus::statusDisplayRequested);
        panel().refreshButton()->click();
        return waitFor([&] { return redraws.count() > 0 && idle(); });
    }

    bool demoRecording = true; // else a new logger: stopped, nothing recorded
    QObject context;
    QStringList lines; // received by the logger, without surrounding blanks
    std::unique_ptr<sim::SimulatedAdapter> logger;
    std::unique_ptr<TalixApplication> talix;
};

} // namespace talix::test
