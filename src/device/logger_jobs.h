#pragma once
// The command set: the application's only speaker to the logger. Every device
// action is a job; the job builds a transaction, the command channel carries it,
// and the end of the transaction checks and applies the replies. Also the
// connection procedure (pin pulse, port probing, retry question) and the
// download.
//
// A job started ends with exactly one jobEnded: how it ended and what it
// produced. What follows (a window enabled, a message shown, a data set kept and
// the logger marked as downloaded) is the listener's reaction.
#include "device/job_result.h"
#include "device/transaction.h"
#include "model/logger_status.h"
#include "model/raw_counts.h"

#include <QObject>

#include <memory>
#include <optional>

namespace talix {

class CommandChannel;
class DataSet;
class DeviceClock;
class DeviceHost;
class DeviceUi;

class LoggerJobs : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnectionPasses = 3;
    static constexpr int kEchoFailureLimit = 3;
    static constexpr int kHighestPortNumber = 16;

    LoggerJobs(CommandChannel& channel, DeviceHost& host, DeviceUi& ui, DeviceClock& clock,
               QObject* parent = nullptr);
    ~LoggerJobs() override;
    LoggerJobs(const LoggerJobs&) = delete;
    LoggerJobs& operator=(const LoggerJobs&) = delete;

    // Starts a job; a job still running is replaced (its result never comes).
    void startJob(LoggerJob job);
    // A new, empty work status record (start-up and disconnection).
    void resetWorkStatus();
    // Ends the running job at once, as a failed transaction ends: nothing more is
    // sent or applied (a download is not handed over), the port is closed and the
    // job ends as cancelled. True when a transaction was running.
    bool cancelJob();
    // A job's transaction is running.
    bool isBusy() const;
    // A job was started and has not ended yet (also while the connection waits
    // for the pin pulse or for the answer to its retry question).
    bool hasJob() const { return m_job.has_value(); }

    // The data set the last job produced (a download, a real-time reading);
    // none once taken or when the next job starts.
    std::unique_ptr<DataSet> takeData();

    const LoggerStatus& workStatus() const { return m_workStatus; }
    const LoggerStatus& probeStatus() const { return m_probeStatus; }
    int currentPortNumber() const { return m_currentPort; }

signals:
    void jobStarted(talix::LoggerJob job);
    // Once per job started, after everything of the job is applied.
    void jobEnded(const talix::JobResult& result);
    // A download's transfer runs (its progress: the channel's input ratio) or ended.
    void downloadRunning(bool running);

private:
    void runStep(LoggerJob step);
    void onTransactionEnd();
    void endOfTransaction(const Transaction& transaction);
    void abandon();
    void endDownloadProgress();
    JobResult resultOf(JobOutcome outcome, const QString& message, bool withStatus) const;
    void deliver(JobResult result);
    // A failure carries no status: nothing of the failed transaction was applied.
    void finish(JobOutcome outcome, const QString& message = {}, bool withStatus = true);
    void runEndHandler(const Transaction& transaction);

    void buildRecipe(LoggerJob step);
    void addStatusReadFresh();
    void start();

    void runConnection();
    void startConnectionPass();
    void onProbeEnd(const Transaction& transaction);

    void applyReplies(const Transaction& transaction);
    void recordingStarted(const Transaction& transaction);
    void stopped(const Transaction& transaction);
    void downloaded(const Transaction& transaction);
    void marked(const Transaction& transaction);
    void sample(const Transaction& transaction);

    CommandChannel& m_channel;
    DeviceHost& m_host;
    DeviceUi& m_ui;
    DeviceClock& m_clock;

    std::optional<LoggerJob> m_job;             // the job started, until it ends
    std::shared_ptr<Transaction> m_transaction; // of the last step started
    std::shared_ptr<Transaction> m_running;     // handed to the channel
    LoggerStatus m_workStatus;
    LoggerStatus m_probeStatus;
    int m_currentPort = kHighestPortNumber;
    int m_passesLeft = 0;
    int m_echoFailures = 0;
    std::unique_ptr<RawCounts> m_sensorData;
    std::unique_ptr<DataSet> m_produced;
    bool m_downloadRunning = false;
    // The status the running download was built from: its point count, memory
    // layout and model decode the records even if the work record is reset meanwhile.
    std::optional<LoggerStatus> m_downloadStatus;
};

} // namespace talix
