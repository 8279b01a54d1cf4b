#pragma once
// The command channel: carries one transaction at a time over the serial link.
// Sends the command lines one after the other, waits for each reply, resends on
// silence or on an error reply, stores each reply next to its command and then
// calls the end handler once. It knows nothing about what the commands mean.
//
// Both limits are per command: a command may go unanswered kResendLimit times and
// draw kErrorReplyLimit error replies. A command the logger answers with an error
// reply to every try ends the transaction with that reply stored: nothing after
// it is sent.
//
// Every wait is a timer state: the pause before a send, the pause after each
// byte, the silence before a resend, the reply deadline and the deferred end of
// the transaction. Replies are read as soon as the link reports arriving bytes.
#include "device/transaction.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace talix {

class DeviceClock;
class DeviceTicker;
class SerialLink;

class CommandChannel {
public:
    // Silence before a command is sent again: 79 polls of 15 ms, about 1.2 s
    // without a byte. It is one timer, restarted by every byte that arrives;
    // the 15 ms poll itself runs only for a link that cannot report arriving bytes.
    static constexpr int kPollIntervalMs = 15;
    static constexpr int kPollLimit = 79;
    static constexpr int kSilenceLimitMs = kPollLimit * kPollIntervalMs;
    static constexpr int kResendLimit = 5;
    static constexpr int kErrorReplyLimit = 20;
    static constexpr int kPauseBeforeSendMs = 50;
    static constexpr int kPauseAfterByteMs = 1;
    static constexpr int kBusyPointerDelayMs = 1000;
    static constexpr int kComEndDelayMs = 1;
    // The receive buffer: a reply that grows beyond it without ending is noise,
    // counted as silence (sent again, then "TimeOut").
    static constexpr int kReceiveBufferBytes = 32766;
    // Every reply must be complete within this time of the command's last byte:
    // the whole buffer at the line rate (115200 baud, 10 bits a byte), plus the
    // silence of a time-out as margin. A reply that trickles in slower counts as
    // silence too, so that no reply can keep a transaction waiting for ever.
    static constexpr int kLineBytesPerSecond = 11520;
    static constexpr int kReplyDeadlineMs =
        kReceiveBufferBytes * 1000 / kLineBytesPerSecond + kSilenceLimitMs;

    CommandChannel(SerialLink& link, DeviceClock& clock);
    ~CommandChannel();
    CommandChannel(const CommandChannel&) = delete;
    CommandChannel& operator=(const CommandChannel&) = delete;

    // Called once per comStart when the transaction has ended.
    void setTransactionEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }
    // Busy mouse pointer on (a transaction runs longer than a second) and off.
    void setBusyPointerHandler(std::function<void(bool busy)> handler) { m_busyHandler = std::move(handler); }

    // Closes the port and selects the port number for the next open; 0 means 1
    // and is changed to 1 in the caller's variable.
    void portSetting(int& portNumber);
    bool portOpen();
    void portClose();
    int portNumber() const { return m_portNumber; }

    // Starts a transaction and returns at once; the work goes on in timer ticks
    // and on arriving bytes.
    void comStart(std::shared_ptr<Transaction> commPara);
    // Forgets the transaction (used when a job abandons it).
    void comEntryReset();

    // Commands after the current one; 0 without a transaction.
    int numberOfRemainder() const;
    // Index of the command being sent or awaited / number of commands x 100, 0..100.
    double inputProgressRatio() const;
    // True from comStart until the end handler has been called.
    bool isRunning() const { return m_state != State::Idle; }
    // Commands sent again in the current (or last) transaction, after silence or
    // an error reply: its replies came later than a clean exchange's.
    int resendsOfTransaction() const { return m_transactionResends; }

    static QString timeoutReply();
    static QString portErrorReply();

private:
    enum class State { Idle, Pausing, Sending, Waiting, Ending };

    void sendCurrentCommand();
    void onPauseEnd();
    void writeNextByte();
    void countSilence();
    void onByteWritten();
    void onBytesArrived();
    bool readWaitingBytes();
    void judgeReply();
    void onReplyComplete();
    void onComEnd();
    void onLinkLost();
    void portFailure();
    void armComEnd();
    void stopReceiveTimers();
    void stopAllTimers();
    void advanceToNextCommand();

    SerialLink& m_link;
    std::unique_ptr<DeviceTicker> m_pollTimer;     // only for a link that cannot report arrivals
    std::unique_ptr<DeviceTicker> m_silenceTimer;  // restarted by every byte of the reply
    std::unique_ptr<DeviceTicker> m_replyDeadline; // from the last byte of the command
    std::unique_ptr<DeviceTicker> m_writeTimeout;  // a byte of the command that never leaves
    std::unique_ptr<DeviceTicker> m_comEndTimer;
    std::unique_ptr<DeviceTicker> m_mousePointerTimer;
    std::unique_ptr<DeviceTicker> m_pauseTimer;
    std::unique_ptr<DeviceTicker> m_byteTimer;
    std::function<void()> m_endHandler;
    std::function<void(bool)> m_busyHandler;

    State m_state = State::Idle;
    int m_portNumber = 1;
    std::shared_ptr<Transaction> m_transaction;
    int m_currentIndex = -1;
    Command* m_current = nullptr;

    QByteArray m_receiveBuffer;
    bool m_terminatorSeen = false; // a carriage return is in the receive buffer
    QByteArray m_sending;
    qsizetype m_sentBytes = 0;
    bool m_awaitingWritten = false; // a byte of the line has not left yet

    int m_resendCount = 0;     // of the current command
    int m_errorReplyCount = 0; // of the current command
    int m_transactionResends = 0;
};

} // namespace talix
