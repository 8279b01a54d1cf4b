/*
 * Tests ApplicationStatus against a pluggable fake adapter library, an in-memory link, a manual
 * clock and a recording UI. The tests cover finding the logger's adapter, losing it, and keeping
 * status records. Time moves only through ticks, each a hardCheck followed by a 100 ms clock
 * advance, so the expected counts follow from the number of ticks.
 */
#include "app/application_status.h"
#include "app/job_reactions.h"
#include "device/adapter_library.h"
#include "device/logger_jobs.h"
#include "support/manual_clock.h"
#include "support/memory_link.h"
#include "support/recording_ui.h"

#include "support/qt_print_to.h"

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
    int adapterCount() override {
        // A count override of zero or more replaces the list size, to report a count the list does
        // not hold.
        return countOverride >= 0 ? countOverride : static_cast<int>(plugged.size());
    }
    QString adapterSerialNumber(int index) override {
        // Counts every serial read, which shows when a scan ran.
        ++serialReads;
        return valid(index) ? plugged[static_cast<std::size_t>(index)].serial : QString();
    }
    QString adapterDescription(int index) override {
        return valid(index) ? QStringLiteral("adapter") : QString();
    }
    int adapterComPortNumber(int index) override {
        return valid(index) ? plugged[static_cast<std::size_t>(index)].port : 0;
    }
    // Records the index of each pin call, to check which adapter got the pulse.
    void setAdapterPins(int index, int, int, int, int) override { pinIndexes.push_back(index); }

    std::vector<Adapter> plugged;
    int countOverride = -1;
    int serialReads = 0;
    std::vector<int> pinIndexes;

private:
    bool valid(int index) const { return index >= 0 && index < static_cast<int>(plugged.size()); }
};

class ApplicationStatusTest : public ::testing::Test {
public:
    // Members are built in declaration order: the clock before the link that uses it, the four
    // helpers before app, and app before the reactions and spies.
    ApplicationStatusTest()
        : link(clock), app(adapters, link, clock, ui), reactions(app.commandSet(), ui, ui),
          updates(&app, &ApplicationStatus::statusDisplayRequested),
          disconnections(&app, &ApplicationStatus::disconnected) {}

    // The main window's detection timer: a tick every 100 ms.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            app.hardCheck();
            clock.advance(100);
        }
    }

    ManualClock clock;
    MemoryLink link;
    PluggableAdapters adapters;
    RecordingUi ui;
    ApplicationStatus app;
    JobReactions reactions;
    QSignalSpy updates;
    QSignalSpy disconnections;
};

} // namespace

TEST_F(ApplicationStatusTest, NothingHappensWithoutTheLoggersAdapter) {
    ticks(10);
    EXPECT_FALSE(app.isConnected());
    EXPECT_EQ(adapters.serialReads, 0);
    // Neither of these serials is taken as the logger's adapter.
    adapters.plugged = {{"A9XYZ", 3}, {"FT0001", 4}};
    ticks(10);
    EXPECT_FALSE(app.isConnected());
    EXPECT_TRUE(app.adapterRecord().serialNumber.isEmpty());
    // Each scan reads both devices, 100 ms apart; ticks during a scan are skipped.
    EXPECT_EQ(adapters.serialReads, 10);
    EXPECT_TRUE(ui.events.isEmpty());
    EXPECT_TRUE(link.openAttempts().empty());
}

