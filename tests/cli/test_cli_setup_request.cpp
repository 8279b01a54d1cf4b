// What the set-up commands send and refuse, judged against a status record:
// the rules of models the simulated logger cannot play, and the edges.
#include "cli/setup_request.h"

#include "core/day_time.h"
#include "device/logger_job.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <functional>

namespace talix::test {

namespace {

// Model numbers as LoggerStatus.model.model holds them; the messages below show the model name
// each one gives.
constexpr int kZr30v = 0;
constexpr int kMt710a = 2;  // no usage modes
constexpr int kMt930tk = 5; // 5 seconds at least
// The same moment as the device tests' clock line. The reservation window is counted from it.
const double kNow = makeDayNumber(2024, 6, 11, 12, 0, 30);

// A stopped logger whose data were downloaded, with a good battery.
LoggerStatus stoppedLogger(int model = kZr30v) {
    // Every field the planner reads is set, so each case changes only what it tests.
    LoggerStatus s;
    s.model.model = model;
    s.operationState = OperationState::Stopped;
    s.reservationState = ReservationState::None;
    s.batteryState = BatteryState::Normal;
    s.batteryVoltage = 3.0;
    // 120 points: the never-downloaded refusals quote this count.
    s.memoryPointer = 120;
    s.loopCount = 0;
    // Downloaded, so start and set-interval go ahead unless a case changes this.
    s.downloadState = DownloadState::Downloaded;
    s.recordInterval = 30;
    s.recordIntervalUnit = IntervalUnit::Seconds;
    s.recordModeSetting = RecordMode::Loop;
    s.recognitionName = QStringLiteral("ENG1");
    s.usageMode = UsageMode::WithPowerCase;
    return s;
}

// Only the command is chosen; every other option is left at its default, so the logger's own
// settings are kept.
SetupOptions optionsOf(SetupCommand command) {
    SetupOptions options;
    options.command = command;
    return options;
}

// The reason, or empty when the plan goes ahead.
QString reasonOf(const std::variant<SetupPlan, CliResult>& planned, int* code = nullptr) {
    // planSetup yields either a plan or a CliResult. Only the CliResult has a reason and a code,
    // so a plan maps to an empty reason and kExitSuccess.
    const CliResult* failure = std::get_if<CliResult>(&planned);
    if (code) *code = failure ? failure->code : kExitSuccess;
    return failure ? failure->reason : QString();
}

} // namespace

TEST(CliSetupRequest, StartIsRefusedAsTheOperationPanelRefusesIt) {
    struct Case {
        const char* name;
        std::function<void(LoggerStatus&)> change;
        bool discard;
        QString reason; // empty: the start goes ahead
    };
    // The battery cases mark the edge. 2.5 V is refused and 2.6 V is not, a Low state refuses even
    // at 3.0 V, and an unread voltage refuses with the value left out.
    const Case cases[] = {
        {"stopped, downloaded", [](LoggerStatus&) {}, false, {}},
        {"paused", [](LoggerStatus& s) { s.operationState = OperationState::Paused; }, false,
         "the logger is not stopped (一時停止中): stop and download the recording first (talix-cli "
         "download)"},
        {"points never downloaded", [](LoggerStatus& s) { s.downloadState = DownloadState::NotDownloaded; },
         false,
         "the logger holds 120 points never downloaded (一度もダウンロードしていないデータがあります): "
         "download the data first (talix-cli download), or give --discard to start and lose it"},
        {"one point never downloaded",
         [](LoggerStatus& s) {
             // One point: the message uses the singular.
             s.memoryPointer = 1;
             s.downloadState = DownloadState::NotDownloaded;
         },
         false,
         "the logger holds 1 point never downloaded (一度もダウンロードしていないデータがあります): "
         "download the data first (talix-cli download), or give --discard to start and lose it"},
        {"points never downloaded, --discard",
         [](LoggerStatus& s) { s.downloadState = DownloadState::NotDownloaded; },
         true,
         {}},
        {"no points, flagged as not downloaded",
         [](LoggerStatus& s) {
             // With no points to lose, the not-downloaded flag alone does not stop a start.
             s.memoryPointer = 0;
             s.downloadState = DownloadState::NotDownloaded;
         },
         false,
         {}},
        {"the logger reports a low battery", [](LoggerStatus& s) { s.batteryState = BatteryState::Low; },
         false, "the logger's battery is low (3.0V): 電池を交換してください"},
        {"2.5 V", [](LoggerStatus& s) { s.batteryVoltage = 2.5; }, false,
         "the logger's battery is low (2.5V): 電池を交換してください"},
        {"2.6 V", [](LoggerStatus& s) { s.batteryVoltage = 2.6; }, false, {}},
        {"a voltage that was not read", [](LoggerStatus& s) { s.batteryVoltage.reset(); }, false,
         "the logger's battery is low: 電池を交換してください"},
        // A reservation comes first, as on the panel; a low battery comes last.
        {"reserved and never downloaded",
         [](LoggerStatus& s) {
             // --discard clears the download refusal, so the failure can only come from the
             // reservation.
             s.reservationState = ReservationState::Registered;
             s.downloadState = DownloadState::NotDownloaded;
         },
         true,
         "a recording is reserved on the logger (予約登録中): cancel the reservation first (talix-cli "
         "cancel-reservation)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerStatus status = stoppedLogger();
        c.change(status);
        SetupOptions options = optionsOf(SetupCommand::Start);
        options.discard = c.discard;
        int code = 0;
        EXPECT_EQ(reasonOf(planSetup(options, status, kNow, 0), &code), c.reason);
        // Every refusal of a start is a device failure, never a usage error.
        EXPECT_EQ(code, c.reason.isEmpty() ? kExitSuccess : kExitDeviceFailure);
    }
}

// The logger keeps no interval of its recorded points: a new one would re-time
// a recording never downloaded.
TEST(CliSetupRequest, SetIntervalIsRefusedOverARecordingNeverDownloaded) {
    // The 120 comes from stoppedLogger's points.
    const QString refusal =
        "the logger holds 120 points never downloaded (一度もダウンロードしていないデータがあります); a new "
        "interval loses their times: download the data first (talix-cli download), or give --discard to "
        "change it and lose them";
    struct Case {
        const char* name;
        std::function<void(LoggerStatus&)> change;
        bool discard;
        QString reason; // empty: the interval is sent
    };
    const Case cases[] = {
        {"downloaded", [](LoggerStatus&) {}, false, {}},
        {"never downloaded", [](LoggerStatus& s) { s.downloadState = DownloadState::NotDownloaded; }, false,
         refusal},
        {"never downloaded, --discard",
         [](LoggerStatus& s) { s.downloadState = DownloadState::NotDownloaded; },
         true,
         {}},
        {"no points, flagged as not downloaded",
         [](LoggerStatus& s) {
             // No points, so there are no times to lose and no refusal.
             s.memoryPointer = 0;
             s.downloadState = DownloadState::NotDownloaded;
         },
         false,
         {}},
        // A recording logger takes no interval at all: that comes first.
        {"recording, never downloaded",
         [](LoggerStatus& s) {
             // Recording, with --discard: --discard covers only the download check, so the
             // not-stopped refusal still applies.
             s.operationState = OperationState::Recording;
             s.downloadState = DownloadState::NotDownloaded;
         },
         true,
         "the logger is not stopped (記録中): it takes a new interval only while stopped; stop the "
         "recording first (talix-cli download)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerStatus status = stoppedLogger();
        c.change(status);
        SetupOptions options = optionsOf(SetupCommand::SetInterval);
        // 5 minutes is on the ZR-30V's list (1m to 10m), so the interval value itself never causes
        // a refusal.
        options.interval = IntervalText{IntervalUnit::Minutes, 5};
        options.discard = c.discard;
        const std::variant<SetupPlan, CliResult> planned = planSetup(options, status, kNow, 0);
        int code = 0;
        EXPECT_EQ(reasonOf(planned, &code), c.reason);
        EXPECT_EQ(code, c.reason.isEmpty() ? kExitSuccess : kExitDeviceFailure);
        // When a plan comes back, it must be the SetInterval job carrying exactly 5 minutes.
        if (const SetupPlan* plan = std::get_if<SetupPlan>(&planned)) {
            EXPECT_EQ(plan->job, LoggerJob::SetInterval);
            EXPECT_EQ(plan->request.recordInterval, 5);
            EXPECT_EQ(plan->request.recordIntervalUnit, IntervalUnit::Minutes);
        }
    }
}

TEST(CliSetupRequest, ValuesTheModelDoesNotOfferAreBadCommandLines) {
    struct Case {
        const char* name;
        int model;
        SetupCommand command;
        std::function<void(SetupOptions&)> set;
        QString reason; // empty: fine
    };
    // Builds a setter for one interval; interval(IntervalUnit::Seconds, 4), for example, sets 4s.
    const auto interval = [](IntervalUnit unit, int value) {
        return [unit, value](SetupOptions& o) { o.interval = IntervalText{unit, value}; };
    };
    // For the MT930-TK, 4s is refused and 5s accepted. On the ZR-30V, 60s is refused because
    // seconds run only to 59, 11m falls between 10m and 15m, and 240m is the longest accepted.
    const Case cases[] = {
        {"usage mode of the voltage logger",
         kZr30v,
         SetupCommand::Start,
         [](SetupOptions& o) { o.usageMode = UsageMode::Alone; },
         {}},
        {"usage mode of a model without", kMt710a, SetupCommand::Start,
         [](SetupOptions& o) { o.usageMode = UsageMode::Alone; }, "--usage: the MT710-A has no usage modes"},
        {"below the model's shortest", kMt930tk, SetupCommand::Start, interval(IntervalUnit::Seconds, 4),
         "--interval 4s is not one of the MT930-TK's intervals (5s to 59s; 1m to 10m, 15m, 20m, 30m, 40m, "
         "50m, "
         "60m, 90m, 120m, 180m, 240m)"},
        {"the model's shortest", kMt930tk, SetupCommand::SetInterval, interval(IntervalUnit::Seconds, 5), {}},
        {"60 seconds", kZr30v, SetupCommand::SetInterval, interval(IntervalUnit::Seconds, 60),
         "60s is not one of the ZR-30V's intervals (1s to 59s; 1m to 10m, 15m, 20m, 30m, 40m, 50m, 60m, 90m, "
         "120m, 180m, 240m)"},
        {"a minute value off the list", kZr30v, SetupCommand::SetInterval,
         interval(IntervalUnit::Minutes, 11),
         "11m is not one of the ZR-30V's intervals (1s to 59s; 1m to 10m, 15m, 20m, 30m, 40m, 50m, 60m, 90m, "
         "120m, 180m, 240m)"},
        {"the longest", kZr30v, SetupCommand::Start, interval(IntervalUnit::Minutes, 240), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupOptions options = optionsOf(c.command);
        c.set(options);
        int code = 0;
        // Only the model differs from the good status. These refusals are usage errors, not device
        // failures.
        EXPECT_EQ(reasonOf(planSetup(options, stoppedLogger(c.model), kNow, 0), &code), c.reason);
        EXPECT_EQ(code, c.reason.isEmpty() ? kExitSuccess : kExitUsage);
    }
}

TEST(CliSetupRequest, AReservedStartLiesInTheWindow) {
    struct Case {
        double at;
        bool inside;
    };
    // kNow is 12:00:30, so 12:00 has passed and 12:01 is the first minute accepted. A month on,
    // 11:59 is the last accepted and 12:00 is outside.
    const Case cases[] = {
        {makeDayNumber(2024, 6, 11, 12, 0), false},
        {makeDayNumber(2024, 6, 11, 12, 1), true},
        {makeDayNumber(2024, 7, 11, 11, 59), true},
        {makeDayNumber(2024, 7, 11, 12, 0), false},
    };
    for (const Case& c : cases) {
        // A trace key from month and minute: 600, 601, 759 and 700 tell the four cases apart.
        SCOPED_TRACE(splitDayNumber(c.at).month * 100 + splitDayNumber(c.at).minute);
        SetupOptions options = optionsOf(SetupCommand::Start);
        options.reservedStart = c.at;
        const std::variant<SetupPlan, CliResult> planned = planSetup(options, stoppedLogger(), kNow, 0);
        // Only whether a plan comes back is checked; the reason is printed if that check fails.
        EXPECT_EQ(std::holds_alternative<SetupPlan>(planned), c.inside) << reasonOf(planned).toStdString();
    }
}

TEST(CliSetupRequest, AStartRequestIsTheLoggersStatusWithTheChoicesMade) {
    LoggerStatus status = stoppedLogger();
    // An alarm limit with a fraction, to show the rounding in the request.
    status.alarmUpperCelsius = 35.5;
    SetupOptions options = optionsOf(SetupCommand::Start);
    // With no choices made, the request copies the status, and an immediate start becomes
    // StartRecording.
    const SetupPlan kept = std::get<SetupPlan>(planSetup(options, status, kNow, 0));
    EXPECT_EQ(kept.job, LoggerJob::StartRecording);
    EXPECT_EQ(kept.request.recognitionName, QStringLiteral("ENG1"));
    EXPECT_EQ(kept.request.recordModeSetting, RecordMode::Loop);
    EXPECT_EQ(kept.request.usageMode, UsageMode::WithPowerCase);
    EXPECT_EQ(kept.request.recordInterval, 30);
    EXPECT_EQ(kept.request.alarmUpperCelsius, 36); // whole degrees, as the dialog sends them

    // Every choice is made, including a reservation for 08:00 the next day, which lies inside the
    // window.
    options.name = QStringLiteral("ｱB");
    options.recordMode = RecordMode::OneTime;
    options.usageMode = UsageMode::Alone;
    options.interval = IntervalText{IntervalUnit::Minutes, 5};
    options.reservedStart = makeDayNumber(2024, 6, 12, 8, 0);
    const SetupPlan chosen = std::get<SetupPlan>(planSetup(options, status, kNow, 0));
    // A reservedStart turns the job into Reserve, and the chosen interval is also carried as the
    // reserved interval.
    EXPECT_EQ(chosen.job, LoggerJob::Reserve);
    EXPECT_EQ(chosen.request.recognitionName, QStringLiteral("ｱB"));
    EXPECT_EQ(chosen.request.recordModeSetting, RecordMode::OneTime);
    EXPECT_EQ(chosen.request.usageMode, UsageMode::Alone);
    EXPECT_EQ(chosen.request.recordIntervalUnit, IntervalUnit::Minutes);
    EXPECT_EQ(chosen.request.reservedStart, options.reservedStart);
    EXPECT_EQ(chosen.request.reservedInterval, 5);
    EXPECT_EQ(chosen.request.reservedIntervalUnit, IntervalUnit::Minutes);
}

} // namespace talix::test
