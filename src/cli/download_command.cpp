/*
 * Runs the download command: it parses the options, checks the output path, connects, then chains
 * two jobs through DownloadRun. start refuses when a recording is reserved; otherwise it runs
 * StopAndDownload. downloaded writes the data set as a CSV file, may file it into the archive, and
 * only then runs MarkDownloaded. markEnded checks that the logger confirmed the mark. Each path
 * ends by calling the stored finish with the command's result. An archive failure is held back and
 * becomes the result only once the mark succeeds.
 */
#include "cli/download_command.h"

#include "app/application_status.h"
#include "cli/archive_command.h"
#include "cli/cli_context.h"
#include "cli/cli_event_loop.h"
#include "cli/cli_options.h"
#include "cli/data_file_output.h"
#include "cli/device_command.h"
#include "cli/device_session.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/logger_jobs.h"
#include "files/csv_writer.h"

namespace talix {

namespace {

// Lives in runOnConnectedLogger's frame for the whole event-loop run, so the this captured by the
// job callbacks stays valid.
class DownloadRun {
public:
    DownloadRun(DeviceSession& session, CliContext& context, QString output,
                std::optional<ArchiveLocation> archive)
        : m_session(session), m_context(context), m_output(std::move(output)), m_archive(std::move(archive)) {
    }

    // The logger is connected and its status read.
    void start(const CliFinish& finish) {
        // Kept because every later step runs from a job callback, after start has returned.
        m_finish = finish;
        // Success of connectLogger follows reading the status, so the status is taken to be
        // present here.
        const LoggerStatus status = *m_session.app().currentStatus();
        // The panel's button cancels a reservation instead; that is no download.
        if (status.reservationState == ReservationState::Registered) {
            m_finish(CliResult::failure(
                kExitDeviceFailure, QStringLiteral("a recording is reserved on the logger (") +
                                        displayName(ReservationState::Registered) +
                                        QStringLiteral("): nothing downloaded, the reservation is kept")));
            return;
        }
        m_session.runJob(LoggerJob::StopAndDownload, [this](const JobResult& result) { downloaded(result); });
    }

private:
    // The data set is saved first, so that the logger is marked as downloaded
    // only when the file holds its data.
    void downloaded(const JobResult& result) {
        // A job that succeeded without data becomes "no data arrived"; a failed job gives the
        // session's reason. Either way the reason adds that no file was written.
        if (!result.succeeded() || !result.producedData) {
            CliResult failure =
                result.succeeded() ? CliResult::failure(kExitDeviceFailure, QStringLiteral("no data arrived"))
                                   : m_session.failureOf(result);
            failure.reason += QStringLiteral("; no file written");
            m_finish(failure);
            return;
        }
        // The data set is taken from the jobs and given its operating time before it is written.
        const std::unique_ptr<DataSet> data = m_session.jobs().takeData();
        attachOperatingTime(*data);
        std::optional<CsvUnwritableText> unwritable;
        QString writeFailure; // the system's reason a write failed
        // On failure writeCsvFile fills unwritable and writeFailure, which writeFailureNote turns
        // into the tail of the reason; the mark job is not started on this path.
        if (!writeCsvFile(*data, m_output, &unwritable, &writeFailure)) {
            m_finish(CliResult::failure(kExitFileFailure,
                                        m_output + QStringLiteral(": could not be written") +
                                            writeFailureNote(unwritable, writeFailure) +
                                            QStringLiteral("; the logger was not marked as downloaded")));
            return;
        }
        // The summary and the archive line go to standard error and are flushed before the mark
        // job starts.
        m_context.err << savedSummary(*data, u"point", m_output) << '\n';
        fileIntoArchive();
        m_context.err.flush();
        m_session.runJob(LoggerJob::MarkDownloaded, [this](const JobResult& marked) { markEnded(marked); });
    }

    void markEnded(const JobResult& result) {
        if (!result.succeeded()) {
            m_finish(CliResult::failure(kExitDeviceFailure,
                                        QStringLiteral("the logger was not marked as downloaded: ") +
                                            m_session.failureOf(result).reason));
            return;
        }
        // A mark job that succeeded is not enough: the status it returned must show Downloaded,
        // and a missing status counts as unconfirmed.
        if (!result.status || result.status->downloadState != DownloadState::Downloaded) {
            m_finish(CliResult::failure(kExitDeviceFailure,
                                        QStringLiteral("the logger did not confirm the downloaded mark")));
            return;
        }
        // With the mark confirmed, a held archive failure becomes the result; otherwise the
        // command succeeds.
        m_finish(m_archiveFailure.value_or(CliResult::success()));
    }

    // The file written goes into the archive too; a failure there is told and
    // kept for the exit status, the download and the mark go on.
    void fileIntoArchive() {
        // With no archive location given there is nothing to file and nothing is said.
        if (!m_archive) return;
        const ArchiveResult<FiledDownload> filed =
            talix::fileIntoArchive(*m_archive, m_output, ArchiveSource::Download);
        if (filed) {
            m_context.err << m_output << QStringLiteral(": ") << filed->describe() << QStringLiteral(" in ")
                          << m_archive->describe() << '\n';
            return;
        }
        m_context.err << QStringLiteral("talix-cli download: not filed into the archive: ") << filed.reason()
                      << '\n';
        // Held back rather than finished at once, so the mark still runs; markEnded returns it.
        m_archiveFailure =
            CliResult::failure(kExitArchiveFailure,
                               m_output + QStringLiteral(" was written and the logger marked, but not filed "
                                                         "into the archive"));
    }

    DeviceSession& m_session;
    CliContext& m_context;
    QString m_output;
    std::optional<ArchiveLocation> m_archive;
    std::optional<CliResult> m_archiveFailure;
    CliFinish m_finish;
};

} // namespace

// stop holds the result to end with when parsing ends the command; empty options mean return it.
CliResult runDownloadCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<DownloadOptions> options = parseDownloadOptions(words, context, stop);
    if (!options) return stop;
    // options->output is passed twice: first so the path is checked before connecting, then
    // forwarded with the archive to DownloadRun's constructor.
    return runOnConnectedLogger<DownloadRun>(options->device, options->output, context, options->output,
                                             options->archive);
}

} // namespace talix