TEST_F(ApplicationStatusTest, PluggingInConnectsAndPullingOutDisconnects) {
    adapters.plugged = {{"A9XYZ", 3}, {"KZT00042", 5}};
    ticks(1);
    EXPECT_FALSE(app.isConnected()); // the scan waits 100 ms per device
    ticks(1);
    ASSERT_TRUE(app.isConnected());
    const AdapterRecord record = app.adapterRecord();
    EXPECT_EQ(record.serialNumber, QStringLiteral("KZT00042"));
    EXPECT_EQ(record.description, QStringLiteral("adapter"));
    // The device index is the adapter's position in the plugged list.
    EXPECT_EQ(record.deviceIndex, 1);
    EXPECT_EQ(record.comPortNumber, 5);
    EXPECT_EQ(ui.events.front(), QStringLiteral("panel:off")); // the connection job started

    const int reads = adapters.serialReads;
    ticks(5);
    EXPECT_EQ(adapters.serialReads, reads);                   // a recorded adapter is not looked for again
    EXPECT_EQ(adapters.pinIndexes, std::vector<int>({1, 1})); // the pulse went to the recorded adapter

    // A published status, used below to check that it outlives the disconnection.
    LoggerStatus published;
    published.recognitionName = QStringLiteral("ENG1");
    app.publishStatus(published);

    // The logger's adapter goes, a foreign one stays: still connected.
    adapters.plugged = {{"A9XYZ", 3}};
    ticks(3);
    EXPECT_TRUE(app.isConnected());

    // Counted just before, so the one extra update comes from the disconnection.
    const int updatesBefore = static_cast<int>(updates.count());
    adapters.plugged.clear();
    ticks(1);
    EXPECT_FALSE(app.isConnected());
    EXPECT_TRUE(app.adapterRecord().serialNumber.isEmpty());
    EXPECT_EQ(updates.count(), updatesBefore + 1);
    EXPECT_EQ(disconnections.count(), 1); // a running measurement ends on it
    ASSERT_TRUE(app.currentStatus());
    EXPECT_EQ(app.currentStatus()->recognitionName,
              QStringLiteral("ENG1")); // the last status stays
    // The command set's work status loses the name, while the current status keeps it.
    EXPECT_FALSE(app.commandSet().workStatus().recognitionName);

    // Plugging it in again starts over.
    adapters.plugged = {{"KZT00042", 5}};
    // Two ticks again, as for the first connection.
    ticks(2);
    EXPECT_TRUE(app.isConnected());
}

TEST_F(ApplicationStatusTest, OnlyTheLowSixteenBitsOfTheCountAreUsed) {
    adapters.plugged = {{"KZT1", 1}};
    ticks(2);
    ASSERT_TRUE(app.isConnected());
    // 65536 has zero in its low sixteen bits, so the count reads as no adapters and the logger's
    // adapter is lost.
    adapters.countOverride = 65536;
    ticks(1);
    EXPECT_FALSE(app.isConnected());
}

TEST_F(ApplicationStatusTest, StatusRecordsAreKeptAndHandedOutAsCopies) {
    EXPECT_FALSE(app.currentStatus());
    EXPECT_FALSE(app.requestStatus());

    LoggerStatus status;
    status.loopCount = 2;
    app.publishStatus(status);
    EXPECT_EQ(updates.count(), 1);
    // Changing the local after publishing, or changing the returned copy, leaves the stored record
    // as it was.
    status.loopCount = 3;
    auto copy = app.currentStatus();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->loopCount, 2);
    copy->loopCount = 4;
    EXPECT_EQ(app.currentStatus()->loopCount, 2);

    LoggerStatus request;
    request.recordInterval = 10;
    app.setRequestStatus(request);
    // The request is stored as its own copy too.
    request.recordInterval = 20;
    EXPECT_EQ(app.requestStatus()->recordInterval, 10);
    EXPECT_EQ(updates.count(), 1); // a request does not redraw the panel
}

TEST_F(ApplicationStatusTest, PortNumberAboveSixteenStaysConnectedWithTheMessage) {
    // Port 17: the adapter counts as connected, but one message is shown, no pin pulse or open is
    // tried and the panel stays disabled.
    adapters.plugged = {{"KZT1", 17}};
    ticks(5);
    EXPECT_TRUE(app.isConnected());
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(adapters.pinIndexes.empty());
    EXPECT_TRUE(link.openAttempts().empty());
    EXPECT_FALSE(ui.panelEnabled);
}
