#include "cli/realtime_command.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/cli_event_loop.h"
#include "cli/cli_options.h"
#include "cli/data_file_output.h"
#include "cli/device_session.h"
#include "cli/terminal_progress_bar.h"
#include "core/app_settings.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "files/csv_writer.h"
#include "realtime/real_time.h"

namespace talix {

namespace {

constexpr int kStateRecStop = 4;
constexpr int kReservationRegistered = 8;

class RealtimeRun {
public:
    RealtimeRun(DeviceSession& session, CliContext& context, const RealtimeOptions& options)
        : session_(session), context_(context), options_(options),
          progress_(context.err, context.errIsTerminal) {}
    ~RealtimeRun() {
        if (realtime_) session_.App().SetRealTimeHooks(nullptr);
    }
    RealtimeRun(const RealtimeRun&) = delete;
    RealtimeRun& operator=(const RealtimeRun&) = delete;

    void Start(const CliFinish& finish) {
        finish_ = finish;
        session_.Connect([this](std::optional<CliResult> failure) {
            if (failure) {
                finish_(*failure);
                return;
            }
            OnConnected();
        });
    }

private:
    void OnConnected() {
        const Class_HardStatus status = *session_.App().GetCurrentStatus();
        // The panel offers the measurement only for a stopped logger.
        const bool reserved = status.HARDSTAT_STATE_OF_RESERVATION == kReservationRegistered;
        if (reserved || status.HARDSTAT_STATE_OF_OPERATION != kStateRecStop) {
            const QString state = reserved ? Lang().Lang_RESERVING() : status.INFOMATION_STATE_OF_OPERATION();
            finish_(CliResult::Failure(kExitDeviceFailure,
                                       QStringLiteral("the logger is not stopped (") + state +
                                           QStringLiteral("): a real-time measurement needs a stopped "
                                                          "logger; download it first")));
            return;
        }
        const int minimum =
            static_cast<int>(status.HARDSTAT_MODEL.HARDSTAT_INTERVAL_MINIMAM_SEC().value_or(1));
        const Class_RealTime::IntervalChoice interval = Class_RealTime::IntervalOfText(options_.intervalText);
        if (!IntervalChoiceTexts(interval.unit, minimum).contains(options_.intervalText)) {
            finish_(CliResult::Failure(kExitUsage, QStringLiteral("the %1 measures at %2 seconds or more")
                                                       .arg(status.HARDSTAT_MODEL.HARDSTAT_NAME())
                                                       .arg(minimum)));
            return;
        }
        ApplicationStatus& app = session_.App();
        realtime_ = std::make_unique<Class_RealTime>(app.CommandSet(), app.Channel(), session_.Clock(),
                                                     session_.Ui());
        app.SetRealTimeHooks(realtime_.get());
        QObject::connect(realtime_.get(), &Class_RealTime::SampleAdded, realtime_.get(),
                         [this](int rows) { OnSample(rows); });
        QObject::connect(realtime_.get(), &Class_RealTime::StatusChanged, realtime_.get(), [this] {
            if (realtime_->Status_() == 0) OnEnded();
        });
        session_.Ui().ClearMessages();
        ShowProgress(0);
        realtime_->RealStart(options_.intervalText);
    }

    void ShowProgress(int rows) {
        progress_.Show(Lang().LANG_0065() + QStringLiteral(" %1/%2").arg(rows).arg(options_.count),
                       100.0 * rows / options_.count);
    }

    void OnSample(int rows) {
        ShowProgress(rows);
        if (rows >= options_.count) realtime_->RealEnd();
    }

    void OnEnded() {
        progress_.Clear();
        std::unique_ptr<Class_AllData> data = realtime_->TakeData();
        const int rows = data ? data->Size() : 0;
        bool written = false;
        if (data) {
            AttachOperatingTime(*data);
            written = WriteCsvFile(*data, options_.output);
            if (written) {
                context_.err << SavedSummary(*data, QStringLiteral("samples"), options_.output) << '\n';
                context_.err.flush();
            }
        }
        if (rows >= options_.count && written) {
            finish_(CliResult::Success());
            return;
        }
        if (data && !written) {
            finish_(CliResult::Failure(kExitFileFailure,
                                       options_.output + QStringLiteral(": could not be written")));
            return;
        }
        // Ended early: a failed read, or the logger was lost.
        const QStringList& messages = session_.Ui().Messages();
        CliResult failure =
            !messages.isEmpty() ? session_.FailureOfMessage(messages.constFirst())
            : !session_.App().IsConnected()
                ? CliResult::Failure(kExitDeviceFailure,
                                     QStringLiteral("the logger's adapter was pulled out"))
                : CliResult::Failure(kExitDeviceFailure, QStringLiteral("the measurement ended"));
        failure.reason +=
            QStringLiteral("; measurement ended after %1 of %2 samples").arg(rows).arg(options_.count);
        if (!written) failure.reason += QStringLiteral(", no file written");
        finish_(failure);
    }

    DeviceSession& session_;
    CliContext& context_;
    RealtimeOptions options_;
    TerminalProgressBar progress_;
    CliFinish finish_;
    std::unique_ptr<Class_RealTime> realtime_;
};

} // namespace

CliResult RunRealtimeCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<RealtimeOptions> options = ParseRealtimeOptions(words, context, stop);
    if (!options) return stop;
    if (const std::optional<CliResult> bad = CheckOutputPath(options->output)) return *bad;
    DeviceSession session(options->device, context);
    RealtimeRun run(session, context, *options);
    return RunUntilFinished([&run](const CliFinish& finish) { run.Start(finish); });
}

} // namespace talix
