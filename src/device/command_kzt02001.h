#pragma once
// The command set: the application's only speaker to the logger. Every device
// action is a job, started by number; the job builds a transaction, the command
// channel carries it, and the end of the transaction checks and applies the
// replies. Also the connection procedure (pin pulse, port probing, retry
// question) and the download with its hand-over of the data set.
#include "device/command_parameter.h"
#include "model/hard_status.h"
#include "model/sensor_data.h"

#include <memory>
#include <optional>

namespace talix {

class CommandChannel;
class DeviceClock;
class DeviceHost;
class DeviceUi;
class RealTimeHooks;

class CommandKZT02001 {
public:
    static constexpr int kConnectionPasses = 3;
    static constexpr int kEchoFailureLimit = 3;
    static constexpr int kHighestPortNumber = 16;

    CommandKZT02001(CommandChannel& channel, DeviceHost& host, DeviceUi& ui, DeviceClock& clock);
    ~CommandKZT02001();
    CommandKZT02001(const CommandKZT02001&) = delete;
    CommandKZT02001& operator=(const CommandKZT02001&) = delete;

    // None until the real-time measurement exists.
    void SetRealTimeHooks(RealTimeHooks* hooks) { realtime_ = hooks; }

    // Disables the operation panel and runs the recipe of the job (JobNumber).
    void StartJob(int job);
    // A new, empty work status record (start-up and disconnection).
    void ResetWorkStatus();

    const Class_HardStatus& WorkStatus() const { return work_status_; }
    const Class_HardStatus& ProbeStatus() const { return probe_status_; }
    int CurrentPortNumber() const { return current_port_; }

private:
    void OnTransactionEnd();
    bool EndOfTransaction(const Class_CommandParameter& transaction);
    void EnablePanelWhenIdle();
    void Abandon();
    void RunEndHandler(const Class_CommandParameter& transaction);

    void BuildRecipe(int job);
    void AddStatusReadFresh();
    void Start();

    void RunConnection();
    void StartConnectionPass();
    bool OnProbeEnd(const Class_CommandParameter& transaction);

    void ApplyReplies(const Class_CommandParameter& transaction);
    void RecordingStarted(const Class_CommandParameter& transaction);
    void Stopped(const Class_CommandParameter& transaction);
    void Downloaded(const Class_CommandParameter& transaction);
    void Confirmed(const Class_CommandParameter& transaction);
    void Marked(const Class_CommandParameter& transaction);
    void Sample(const Class_CommandParameter& transaction);

    CommandChannel& channel_;
    DeviceHost& host_;
    DeviceUi& ui_;
    DeviceClock& clock_;
    RealTimeHooks* realtime_ = nullptr;

    std::shared_ptr<Class_CommandParameter> transaction_; // of the last job started
    std::shared_ptr<Class_CommandParameter> running_;     // handed to the channel
    Class_HardStatus work_status_;
    Class_HardStatus probe_status_;
    int current_port_ = kHighestPortNumber;
    int passes_left_ = 0;
    int echo_failures_ = 0;
    std::unique_ptr<Class_SensorData> sensor_data_;
    // The status the running download was built from: its point count, memory
    // layout and model decode the records even if the work record is reset meanwhile.
    std::optional<Class_HardStatus> download_status_;
};

} // namespace talix
