#include "cli/download_command.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/cli_event_loop.h"
#include "cli/cli_options.h"
#include "cli/data_file_output.h"
#include "cli/device_command.h"
#include "cli/device_session.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/job_number.h"
#include "files/csv_writer.h"

namespace talix {

namespace {

class DownloadRun {
public:
    DownloadRun(DeviceSession& session, CliContext& context, QString output)
        : m_session(session), m_context(context), m_output(std::move(output)) {}
    ~DownloadRun() { m_session.ui().takeData = nullptr; }
    DownloadRun(const DownloadRun&) = delete;
    DownloadRun& operator=(const DownloadRun&) = delete;

    // The logger is connected and its status read.
    void start(const CliFinish& finish) {
        m_finish = finish;
        const LoggerStatus status = *m_session.app().currentStatus();
        // The panel's button cancels a reservation instead; that is no download.
        if (status.reservationState == ReservationState::Registered) {
            m_finish(CliResult::failure(
                kExitDeviceFailure, QStringLiteral("a recording is reserved on the logger (") +
                                        displayName(ReservationState::Registered) +
                                        QStringLiteral("): nothing downloaded, the reservation is kept")));
            return;
        }
        m_session.ui().takeData = [this](std::unique_ptr<DataSet> data) { return takeData(*data); };
        m_session.runJob(JobRecStop, [this](const QStringList& messages) { onChainEnd(messages); });
    }

private:
    // The data set the download hands over: saved now, so that the logger is
    // marked as downloaded only when the file holds its data.
    bool takeData(DataSet& data) {
        attachOperatingTime(data);
        if (!writeCsvFile(data, m_output, &m_unwritable, &m_writeFailure)) {
            m_writeFailed = true;
            return false;
        }
        m_written = true;
        m_summary = savedSummary(data, u"point", m_output);
        return true;
    }

    void onChainEnd(const QStringList& messages) {
        if (m_writeFailed) {
            m_finish(CliResult::failure(kExitFileFailure,
                                        m_output + QStringLiteral(": could not be written") +
                                            writeFailureNote(m_unwritable, m_writeFailure) +
                                            QStringLiteral("; the logger was not marked as downloaded")));
            return;
        }
        if (!m_written) {
            CliResult failure =
                messages.isEmpty() ? CliResult::failure(kExitDeviceFailure, QStringLiteral("no data arrived"))
                                   : m_session.failureOfMessage(messages.constFirst());
            failure.reason += QStringLiteral("; no file written");
            m_finish(failure);
            return;
        }
        m_context.err << m_summary << '\n';
        m_context.err.flush();
        if (!messages.isEmpty()) {
            m_finish(CliResult::failure(kExitDeviceFailure,
                                        QStringLiteral("the logger was not marked as downloaded: ") +
                                            m_session.failureOfMessage(messages.constFirst()).reason));
            return;
        }
        const std::optional<LoggerStatus> status = m_session.app().currentStatus();
        if (!status || status->downloadState != DownloadState::Downloaded) {
            m_finish(CliResult::failure(kExitDeviceFailure,
                                        QStringLiteral("the logger did not confirm the downloaded mark")));
            return;
        }
        m_finish(CliResult::success());
    }

    DeviceSession& m_session;
    CliContext& m_context;
    QString m_output;
    CliFinish m_finish;
    bool m_written = false;
    bool m_writeFailed = false;
    std::optional<CsvUnwritableText> m_unwritable;
    QString m_writeFailure; // the system's reason a write failed
    QString m_summary;
};

} // namespace

CliResult runDownloadCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<DownloadOptions> options = parseDownloadOptions(words, context, stop);
    if (!options) return stop;
    return runOnConnectedLogger<DownloadRun>(options->device, options->output, context, options->output);
}

} // namespace talix
