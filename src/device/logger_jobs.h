#pragma once
// The command set: the application's only speaker to the logger. Every device
// action is a job, started by number; the job builds a transaction, the command
// channel carries it, and the end of the transaction checks and applies the
// replies. Also the connection procedure (pin pulse, port probing, retry
// question) and the download with its hand-over of the data set.
#include "device/transaction.h"
#include "model/logger_status.h"
#include "model/raw_counts.h"

#include <memory>
#include <optional>

namespace talix {

class CommandChannel;
class DeviceClock;
class DeviceHost;
class DeviceUi;
class RealTimeHooks;

class LoggerJobs {
public:
    static constexpr int kConnectionPasses = 3;
    static constexpr int kEchoFailureLimit = 3;
    static constexpr int kHighestPortNumber = 16;

    LoggerJobs(CommandChannel& channel, DeviceHost& host, DeviceUi& ui, DeviceClock& clock);
    ~LoggerJobs();
    LoggerJobs(const LoggerJobs&) = delete;
    LoggerJobs& operator=(const LoggerJobs&) = delete;

    // None until the real-time measurement exists.
    void setRealTimeHooks(RealTimeHooks* hooks) { m_realtime = hooks; }

    // Disables the operation panel and runs the recipe of the job (JobNumber).
    void startJob(int job);
    // A new, empty work status record (start-up and disconnection).
    void resetWorkStatus();
    // Ends the running job at once, as a failed transaction ends: nothing more is
    // sent or applied (a download is not handed over and not marked), the port is
    // closed and the panel comes back. True when a job was running.
    bool cancelJob();
    // A job's transaction is running.
    bool isBusy() const;

    const LoggerStatus& workStatus() const { return m_workStatus; }
    const LoggerStatus& probeStatus() const { return m_probeStatus; }
    int currentPortNumber() const { return m_currentPort; }

private:
    void onTransactionEnd();
    bool endOfTransaction(const Transaction& transaction);
    void enablePanelWhenIdle();
    void abandon();
    void runEndHandler(const Transaction& transaction);

    void buildRecipe(int job);
    void addStatusReadFresh();
    void start();

    void runConnection();
    void startConnectionPass();
    bool onProbeEnd(const Transaction& transaction);

    void applyReplies(const Transaction& transaction);
    void recordingStarted(const Transaction& transaction);
    void stopped(const Transaction& transaction);
    void downloaded(const Transaction& transaction);
    void confirmed(const Transaction& transaction);
    void marked(const Transaction& transaction);
    void sample(const Transaction& transaction);

    CommandChannel& m_channel;
    DeviceHost& m_host;
    DeviceUi& m_ui;
    DeviceClock& m_clock;
    RealTimeHooks* m_realtime = nullptr;

    std::shared_ptr<Transaction> m_transaction; // of the last job started
    std::shared_ptr<Transaction> m_running;     // handed to the channel
    LoggerStatus m_workStatus;
    LoggerStatus m_probeStatus;
    int m_currentPort = kHighestPortNumber;
    int m_passesLeft = 0;
    int m_echoFailures = 0;
    std::unique_ptr<RawCounts> m_sensorData;
    // The status the running download was built from: its point count, memory
    // layout and model decode the records even if the work record is reset meanwhile.
    std::optional<LoggerStatus> m_downloadStatus;
};

} // namespace talix
