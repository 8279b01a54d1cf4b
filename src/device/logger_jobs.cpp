/*
 * Runs the logger jobs as a chain of transactions over the command channel. startJob records the
 * job, and runStep builds a fresh transaction whose commands buildRecipe picks. When the channel
 * reports the end, endOfTransaction checks timeouts, refusals and echoes, then repeats the step,
 * moves to the next one or delivers a single JobResult. Connect pulses the pins, probes ports from
 * the recorded number downward, then reads the status, and StopAndDownload sends a stop plus a
 * status read before Download. m_workStatus gathers decoded replies across steps, m_probeStatus
 * holds the model that picks optional commands, and m_job stays set until the result goes out,
 * which late callbacks check to see whether they were replaced.
 */
#include "device/logger_jobs.h"

#include "core/texts.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/command_codes.h"
#include "device/command_line_builder.h"
#include "device/device_clock.h"
#include "device/device_host.h"
#include "device/device_ui.h"
#include "device/download_records.h"
#include "device/job_recipe.h"
#include "device/reply_decoder.h"

namespace talix {

namespace {

// The code followed by a space or by a carriage return counts as the echo: "02 " or "02\r" in the
// reply of a "02" command.
bool hasEcho(const Command& item) {
    return item.reply.contains(item.code + QLatin1Char(' ')) ||
           item.reply.contains(item.code + QLatin1Char('\r'));
}

// Commands that change the logger; their replies carry nothing but the echo.
bool isSettingCode(const QString& code) {
    static const QStringList kSettings{
        wire::kSetClock,      wire::kStartRecording,     wire::kSetReservedStart, wire::kReserveRecording,
        wire::kStopRecording, wire::kSetAlarmUpper,      wire::kSetAlarmLower,    wire::kSetInterval,
        wire::kSetRecordMode, wire::kSetRecognitionName, wire::kSetDownloadMark,  wire::kSetUsageMode};
    return kSettings.contains(code);
}

// ERR right after a carriage return, at the start of a following line, marks a refusal.
bool isRefusal(const QString& reply) {
    return reply.contains(QStringLiteral("\rERR"));
}

bool isRealTimeCode(const QString& code) {
    return code == wire::kReadFirstValue || code == wire::kReadSecondValue;
}

} // namespace

LoggerJobs::LoggerJobs(CommandChannel& channel, DeviceHost& host, DeviceUi& ui, DeviceClock& clock,
                       QObject* parent)
    : QObject(parent), m_channel(channel), m_host(host), m_ui(ui), m_clock(clock),
      m_sensorData(std::make_unique<RawCounts>()) {
    // The channel calls this at every transaction end; the destructor clears it so no call can
    // reach a destroyed object.
    m_channel.setTransactionEndHandler([this] { onTransactionEnd(); });
}

LoggerJobs::~LoggerJobs() {
    m_channel.setTransactionEndHandler({});
}

void LoggerJobs::resetWorkStatus() {
    m_workStatus = LoggerStatus();
}

bool LoggerJobs::isBusy() const {
    return m_channel.isRunning();
}

std::unique_ptr<DataSet> LoggerJobs::takeData() {
    // Hands the data set over once; later calls give null until a job produces another.
    return std::move(m_produced);
}

bool LoggerJobs::cancelJob() {
    // Not busy means there is nothing to cancel, and no result is delivered.
    if (!isBusy()) return false;
    abandon();
    m_channel.portClose();
    // The echo failure count restarts, so the next job gets its full number of resends.
    m_echoFailures = 0;
    finish(JobOutcome::Cancelled, {}, false);
    return true;
}

void LoggerJobs::startJob(LoggerJob job) {
    m_job = job;
    // Data the previous job left untaken is discarded.
    m_produced.reset();
    emit jobStarted(job);
    runStep(job);
}

// One transaction of the job; the connection, a stop and a lost echo take several.
void LoggerJobs::runStep(LoggerJob step) {
    // Each step gets its own transaction, which later stays alive through m_running while the
    // channel runs it.
    m_transaction = std::make_shared<Transaction>();
    m_transaction->job = step;
    buildRecipe(step);
}

void LoggerJobs::addStatusReadFresh() {
    addStatusRead(*m_transaction, m_probeStatus);
    // Cleared when the list is built, so the published status holds only what this read's replies
    // decode.
    m_workStatus = LoggerStatus();
}

void LoggerJobs::start() {
    // The port is set from m_currentPort, and m_running is what onTransactionEnd reads back when
    // the channel reports the end.
    m_channel.portSetting(m_currentPort);
    m_running = m_transaction;
    m_channel.comStart(m_running);
}

void LoggerJobs::buildRecipe(LoggerJob step) {
    Transaction& t = *m_transaction;
    // Without a request, the defaults of LoggerStatus are what gets sent.
    const LoggerStatus request = m_host.requestStatus().value_or(LoggerStatus());
    switch (step) {
    case LoggerJob::Connect:
        runConnection();
        return;
    case LoggerJob::ReadSample:
        // The port stays open between samples: no close, no port setting.
        addRealTimeSample(t, m_probeStatus);
        m_running = m_transaction;
        m_channel.comStart(m_running);
        return;
    default:
        break;
    }
    // Every step other than Connect and ReadSample closes the port before its commands are added,
    // then sets it again in start.
    m_channel.portClose();
    switch (step) {
    case LoggerJob::ProbePort:
        addCommand(t, wire::kReadModel);
        break;
    case LoggerJob::ReadStatus:
        addStatusReadFresh();
        break;
    case LoggerJob::StartRecording:
        addRecordingSetup(t, request, m_probeStatus, m_clock.nowDayNumber());
        addCommand(t, wire::kStartRecording, intervalParameter(request));
        // The state flags and the start time are read back after the start command.
        addCommand(t, wire::kReadStateFlags);
        addCommand(t, wire::kReadRecordStart);
        break;
    case LoggerJob::StopAndDownload:
    case LoggerJob::CancelReservation:
        // Both jobs send the same list; runEndHandler then applies the replies for
        // CancelReservation only, while StopAndDownload may go on to a download.
        addCommand(t, wire::kStopRecording);
        addStatusReadFresh();
        break;
    case LoggerJob::Download: {
        m_sensorData = std::make_unique<RawCounts>();
        // The status is copied when the download begins, and downloaded uses this copy to count
        // and order the records; zero or unknown points add no blocks.
        m_downloadStatus = m_workStatus.deepCopy();
        addDownloadBlocks(t, m_workStatus.recordCount().value_or(0));
        start();
        // The progress signal goes out once, however often the step is resent after a lost echo.
        if (!m_downloadRunning) {
            m_downloadRunning = true;
            emit downloadRunning(true);
        }
        return;
    }
    case LoggerJob::Reserve:
        addRecordingSetup(t, request, m_probeStatus, m_clock.nowDayNumber());
        addCommand(t, wire::kSetReservedStart, reservationParameter(request));
        addCommand(t, wire::kReserveRecording, intervalParameter(request));
        addStatusReadFresh();
        break;
    case LoggerJob::SetClock:
        addCommand(t, wire::kSetClock, clockParameter(m_clock.nowDayNumber()));
        addStatusReadFresh();
        break;
    case LoggerJob::SetRecognitionName:
        addCommand(t, wire::kSetRecognitionName,
                   recoNameParameter(request.recognitionName.value_or(QString())));
        addStatusReadFresh();
        break;
    case LoggerJob::SetRecordMode:
        addCommand(t, wire::kSetRecordMode, recordModeParameter(request));
        addStatusReadFresh();
        break;
    case LoggerJob::SetAlarms:
        addAlarmSettings(t, request, m_probeStatus);
        addStatusReadFresh();
        break;
    case LoggerJob::MarkDownloaded:
        // The reply is checked in marked for the echo of this code.
        addCommand(t, wire::kSetDownloadMark, QStringLiteral("01"));
        break;
    case LoggerJob::SetInterval:
        addCommand(t, wire::kSetInterval, intervalParameter(request));
        addStatusReadFresh();
        break;
    case LoggerJob::Connect:
    case LoggerJob::ReadSample:
        return; // started above
    }
    start();
}

// ---- Connection ----

void LoggerJobs::runConnection() {
    // A recorded port number above the highest one probed is refused before any pulse.
    if (m_host.adapterRecord().comPortNumber > kHighestPortNumber) {
        finish(JobOutcome::RefusedByState, Texts::portNumberRange(), false);
        return;
    }
    // Each pass decrements this once, so kConnectionPasses is the total number of full sweeps over
    // the ports.
    m_passesLeft = kConnectionPasses;
    startConnectionPass();
}

void LoggerJobs::startConnectionPass() {
    --m_passesLeft;
    // The pulse may take the adapter from its serial driver for a moment.
    m_channel.portClose();
    m_host.pulseAdapterPins([this] {
        // The pulse answers later; if another job started meanwhile, the connection stops here.
        if (m_job != LoggerJob::Connect) return; // replaced meanwhile
        m_channel.portClose();
        const int recorded = m_host.adapterRecord().comPortNumber;
        // Probing starts at the recorded port, or at the highest one when none is recorded, and
        // counts down: from port 3, ports 3, 2 and 1 are tried.
        m_currentPort = recorded > 0 ? recorded : kHighestPortNumber;
        runStep(LoggerJob::ProbePort);
    });
}

void LoggerJobs::onProbeEnd(const Transaction& transaction) {
    m_channel.portClose();
    const QString reply = transaction.count() >= 0 ? transaction.item(0).reply : QString();
    // A valid model reply fills the probe status, so the status read that follows picks its
    // optional commands for this model.
    if (parseReply(wire::kReadModel, reply, m_workStatus, m_probeStatus)) {
        runStep(LoggerJob::ReadStatus);
        return;
    }
    // A missing or unreadable model reply moves on to the next lower port.
    --m_currentPort;
    if (m_currentPort > 0) {
        runStep(LoggerJob::ProbePort);
        return;
    }
    // After port 1 fails, a remaining pass pulses the pins again and starts over from the recorded
    // port; with no pass left, the user is asked.
    if (m_passesLeft > 0) {
        startConnectionPass();
        return;
    }
    m_ui.askYesNo(Texts::communicationNotStarted() + QStringLiteral("\r\n") + Texts::askRetry(),
                  [this](bool yes) {
                      if (m_job != LoggerJob::Connect) return; // replaced meanwhile
                      if (yes)
                          startJob(LoggerJob::Connect);
                      else
                          finish(JobOutcome::NoLoggerAnswered, {}, false); // the question said it
                  });
}

// ---- End of a transaction ----

void LoggerJobs::onTransactionEnd() {
    // Keep the transaction alive: the handlers may start the next job.
    const std::shared_ptr<Transaction> transaction = m_running;
    // m_running is empty after abandon, so a transaction end that follows a cancel is ignored.
    if (!transaction) return;
    endOfTransaction(*transaction);
}

void LoggerJobs::endOfTransaction(const Transaction& transaction) {
    // A probe never fails the job by itself; onProbeEnd decides between the next port, the next
    // pass and the question.
    if (transaction.job == LoggerJob::ProbePort) {
        onProbeEnd(transaction);
        return;
    }

    for (int i = 0; i <= transaction.count(); ++i) {
        const Command& item = transaction.item(i);
        // The first timeout or port error found in any reply ends the job at once, before refusals
        // and echoes are looked at.
        const bool timedOut = item.reply.contains(CommandChannel::timeoutReply());
        const bool portFailed = item.reply.contains(CommandChannel::portErrorReply());
        if (!timedOut && !portFailed) continue;
        abandon();
        finish(portFailed ? JobOutcome::PortLost : JobOutcome::TimedOut, item.reply, false);
        // A port that failed shows no old status as if it were the logger's now;
        // the job's failure is told first.
        if (portFailed) m_host.linkLost();
        return;
    }

    // A command the logger refused to the last resend ended the transaction: a
    // setting did not take effect and is never confirmed, a read brought nothing,
    // and nothing of the transaction is applied. A logger that refuses is no line
    // that dropped: the job is not run again. A real-time read goes on to its
    // sample, which the refusal does not give.
    for (int i = 0; i <= transaction.count(); ++i) {
        const Command& item = transaction.item(i);
        if (!isRefusal(item.reply)) continue;
        m_echoFailures = 0;
        // A refused real-time read still ends in sample, which skips refused replies.
        if (isRealTimeCode(item.code)) {
            runEndHandler(transaction);
            return;
        }
        const bool setting = isSettingCode(item.code);
        abandon();
        JobResult result = resultOf(JobOutcome::RefusedByLogger,
                                    setting ? Texts::settingRefused() : Texts::commandRefused(), false);
        result.refusedSetting = setting;
        deliver(std::move(result));
        return;
    }

    bool echoes = true;
    // Every command must carry its echo; a single missing echo counts the whole transaction as
    // failed.
    for (int i = 0; i <= transaction.count() && echoes; ++i)
        echoes = hasEcho(transaction.item(i));
    if (!echoes) {
        ++m_echoFailures;
        // The same step is rebuilt and resent until kEchoFailureLimit failures in a row; success
        // or a refusal resets the count.
        if (m_echoFailures < kEchoFailureLimit) {
            runStep(transaction.job);
        } else {
            m_echoFailures = 0;
            abandon();
            finish(JobOutcome::CommunicationError, Texts::communicationError(), false);
        }
        return;
    }
    m_echoFailures = 0;
    runEndHandler(transaction);
}

void LoggerJobs::abandon() {
    // Ends the progress, resets the channel's entry and forgets the running transaction, so its
    // end is not handled again.
    endDownloadProgress();
    m_channel.comEntryReset();
    m_running.reset();
}

JobResult LoggerJobs::resultOf(JobOutcome outcome, const QString& message, bool withStatus) const {
    JobResult result;
    // Without a current job, the result names ReadStatus.
    result.job = m_job.value_or(LoggerJob::ReadStatus);
    result.outcome = outcome;
    result.message = message;
    if (withStatus) result.status = m_workStatus.deepCopy();
    // producedData reflects whether a data set is waiting at the moment the result is built, so
    // m_produced must be set before finish.
    result.producedData = m_produced != nullptr;
    return result;
}

// The job is over before its listeners hear of it: they may start the next one.
void LoggerJobs::deliver(JobResult result) {
    // With no job left, nothing is sent, so each started job ends with at most one result.
    if (!m_job) return;
    m_job.reset();
    emit jobEnded(result);
}

void LoggerJobs::finish(JobOutcome outcome, const QString& message, bool withStatus) {
    deliver(resultOf(outcome, message, withStatus));
}

void LoggerJobs::runEndHandler(const Transaction& transaction) {
    switch (transaction.job) {
    case LoggerJob::ReadStatus:
    case LoggerJob::Reserve:
    case LoggerJob::CancelReservation:
    case LoggerJob::SetClock:
    case LoggerJob::SetRecognitionName:
    case LoggerJob::SetRecordMode:
    case LoggerJob::SetAlarms:
    case LoggerJob::SetInterval:
        applyReplies(transaction);
        finish(JobOutcome::Done);
        break;
    case LoggerJob::StartRecording:
        recordingStarted(transaction);
        break;
    case LoggerJob::StopAndDownload:
        stopped(transaction);
        break;
    case LoggerJob::Download:
        downloaded(transaction);
        break;
    case LoggerJob::MarkDownloaded:
        marked(transaction);
        break;
    case LoggerJob::ReadSample:
        sample(transaction);
        break;
    case LoggerJob::Connect:
    case LoggerJob::ProbePort:
        // Connect and ProbePort have no end here: probes end in onProbeEnd, and Connect never runs
        // a transaction of its own.
        break; // no transaction of their own ends here
    }
}

// ---- End handlers ----

void LoggerJobs::applyReplies(const Transaction& transaction) {
    m_channel.portClose();
    for (int i = 0; i <= transaction.count(); ++i) {
        const Command& item = transaction.item(i);
        // The probe status is passed along, so a model reply read here also updates the model that
        // picks later optional commands.
        parseReply(item.code, item.reply, m_workStatus, m_probeStatus);
    }
    // Published once, after every reply is parsed.
    m_host.publishStatus(m_workStatus);
}

void LoggerJobs::recordingStarted(const Transaction& transaction) {
    m_channel.portClose();
    // The recording was started with the requested settings, so they become the status; pointer,
    // loop count and download mark restart as for fresh memory, then the read-back replies
    // overwrite what they carry.
    m_workStatus = m_host.requestStatus().value_or(LoggerStatus());
    m_workStatus.memoryPointer = 0;
    m_workStatus.loopCount = 0;
    m_workStatus.downloadState = DownloadState::NotDownloaded;
    m_workStatus.recordedUsageMode = m_workStatus.usageMode;
    applyReplies(transaction);
    finish(JobOutcome::Done);
}

void LoggerJobs::stopped(const Transaction& transaction) {
    applyReplies(transaction);
    // A point count that could not be read counts as nothing recorded.
    if (m_workStatus.recordCount().value_or(0) <= 0)
        finish(JobOutcome::NothingRecorded, Texts::noDownloadData());
    else
        runStep(LoggerJob::Download);
}

void LoggerJobs::downloaded(const Transaction& transaction) {
    m_channel.portClose();
    // The copy taken when the download began is used; without one, the current status is used.
    const LoggerStatus source = m_downloadStatus ? *m_downloadStatus : m_workStatus;
    m_downloadStatus.reset();
    std::unique_ptr<DataSet> data;
    std::optional<DownloadedRecords> records =
        collectDownloadRecords(transaction, source.recordCount().value_or(0));
    if (records) {
        // Example: with memory 8000, pointer 3000 and a loop count above 0, records read as
        // 1..8000 become 3001..8000 then 1..3000.
        putInChronologicalOrder(*records, source.loopCount.value_or(0), source.memoryPointer.value_or(0),
                                source.model.maximumRecordCount());
        fillSensorData(*records, *m_sensorData);
        data = source.decodeDataSet(*m_sensorData, source.recordedUsageMode);
    }
    // A malformed reply, a wrong record count or a failed decode all end as DownloadIncomplete
    // with no data set.
    if (!data) {
        endDownloadProgress();
        finish(JobOutcome::DownloadIncomplete, Texts::downloadFailed(), false);
        return;
    }
    data->setStatus(std::make_shared<LoggerStatus>(source.deepCopy()));
    // Alarm checks run on the finished data set with the status taken when the download began.
    source.checkAlarms(*data);
    m_produced = std::move(data);
    // The progress stays until the data set is handed over.
    finish(JobOutcome::Done);
    endDownloadProgress();
}

void LoggerJobs::endDownloadProgress() {
    if (!m_downloadRunning) return;
    m_downloadRunning = false;
    emit downloadRunning(false);
}

void LoggerJobs::marked(const Transaction& transaction) {
    m_channel.portClose();
    // Only a reply carrying the mark code marks the status downloaded; otherwise the job still
    // ends Done with the status unchanged.
    if (transaction.count() >= 0 && transaction.item(0).reply.contains(wire::kSetDownloadMark.latin1())) {
        m_workStatus.downloadState = DownloadState::Downloaded;
        m_host.publishStatus(m_workStatus);
    }
    finish(JobOutcome::Done);
}

void LoggerJobs::sample(const Transaction& transaction) {
    std::optional<std::int32_t> first;
    std::optional<std::int32_t> second;
    for (int i = 0; i <= transaction.count(); ++i) {
        const Command& item = transaction.item(i);
        if (isRefusal(item.reply)) continue; // no reading in it
        if (item.code == wire::kReadFirstValue) first = realTimeValue(item.reply);
        if (item.code == wire::kReadSecondValue) second = realTimeValue(item.reply);
    }
    if (first) {
        RawCounts raw;
        raw.first.append(*first);
        // A model without a second value gets 0 in its place.
        raw.second.append(second.value_or(0));
        // Decoded with the current usage mode and stamped with the PC time rather than the
        // logger's, with one run marker of 0.
        m_produced = m_workStatus.model.decodeDataSet(raw, m_workStatus.usageMode);
        if (m_produced) {
            m_produced->times.append(m_clock.nowDayNumber());
            m_produced->runMarkers.append(0);
            m_produced->setStatus(std::make_shared<LoggerStatus>(m_workStatus.deepCopy()));
        }
    }
    // Without a reading the sample ends with nothing to show.
    finish(JobOutcome::Done, {}, false);
}

} // namespace talix
