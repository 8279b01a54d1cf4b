#pragma once
// The command channel: carries one transaction at a time over the serial link.
// Sends the command lines one after the other, waits for each reply, resends on
// silence or on an error reply, stores each reply next to its command and then
// calls the end handler once. It knows nothing about what the commands mean.
//
// Every wait is a timer state: the pause before a send, the pause after each
// byte, the receive poll and the deferred end of the transaction.
#include "device/command_parameter.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <vector>

namespace talix {

class DeviceClock;
class DeviceTimer;
class SerialLink;

class CommandChannel {
public:
    // The receive poll. 79 silent polls make a time-out: 79 x 15 ms is about
    // 1.2 s of silence before a command is sent again.
    static constexpr int kPollIntervalMs = 15;
    static constexpr int kPollLimit = 79;
    static constexpr int kResendLimit = 5;
    static constexpr int kErrorReplyLimit = 20;
    static constexpr int kPauseBeforeSendMs = 50;
    static constexpr int kPauseAfterByteMs = 1;
    static constexpr int kBusyPointerDelayMs = 1000;
    static constexpr int kComEndDelayMs = 1;

    CommandChannel(SerialLink& link, DeviceClock& clock);
    ~CommandChannel();
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    // Called once per ComStart when the transaction has ended.
    void SetTransactionEndHandler(std::function<void()> handler) { end_handler_ = std::move(handler); }
    // Busy mouse pointer on (a transaction runs longer than a second) and off.
    void SetBusyPointerHandler(std::function<void(bool busy)> handler) { busy_handler_ = std::move(handler); }

    // Closes the port and selects the port number for the next open; 0 means 1
    // and is changed to 1 in the caller's variable.
    void Port_Setting(int& portNumber);
    bool Port_Open();
    void Port_Close();
    int PortNumber() const { return port_number_; }

    // Starts a transaction and returns at once; the work goes on in timer ticks.
    void ComStart(std::shared_ptr<Class_CommandParameter> commPara);
    // Forgets the transaction (used when a job abandons it).
    void ComEntryReset();

    // Commands after the current one; 0 without a transaction.
    int NumberOfRemainder() const;
    // Index of the command being sent or awaited / number of commands x 100, 0..100.
    double Input_ProgressRatio() const;
    // True from ComStart until the end handler has been called.
    bool IsRunning() const { return state_ != State::Idle; }

    static QString COMMAND_MESSAGE_TIMEOUT();
    static QString COMMAND_MESSAGE_COMPORT_ERROR();

private:
    enum class State { Idle, Pausing, Sending, Waiting, Ending };

    void SendCurrentCommand();
    void OnPauseEnd();
    void WriteNextByte();
    void OnInputTick();
    bool ReadWaitingBytes();
    void OnReplyComplete();
    void OnSilentPoll();
    void OnComEnd();
    void OnLinkLost();
    void PortFailure();
    void ArmComEnd();
    void StopAllTimers();
    void AdvanceToNextCommand();

    SerialLink& link_;
    std::unique_ptr<DeviceTimer> input_timer_;
    std::unique_ptr<DeviceTimer> com_end_timer_;
    std::unique_ptr<DeviceTimer> mouse_pointer_timer_;
    std::unique_ptr<DeviceTimer> pause_timer_;
    std::unique_ptr<DeviceTimer> byte_timer_;
    std::function<void()> end_handler_;
    std::function<void(bool)> busy_handler_;

    State state_ = State::Idle;
    int port_number_ = 1;
    std::shared_ptr<Class_CommandParameter> transaction_;
    int current_index_ = -1;
    Class_CommOneParameter* current_ = nullptr;

    QByteArray receive_buffer_;
    bool terminator_seen_ = false; // a carriage return is in the receive buffer
    std::vector<QByteArray> chunks_;
    QByteArray sending_;
    qsizetype sent_bytes_ = 0;

    int poll_count_ = 0;
    int resend_count_ = 0;
    int error_reply_count_ = 0;
};

} // namespace talix
