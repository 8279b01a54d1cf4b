/*
 * Drives ApplicationStatus tick by tick, with fake adapters, an in-memory link, a recording UI and
 * real-time hooks all on one manual clock. The tests fix when the logger's adapter is recognised
 * and when the connection drops. They also cover how status records are copied and what happens
 * for a port number above 16.
 */
#include "app/application_status.h"
#include "device/adapter_library.h"
#include "device/command_kzt02001.h"
#include "manual_clock.h"
#include "memory_link.h"
#include "recording_ui.h"

#include "qt_printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace talix;
using namespace talix::test;

namespace {

// Adapters that a test plugs in and pulls out.
class PluggableAdapters : public AdapterLibrary {
public:
    struct Adapter {
        QString serial;
        int port;
    };
    // count_override, when not negative, replaces the real count, so a test can report counts no
    // list could have.
    int AdapterCount() override {
        return count_override >= 0 ? count_override : static_cast<int>(plugged.size());
    }
    QString AdapterSerialNumber(int index) override {
        // Counts every serial lookup, so tests can see when scanning happens.
        ++serial_reads;
        return Valid(index) ? plugged[static_cast<std::size_t>(index)].serial : QString();
    }
    QString AdapterDescription(int index) override {
        return Valid(index) ? QStringLiteral("adapter") : QString();
    }
    int AdapterComPortNumber(int index) override {
        return Valid(index) ? plugged[static_cast<std::size_t>(index)].port : 0;
    }
    void SetAdapterPins(int index, int, int, int, int) override { pin_indexes.push_back(index); }

    std::vector<Adapter> plugged;
    int count_override = -1;
    int serial_reads = 0;
    std::vector<int> pin_indexes;

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(plugged.size()); }
};

class ApplicationStatusTest : public ::testing::Test {
public:
    // Members are built in declaration order, so the clock, link, adapters, UI and hooks exist
    // before app. The spy, which counts UpdateTALIXInfomationRequested, connects after it.
    ApplicationStatusTest()
        : link(clock), app(adapters, link, clock, ui),
          updates(&app, &ApplicationStatus::UpdateTALIXInfomationRequested) {
        app.SetRealTimeHooks(&realtime);
    }

    // The main window's detection timer: a tick every 100 ms.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            // HardCheck runs before the 100 ms advance, as a timer tick followed by the wait to
            // the next one.
            app.HardCheck();
            clock.Advance(100);
        }
    }

    ManualClock clock;
    MemoryLink link;
    PluggableAdapters adapters;
    RecordingUi ui;
    RecordingRealTime realtime;
    ApplicationStatus app;
    QSignalSpy updates;
};

} // namespace

TEST_F(ApplicationStatusTest, NothingHappensWithoutTheLoggersAdapter) {
    Ticks(10);
    EXPECT_FALSE(app.IsConnected());
    EXPECT_EQ(adapters.serial_reads, 0);
    adapters.plugged = {{"A9XYZ", 3}, {"FT0001", 4}};
    Ticks(10);
    EXPECT_FALSE(app.IsConnected());
    EXPECT_TRUE(app.GetAdapterRecord().SerialNumber.isEmpty());
    // Each scan reads both devices, 100 ms apart; ticks during a scan are skipped.
    EXPECT_EQ(adapters.serial_reads, 10);
    EXPECT_TRUE(ui.events.isEmpty());
    EXPECT_TRUE(link.OpenAttempts().empty());
}

