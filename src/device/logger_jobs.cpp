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
#include "device/job_number.h"
#include "device/job_recipe.h"
#include "device/real_time_hooks.h"
#include "device/reply_decoder.h"

namespace talix {

namespace {

bool isFailureWord(const QString& reply) {
    return reply.contains(CommandChannel::timeoutReply()) || reply.contains(CommandChannel::portErrorReply());
}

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

bool isRefusal(const QString& reply) {
    return reply.contains(QStringLiteral("\rERR"));
}

bool isRealTimeCode(const QString& code) {
    return code == wire::kReadFirstValue || code == wire::kReadSecondValue;
}

} // namespace

LoggerJobs::LoggerJobs(CommandChannel& channel, DeviceHost& host, DeviceUi& ui, DeviceClock& clock)
    : m_channel(channel), m_host(host), m_ui(ui), m_clock(clock),
      m_sensorData(std::make_unique<RawCounts>()) {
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

bool LoggerJobs::cancelJob() {
    if (!isBusy()) return false;
    abandon();
    m_channel.portClose();
    m_echoFailures = 0;
    m_ui.setOperationPanelEnabled(true);
    return true;
}

void LoggerJobs::startJob(int job) {
    m_ui.setOperationPanelEnabled(false);
    m_transaction = std::make_shared<Transaction>();
    m_transaction->jobNumber = job;
    buildRecipe(job);
}

void LoggerJobs::addStatusReadFresh() {
    addStatusRead(*m_transaction, m_probeStatus);
    m_workStatus = LoggerStatus();
}

void LoggerJobs::start() {
    m_channel.portSetting(m_currentPort);
    m_running = m_transaction;
    m_channel.comStart(m_running);
}

void LoggerJobs::buildRecipe(int job) {
    Transaction& t = *m_transaction;
    const LoggerStatus request = m_host.requestStatus().value_or(LoggerStatus());
    switch (job) {
    case JobConnect:
        runConnection();
        return;
    case JobRealTimeSample:
        // The port stays open between samples: no close, no port setting.
        addRealTimeSample(t, m_probeStatus);
        m_running = m_transaction;
        m_channel.comStart(m_running);
        return;
    default:
        break;
    }
    m_channel.portClose();
    switch (job) {
    case JobProbePort:
        addCommand(t, wire::kReadModel);
        break;
    case JobReadStatus:
        addStatusReadFresh();
        break;
    case JobRecStart:
        addRecordingSetup(t, request, m_probeStatus, m_clock.nowDayNumber());
        addCommand(t, wire::kStartRecording, intervalParameter(request));
        addCommand(t, wire::kReadStateFlags);
        addCommand(t, wire::kReadRecordStart);
        break;
    case JobRecStop:
    case JobReserveCancel:
        addCommand(t, wire::kStopRecording);
        addStatusReadFresh();
        break;
    case JobDownload: {
        m_sensorData = std::make_unique<RawCounts>();
        m_downloadStatus = m_workStatus.deepCopy();
        addDownloadBlocks(t, m_workStatus.recordCount().value_or(0));
        start();
        m_ui.progressStart(0);
        return;
    }
    case JobReserveStart:
        addRecordingSetup(t, request, m_probeStatus, m_clock.nowDayNumber());
        addCommand(t, wire::kSetReservedStart, reservationParameter(request));
        addCommand(t, wire::kReserveRecording, intervalParameter(request));
        addStatusReadFresh();
        break;
    case JobClockSet:
        addCommand(t, wire::kSetClock, clockParameter(m_clock.nowDayNumber()));
        addStatusReadFresh();
        break;
    case JobRecoNameSet:
        addCommand(t, wire::kSetRecognitionName,
                   recoNameParameter(request.recognitionName.value_or(QString())));
        addStatusReadFresh();
        break;
    case JobRecModeSet:
        addCommand(t, wire::kSetRecordMode, recordModeParameter(request));
        addStatusReadFresh();
        break;
    case JobAlarmSet:
        addAlarmSettings(t, request, m_probeStatus);
        addStatusReadFresh();
        break;
    case JobDownloadedMark:
        addCommand(t, wire::kSetDownloadMark, QStringLiteral("01"));
        break;
    case JobIntervalOnlySet:
        addCommand(t, wire::kSetInterval, intervalParameter(request));
        addStatusReadFresh();
        break;
    default:
        // No such job: nothing is sent and the panel comes back.
        m_ui.setOperationPanelEnabled(true);
        return;
    }
    start();
}

// ---- Connection ----

void LoggerJobs::runConnection() {
    if (m_host.adapterRecord().comPortNumber > kHighestPortNumber) {
        m_ui.showMessage(Texts::portNumberRange());
        return;
    }
    m_passesLeft = kConnectionPasses;
    startConnectionPass();
}

void LoggerJobs::startConnectionPass() {
    --m_passesLeft;
    // The pulse may take the adapter from its serial driver for a moment.
    m_channel.portClose();
    m_host.pulseAdapterPins([this] {
        m_channel.portClose();
        const int recorded = m_host.adapterRecord().comPortNumber;
        m_currentPort = recorded > 0 ? recorded : kHighestPortNumber;
        startJob(JobProbePort);
    });
}

// False while the retry question waits for its answer.
bool LoggerJobs::onProbeEnd(const Transaction& transaction) {
    m_channel.portClose();
    const QString reply = transaction.count() >= 0 ? transaction.item(0).reply : QString();
    if (parseReply(wire::kReadModel, reply, m_workStatus, m_probeStatus)) {
        startJob(JobReadStatus);
        return true;
    }
    --m_currentPort;
    if (m_currentPort > 0) {
        startJob(JobProbePort);
        return true;
    }
    if (m_passesLeft > 0) {
        startConnectionPass();
        return true;
    }
    m_ui.askYesNo(Texts::communicationNotStarted() + QStringLiteral("\r\n") + Texts::askRetry(),
                  [this](bool yes) {
                      if (yes)
                          startJob(JobConnect);
                      else
                          enablePanelWhenIdle();
                  });
    return false;
}

// ---- End of a transaction ----

void LoggerJobs::onTransactionEnd() {
    // Keep the transaction alive: the handlers may start the next job.
    const std::shared_ptr<Transaction> transaction = m_running;
    if (!transaction) return;
    if (endOfTransaction(*transaction)) enablePanelWhenIdle();
}

bool LoggerJobs::endOfTransaction(const Transaction& transaction) {
    if (transaction.jobNumber == JobProbePort) return onProbeEnd(transaction);

    for (int i = 0; i <= transaction.count(); ++i) {
        const Command& item = transaction.item(i);
        if (!isFailureWord(item.reply)) continue;
        const bool realTimeRunning = m_realtime && m_realtime->isRealTimeRunning();
        const bool shown = !isRealTimeCode(item.code) || realTimeRunning;
        if (shown) m_ui.showMessage(item.reply);
        abandon();
        // A port that failed shows no old status as if it were the logger's now.
        if (shown && item.reply.contains(CommandChannel::portErrorReply())) m_host.linkLost();
        return true;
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
        if (isRealTimeCode(item.code)) {
            runEndHandler(transaction);
            return true;
        }
        m_ui.showMessage(isSettingCode(item.code) ? Texts::settingRefused() : Texts::commandRefused());
        abandon();
        return true;
    }

    bool echoes = true;
    for (int i = 0; i <= transaction.count() && echoes; ++i)
        echoes = hasEcho(transaction.item(i));
    if (!echoes) {
        ++m_echoFailures;
        if (m_echoFailures < kEchoFailureLimit) {
            startJob(transaction.jobNumber);
        } else {
            m_echoFailures = 0;
            m_ui.showMessage(Texts::communicationError());
            abandon();
        }
        return true;
    }
    m_echoFailures = 0;
    runEndHandler(transaction);
    return true;
}

void LoggerJobs::enablePanelWhenIdle() {
    if (m_channel.numberOfRemainder() == 0) m_ui.setOperationPanelEnabled(true);
}

void LoggerJobs::abandon() {
    m_ui.progressEnd();
    m_channel.comEntryReset();
    m_running.reset();
    if (m_realtime && m_realtime->isRealTimeRunning()) m_realtime->realEnd();
}

void LoggerJobs::runEndHandler(const Transaction& transaction) {
    switch (transaction.jobNumber) {
    case JobReadStatus:
    case JobReserveStart:
    case JobReserveCancel:
        applyReplies(transaction);
        break;
    case JobRecStart:
        recordingStarted(transaction);
        break;
    case JobRecStop:
        stopped(transaction);
        break;
    case JobDownload:
        downloaded(transaction);
        break;
    case JobClockSet:
    case JobRecoNameSet:
    case JobRecModeSet:
    case JobAlarmSet:
    case JobIntervalOnlySet:
        confirmed(transaction);
        break;
    case JobDownloadedMark:
        marked(transaction);
        break;
    case JobRealTimeSample:
        sample(transaction);
        break;
    default:
        break;
    }
}

// ---- End handlers ----

void LoggerJobs::applyReplies(const Transaction& transaction) {
    m_channel.portClose();
    for (int i = 0; i <= transaction.count(); ++i) {
        const Command& item = transaction.item(i);
        parseReply(item.code, item.reply, m_workStatus, m_probeStatus);
    }
    m_host.publishStatus(m_workStatus);
}

void LoggerJobs::recordingStarted(const Transaction& transaction) {
    m_channel.portClose();
    m_workStatus = m_host.requestStatus().value_or(LoggerStatus());
    m_workStatus.memoryPointer = 0;
    m_workStatus.loopCount = 0;
    m_workStatus.downloadState = DownloadState::NotDownloaded;
    m_workStatus.recordedUsageMode = m_workStatus.usageMode;
    applyReplies(transaction);
}

void LoggerJobs::stopped(const Transaction& transaction) {
    applyReplies(transaction);
    // A point count that could not be read counts as nothing recorded.
    if (m_workStatus.recordCount().value_or(0) <= 0)
        m_ui.showMessage(Texts::noDownloadData());
    else
        startJob(JobDownload);
}

void LoggerJobs::downloaded(const Transaction& transaction) {
    m_channel.portClose();
    const LoggerStatus source = m_downloadStatus ? *m_downloadStatus : m_workStatus;
    m_downloadStatus.reset();
    std::unique_ptr<DataSet> data;
    std::optional<DownloadedRecords> records =
        collectDownloadRecords(transaction, source.recordCount().value_or(0));
    if (records) {
        putInChronologicalOrder(*records, source.loopCount.value_or(0), source.memoryPointer.value_or(0),
                                source.model.maximumRecordCount());
        fillSensorData(*records, *m_sensorData);
        data = source.decodeDataSet(*m_sensorData, source.recordedUsageMode);
    }
    if (!data) {
        m_ui.progressEnd();
        m_ui.showMessage(Texts::downloadFailed());
        return;
    }
    data->setStatus(std::make_shared<LoggerStatus>(source.deepCopy()));
    source.checkAlarms(*data);
    const bool handedOver = m_ui.openDataWindow(std::move(data));
    m_ui.progressEnd();
    // The logger's data count as downloaded only once a window holds them.
    if (!handedOver) {
        m_ui.showMessage(Texts::downloadFailed());
        return;
    }
    startJob(JobDownloadedMark);
}

void LoggerJobs::confirmed(const Transaction& transaction) {
    m_channel.portClose();
    m_ui.showMessage(Texts::settingDone());
    applyReplies(transaction);
}

void LoggerJobs::marked(const Transaction& transaction) {
    m_channel.portClose();
    if (transaction.count() < 0 || !transaction.item(0).reply.contains(wire::kSetDownloadMark.latin1()))
        return;
    m_workStatus.downloadState = DownloadState::Downloaded;
    m_host.publishStatus(m_workStatus);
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
    if (!first) return; // nothing to show: the sample ends silently
    RawCounts raw;
    raw.first.append(*first);
    raw.second.append(second.value_or(0));
    std::unique_ptr<DataSet> data = m_workStatus.model.decodeDataSet(raw, m_workStatus.usageMode);
    if (!data) return;
    data->times.append(m_clock.nowDayNumber());
    data->runMarkers.append(0);
    data->setStatus(std::make_shared<LoggerStatus>(m_workStatus.deepCopy()));
    if (m_realtime && m_realtime->isRealTimeRunning()) m_realtime->dataAdd(std::move(data));
}

} // namespace talix
