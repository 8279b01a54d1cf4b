#include "cli/download_command.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/cli_event_loop.h"
#include "cli/cli_options.h"
#include "cli/data_file_output.h"
#include "cli/device_session.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "device/job_number.h"
#include "files/csv_writer.h"

namespace talix {

namespace {

constexpr int kReservationRegistered = 8;
constexpr int kDownloadedMark = 16;

class DownloadRun {
public:
    DownloadRun(DeviceSession& session, CliContext& context, QString output)
        : session_(session), context_(context), output_(std::move(output)) {}
    ~DownloadRun() { session_.Ui().takeData = nullptr; }
    DownloadRun(const DownloadRun&) = delete;
    DownloadRun& operator=(const DownloadRun&) = delete;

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
        // The panel's button cancels a reservation instead; that is no download.
        if (status.HARDSTAT_STATE_OF_RESERVATION == kReservationRegistered) {
            finish_(CliResult::Failure(kExitDeviceFailure,
                                       QStringLiteral("a recording is reserved on the logger (") +
                                           Lang().Lang_RESERVING() +
                                           QStringLiteral("): nothing downloaded, the reservation is kept")));
            return;
        }
        session_.Ui().takeData = [this](std::unique_ptr<Class_AllData> data) { return TakeData(*data); };
        session_.RunJob(JobRecStop, [this](const QStringList& messages) { OnChainEnd(messages); });
    }

    // The data set the download hands over: saved now, so that the logger is
    // marked as downloaded only when the file holds its data.
    bool TakeData(Class_AllData& data) {
        AttachOperatingTime(data);
        if (!WriteCsvFile(data, output_)) {
            write_failed_ = true;
            return false;
        }
        written_ = true;
        summary_ = SavedSummary(data, QStringLiteral("points"), output_);
        return true;
    }

    void OnChainEnd(const QStringList& messages) {
        if (write_failed_) {
            finish_(CliResult::Failure(kExitFileFailure,
                                       output_ + QStringLiteral(": could not be written; the logger was not "
                                                                "marked as downloaded")));
            return;
        }
        if (!written_) {
            CliResult failure =
                messages.isEmpty() ? CliResult::Failure(kExitDeviceFailure, QStringLiteral("no data arrived"))
                                   : session_.FailureOfMessage(messages.constFirst());
            failure.reason += QStringLiteral("; no file written");
            finish_(failure);
            return;
        }
        context_.err << summary_ << '\n';
        context_.err.flush();
        if (!messages.isEmpty()) {
            finish_(CliResult::Failure(kExitDeviceFailure,
                                       QStringLiteral("the logger was not marked as downloaded: ") +
                                           session_.FailureOfMessage(messages.constFirst()).reason));
            return;
        }
        const std::optional<Class_HardStatus> status = session_.App().GetCurrentStatus();
        if (!status || status->HARDSTAT_DOWNLOAD_FLAG != kDownloadedMark) {
            finish_(CliResult::Failure(kExitDeviceFailure,
                                       QStringLiteral("the logger did not confirm the downloaded mark")));
            return;
        }
        finish_(CliResult::Success());
    }

    DeviceSession& session_;
    CliContext& context_;
    QString output_;
    CliFinish finish_;
    bool written_ = false;
    bool write_failed_ = false;
    QString summary_;
};

} // namespace

CliResult RunDownloadCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<DownloadOptions> options = ParseDownloadOptions(words, context, stop);
    if (!options) return stop;
    if (const std::optional<CliResult> bad = CheckOutputPath(options->output)) return *bad;
    DeviceSession session(options->device, context);
    DownloadRun run(session, context, options->output);
    return RunUntilFinished([&run](const CliFinish& finish) { run.Start(finish); });
}

} // namespace talix
