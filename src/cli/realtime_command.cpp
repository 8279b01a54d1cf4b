/*
 * Runs a real-time measurement on a stopped logger and saves the samples as a CSV data file.
 * runRealtimeCommand parses the options and hands a RealtimeRun to runOnConnectedLogger.
 * connecting hooks interrupt signals, and start checks the logger's state and the interval, then
 * starts a RealTimeMeasurement. Each sample advances the progress bar and, at the asked count,
 * ends the measurement; onEnded then saves whatever was taken and reports through the CliFinish.
 * m_interruptedBy, shared by the handlers, decides whether a short run still counts as a success.
 */
#include "cli/realtime_command.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/cli_event_loop.h"
#include "cli/cli_options.h"
#include "cli/count_text.h"
#include "cli/data_file_output.h"
#include "cli/device_command.h"
#include "cli/device_session.h"
#include "cli/interrupt_signals.h"
#include "cli/terminal_progress_bar.h"
#include "core/app_settings.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "files/csv_writer.h"
#include "model/logger_status.h"
#include "realtime/real_time_measurement.h"

namespace talix {

namespace {

// The noun given to countText and partCountText for every count this command prints.
constexpr QStringView kSample = u"sample";

// The data file's point count (記録点数) is its status record's, which the
// measurement copied from the logger: the logger's own memory. The file holds
// the samples instead.
void countSamplesAsPoints(DataSet& data) {
    // Does nothing when the data set has no status record; otherwise 120 samples set memoryPointer
    // to 120 and loopCount to 0.
    if (const std::shared_ptr<LoggerStatus>& status = data.status()) {
        status->memoryPointer = data.size();
        status->loopCount = 0;
    }
}

// Holds references to the session and context for its whole life, so it must not outlive them;
// copying is deleted because the signal lambdas capture this.
class RealtimeRun {
public:
    RealtimeRun(DeviceSession& session, CliContext& context, const RealtimeOptions& options)
        : m_session(session), m_context(context), m_options(options),
          m_progress(context.err, context.errIsTerminal) {}
    ~RealtimeRun() {
    }
    RealtimeRun(const RealtimeRun&) = delete;
    RealtimeRun& operator=(const RealtimeRun&) = delete;

    // From the start an interrupt ends the command with a word on standard
    // error; once the measurement runs, it ends the measurement and saves what
    // it took.
    void connecting(const CliFinish& finish) {
        m_finish = finish;
        // The connection's context is the InterruptSignals object, so it is dropped when
        // m_interrupts goes with this run and the lambda never calls into a destroyed run;
        // m_finish is stored first so an interrupt can end the command before start runs.
        m_interrupts = std::make_unique<InterruptSignals>();
        QObject::connect(m_interrupts.get(), &InterruptSignals::interrupted, m_interrupts.get(),
                         [this](int signalNumber) { onInterrupt(signalNumber); });
    }

    // The logger is connected and its status read.
    void start(const CliFinish& finish) {
        // Replaces the finish stored by connecting; both end the same command.
        m_finish = finish;
        // Dereferences the status unchecked: start relies on the status having been read on
        // connection.
        const LoggerStatus status = *m_session.app().currentStatus();
        // The panel offers the measurement only for a stopped logger.
        const bool reserved = status.reservationState == ReservationState::Registered;
        // A registered reservation is refused even for a logger that reads as stopped; the message
        // then names the reservation instead of the operation state.
        if (reserved || status.operationState != OperationState::Stopped) {
            const QString state =
                reserved ? displayName(ReservationState::Registered) : status.operationStateText();
            m_finish(CliResult::failure(kExitDeviceFailure,
                                        QStringLiteral("the logger is not stopped (") + state +
                                            QStringLiteral("): a real-time measurement needs a stopped "
                                                           "logger; download it first")));
            return;
        }
        // A model with no minimum interval is treated as allowing 1 second.
        const int minimum = static_cast<int>(status.model.minimumIntervalSeconds().value_or(1));
        const RealTimeMeasurement::IntervalChoice interval =
            RealTimeMeasurement::intervalOfText(m_options.intervalText);
        // The interval is accepted only if its text is one of the choices built for its unit and
        // the model's minimum; anything else is a usage error naming that minimum.
        if (!intervalChoiceTexts(interval.unit, minimum).contains(m_options.intervalText)) {
            m_finish(CliResult::failure(kExitUsage, QStringLiteral("the %1 measures at %2 seconds or more")
                                                        .arg(status.model.modelName())
                                                        .arg(minimum)));
            return;
        }
        // Both signals use the measurement as context, so they are dropped when m_realtime is
        // destroyed with this run.
        m_realtime = m_session.devices().newMeasurement();
        QObject::connect(m_realtime.get(), &RealTimeMeasurement::sampleAdded, m_realtime.get(),
                         [this](int rows) { onSample(rows); });
        QObject::connect(m_realtime.get(), &RealTimeMeasurement::ended, m_realtime.get(),
                         [this](const RealTimeEnding& ending) { onEnded(ending); });
        // The bar shows 0 of the count before the first sample arrives.
        showProgress(0);
        m_realtime->realStart(m_options.intervalText);
    }

private:
    void showProgress(int rows) {
        // The percentage is rows over the asked count, e.g. 30 of 120 samples shows 25.
        m_progress.show(QStringLiteral("realtime: ") + partCountText(rows, m_options.count, kSample),
                        100.0 * rows / m_options.count);
    }

