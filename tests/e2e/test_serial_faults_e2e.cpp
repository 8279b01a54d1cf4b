// Replies that never end, on the real serial stack against the simulated logger:
// bytes without a carriage return, a byte every half second, a reply longer than
// the receive buffer. Each transaction ends by itself with "TimeOut" within the
// resends' reply deadlines, and the next one works again.
#include "device/command_channel.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "e2e_rig.h"

#include "support/qt_print_to.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace talix;
using namespace talix::test;

TEST(EndToEnd, RepliesThatNeverEndTimeOutWithinTheirDeadlines) {
    // Every try of the first command may take its whole reply deadline, then the
    // silence before the resend; a margin for a loaded machine.
    constexpr int kLimitMs = CommandChannel::kResendLimit * (CommandChannel::kReplyDeadlineMs + 1500) + 5000;
    const sim::Fault noise = sim::Fault::onCode(sim::FaultKind::GarbagePrefix, "00", 0);
    const struct {
        const char* what;
        std::vector<sim::Fault> faults;
        bool quietAfter; // the logger has nothing left to send once the faults are cleared
    } cases[] = {
        {"bytes without a carriage return", {noise.withGarbage(std::string(200'000, 'A'))}, true},
        // With its carriage return in the same read: still more than a reply can be.
        {"a reply longer than the receive buffer",
         {noise.withGarbage(std::string(CommandChannel::kReceiveBufferBytes + 100, '7'))},
         true},
        // Each try's bytes keep coming long after its deadline (the last case: the
        // logger goes on trickling them).
        {"a byte every half second",
         {noise.withGarbage(std::string(3000, 'A')),
          sim::Fault::onCode(sim::FaultKind::SplitReply, "00", 0).withPieces(1, 500)},
         false},
    };
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.startDemo(false);
    ASSERT_TRUE(rig.connectLogger());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig.ui.events.clear();
        for (const sim::Fault& fault : c.faults)
            logger.server().faults().add(fault);
        QElapsedTimer elapsed;
        elapsed.start();
        rig.app->commandSet().startJob(LoggerJob::ReadStatus);
        ASSERT_TRUE(
            rig.waitFor([&] { return !rig.ui.messages().isEmpty() && rig.ui.panelEnabled; }, kLimitMs));
        EXPECT_LT(elapsed.elapsed(), kLimitMs);
        EXPECT_EQ(rig.ui.messages(), QStringList{CommandChannel::timeoutReply()});
        EXPECT_EQ(rig.lines(), QStringList(CommandChannel::kResendLimit, QStringLiteral("00 ")));

        // The line is quiet again: the next status read goes through.
        logger.server().faults().clear();
        if (!c.quietAfter) continue;
        rig.pause(300);
        rig.ui.events.clear();
        rig.app->commandSet().startJob(LoggerJob::ReadStatus);
        ASSERT_TRUE(rig.waitForIdle());
        EXPECT_TRUE(rig.ui.messages().isEmpty()) << rig.ui.messages().join(QLatin1Char('|')).toStdString();
    }
}