TEST_F(ApplicationStatusTest, PluggingInConnectsAndPullingOutDisconnects) {
    adapters.plugged = {{"A9XYZ", 3}, {"KZT00042", 5}};
    Ticks(1);
    EXPECT_FALSE(app.IsConnected()); // the scan waits 100 ms per device
    Ticks(1);
    ASSERT_TRUE(app.IsConnected());
    const AdapterRecord record = app.GetAdapterRecord();
    EXPECT_EQ(record.SerialNumber, QStringLiteral("KZT00042"));
    EXPECT_EQ(record.Description, QStringLiteral("adapter"));
    // DeviceIndex is the 0-based position of the recognised adapter in the list.
    EXPECT_EQ(record.DeviceIndex, 1);
    EXPECT_EQ(record.ComPortNumber, 5);
    EXPECT_EQ(ui.events.front(), QStringLiteral("panel:off")); // the connection job started

    const int reads = adapters.serial_reads;
    Ticks(5);
    EXPECT_EQ(adapters.serial_reads, reads);                   // a recorded adapter is not looked for again
    EXPECT_EQ(adapters.pin_indexes, std::vector<int>({1, 1})); // the pulse went to the recorded adapter

    Class_HardStatus published;
    published.HARDSTAT_RECOGNITION_NAME = QStringLiteral("ENG1");
    app.PublishStatus(published);

    // The logger's adapter goes, a foreign one stays: still connected.
    adapters.plugged = {{"A9XYZ", 3}};
    Ticks(3);
    EXPECT_TRUE(app.IsConnected());

    realtime.running = true;
    const int updatesBefore = static_cast<int>(updates.count());
    adapters.plugged.clear();
    // The connection drops within one tick only once no adapter remains. That ends the running
    // real-time measurement once and emits one update.
    Ticks(1);
    EXPECT_FALSE(app.IsConnected());
    EXPECT_TRUE(app.GetAdapterRecord().SerialNumber.isEmpty());
    EXPECT_EQ(updates.count(), updatesBefore + 1);
    EXPECT_EQ(realtime.ends, 1);
    ASSERT_TRUE(app.GetCurrentStatus());
    EXPECT_EQ(app.GetCurrentStatus()->HARDSTAT_RECOGNITION_NAME,
              QStringLiteral("ENG1")); // the last status stays
    // The command set's working status loses its recognition name on disconnect.
    EXPECT_FALSE(app.CommandSet().WorkStatus().HARDSTAT_RECOGNITION_NAME);

    // Plugging it in again starts over.
    adapters.plugged = {{"KZT00042", 5}};
    Ticks(2);
    EXPECT_TRUE(app.IsConnected());
}

TEST_F(ApplicationStatusTest, OnlyTheLowSixteenBitsOfTheCountAreUsed) {
    adapters.plugged = {{"KZT1", 1}};
    Ticks(2);
    ASSERT_TRUE(app.IsConnected());
    // 65536 is 0x10000, whose low sixteen bits are zero, so the next tick sees no adapter and
    // disconnects.
    adapters.count_override = 65536;
    Ticks(1);
    EXPECT_FALSE(app.IsConnected());
}

TEST_F(ApplicationStatusTest, StatusRecordsAreKeptAndHandedOutAsCopies) {
    EXPECT_FALSE(app.GetCurrentStatus());
    EXPECT_FALSE(app.GetRequestStatus());

    Class_HardStatus status;
    status.HARDSTAT_LOOP_COUNT = 2;
    app.PublishStatus(status);
    // Publishing stores a copy and emits one update. Later changes to the local record and to the
    // returned copy do not reach the stored one.
    EXPECT_EQ(updates.count(), 1);
    status.HARDSTAT_LOOP_COUNT = 3;
    auto copy = app.GetCurrentStatus();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->HARDSTAT_LOOP_COUNT, 2);
    copy->HARDSTAT_LOOP_COUNT = 4;
    EXPECT_EQ(app.GetCurrentStatus()->HARDSTAT_LOOP_COUNT, 2);

    Class_HardStatus request;
    request.HARDSTAT_REC_INTERVAL_VAL = 10;
    // The request is copied in the same way.
    app.SetRequestStatus(request);
    request.HARDSTAT_REC_INTERVAL_VAL = 20;
    EXPECT_EQ(app.GetRequestStatus()->HARDSTAT_REC_INTERVAL_VAL, 10);
    EXPECT_EQ(updates.count(), 1); // a request does not redraw the panel
}

TEST_F(ApplicationStatusTest, PortNumberAboveSixteenStaysConnectedWithTheMessage) {
    adapters.plugged = {{"KZT1", 17}};
    // Over five ticks the port-17 adapter stays connected and the message is shown only once. No
    // pulse or open is attempted, and the panel is left disabled.
    Ticks(5);
    EXPECT_TRUE(app.IsConnected());
    EXPECT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(adapters.pin_indexes.empty());
    EXPECT_TRUE(link.OpenAttempts().empty());
    EXPECT_FALSE(ui.panel_enabled);
}