    void onSample(int rows) {
        showProgress(rows);
        // Reaching the count only asks the measurement to end; the save happens in onEnded when
        // ended fires, and >= also stops a sample that arrives past the count.
        if (rows >= m_options.count) m_realtime->realEnd();
    }

    // Only the first interrupt counts. The samples are saved while it is handled,
    // so a later one, even one during the save, is never acted on.
    void onInterrupt(int signalNumber) {
        if (m_interruptedBy != 0) return;
        if (!m_realtime) { // the logger is still being reached
            m_interruptedBy = signalNumber;
            m_finish(interruptedBeforeTheFirstSample());
            return;
        }
        // A measurement that has already stopped ignores the interrupt and leaves m_interruptedBy
        // at 0, so its end is not reported as interrupted.
        if (!m_realtime->isRealTimeRunning()) return;
        m_interruptedBy = signalNumber;
        // Ends as a reached count does: onEnded saves the samples taken and, seeing
        // m_interruptedBy, reports success.
        m_realtime->realEnd();
    }

    CliResult interruptedBeforeTheFirstSample() const {
        // The exit code carries the signal: kExitSignalBase plus the signal number, e.g. plus 2
        // for SIGINT.
        return CliResult::failure(kExitSignalBase + m_interruptedBy,
                                  QStringLiteral("interrupted before the first sample; nothing saved"));
    }

    void onEnded(const RealTimeEnding& ending) {
        // Cleared before the summary is written to the same error stream, so the line is not mixed
        // into the bar.
        m_progress.clear();
        // takeData may give nothing; rows is then 0 and no file is written.
        const std::unique_ptr<DataSet> data = m_realtime->takeData();
        const int rows = data ? data->size() : 0;
        if (data) {
            std::optional<CsvUnwritableText> unwritable;
            QString reason;
            // A failed write ends the command with the path and the writer's note, and the summary
            // is not printed.
            if (!save(*data, unwritable, reason)) {
                m_finish(CliResult::failure(kExitFileFailure, m_options.output +
                                                                  QStringLiteral(": could not be written") +
                                                                  writeFailureNote(unwritable, reason)));
                return;
            }
            m_context.err << (m_interruptedBy != 0
                                  ? QStringLiteral("interrupted after ") + countText(rows, kSample) +
                                        QStringLiteral("; saved to ") + m_options.output
                                  : savedSummary(*data, kSample, m_options.output))
                          << '\n';
            m_context.err.flush();
            // A run neither interrupted nor full falls through to earlyEnd with written true: the
            // partial file stays on disk, yet the command fails.
            if (m_interruptedBy != 0 || rows >= m_options.count) {
                m_finish(CliResult::success());
                return;
            }
        } else if (m_interruptedBy != 0) {
            m_finish(interruptedBeforeTheFirstSample());
            return;
        }
        m_finish(earlyEnd(ending, rows, data != nullptr));
    }

    // The operating time and the point count are put into the data set before writing, so the file
    // carries the sample count rather than the logger's memory.
    bool save(DataSet& data, std::optional<CsvUnwritableText>& unwritable, QString& reason) const {
        attachOperatingTime(data);
        countSamplesAsPoints(data);
        return writeCsvFile(data, m_options.output, &unwritable, &reason);
    }

    // Ended before the count: a failed read, or the logger was lost.
    CliResult earlyEnd(const RealTimeEnding& ending, int rows, bool written) const {
        // The fallback reason when the ending names neither a failure nor a known cause; a read
        // failure takes precedence over the cause, and its result comes from the session.
        CliResult failure = CliResult::failure(kExitDeviceFailure, QStringLiteral("the measurement ended"));
        if (ending.failure)
            failure = m_session.failureOf(*ending.failure);
        else if (ending.cause == RealTimeEnd::LoggerLost)
            failure.reason = QStringLiteral("the logger's adapter was pulled out");
        else if (ending.cause == RealTimeEnd::RowLimit)
            failure.reason = Texts::realTimeMeasurementEnds();
        // Whatever the reason, the rows taken against the asked count are appended, e.g. the
        // lost-adapter reason followed by the count after 40 of 100 samples.
        failure.reason +=
            QStringLiteral("; measurement ended after ") + partCountText(rows, m_options.count, kSample);
        if (!written) failure.reason += QStringLiteral(", no file written");
        return failure;
    }

    DeviceSession& m_session;
    CliContext& m_context;
    // A copy, so the options outlive the caller's parsed value.
    RealtimeOptions m_options;
    TerminalProgressBar m_progress;
    CliFinish m_finish;
    // Null until start passes its checks; onInterrupt reads that as the logger still being
    // reached.
    std::unique_ptr<RealTimeMeasurement> m_realtime;
    std::unique_ptr<InterruptSignals> m_interrupts;
    // 0 means no interrupt; only the first signal is stored.
    int m_interruptedBy = 0; // the signal that ended the measurement
};

} // namespace

CliResult runRealtimeCommand(const QStringList& words, CliContext& context) {
    CliResult stop;
    const std::optional<RealtimeOptions> options = parseRealtimeOptions(words, context, stop);
    // A failed parse returns the parser's result as it stands.
    if (!options) return stop;
    return runOnConnectedLogger<RealtimeRun>(options->device, options->output, context, *options);
}

} // namespace talix
