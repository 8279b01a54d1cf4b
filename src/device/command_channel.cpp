#include "device/command_channel.h"

#include "device/device_clock.h"
#include "device/serial_link.h"

namespace talix {

namespace {

constexpr char kTerminator = '\r';
constexpr char kErrorMarker[] = "\rERR";
// Reads at one arrival: a link that keeps reporting bytes cannot hold the
// channel in one call for ever.
constexpr int kMaxReadsPerArrival = 10001;

} // namespace

CommandChannel::CommandChannel(SerialLink& link, DeviceClock& clock) : m_link(link) {
    m_pollTimer = clock.makeTicker(false, [this] { onBytesArrived(); });
    m_silenceTimer = clock.makeTicker(true, [this] {
        if (m_state == State::Waiting) countSilence();
    });
    m_replyDeadline = clock.makeTicker(true, [this] {
        if (m_state == State::Waiting) countSilence();
    });
    m_writeTimeout = clock.makeTicker(true, [this] {
        if (m_state == State::Sending && m_awaitingWritten) portFailure(); // the port is stuck
    });
    m_comEndTimer = clock.makeTicker(true, [this] { onComEnd(); });
    m_mousePointerTimer = clock.makeTicker(false, [this] {
        if (m_busyHandler) m_busyHandler(true);
    });
    m_pauseTimer = clock.makeTicker(true, [this] { onPauseEnd(); });
    m_byteTimer = clock.makeTicker(true, [this] { writeNextByte(); });
    m_link.setArrivalHandler([this] { onBytesArrived(); });
    m_link.setLostHandler([this] { onLinkLost(); });
    m_link.setWrittenHandler([this] { onByteWritten(); });
}

CommandChannel::~CommandChannel() {
    m_link.setArrivalHandler({});
    m_link.setLostHandler({});
    m_link.setWrittenHandler({});
}

QString CommandChannel::timeoutReply() {
    return QStringLiteral("TimeOut");
}

QString CommandChannel::portErrorReply() {
    return QStringLiteral("ComPortError");
}

void CommandChannel::portSetting(int& portNumber) {
    portClose();
    if (portNumber == 0) portNumber = 1;
    m_portNumber = portNumber;
}

bool CommandChannel::portOpen() {
    if (m_link.isOpen()) return true;
    return m_link.open(m_portNumber);
}

void CommandChannel::portClose() {
    if (m_link.isOpen()) m_link.close();
}

void CommandChannel::comStart(std::shared_ptr<Transaction> commPara) {
    stopAllTimers();
    m_transaction = std::move(commPara);
    m_transactionResends = 0;
    m_currentIndex = -1;
    m_current = nullptr;
    m_mousePointerTimer->start(kBusyPointerDelayMs);
    m_state = State::Pausing;
    if (!m_transaction || m_transaction->count() < 0) {
        // Nothing to send: the end handler still runs once.
        armComEnd();
        return;
    }
    advanceToNextCommand();
    if (!portOpen()) {
        portFailure();
        return;
    }
    sendCurrentCommand();
}

void CommandChannel::comEntryReset() {
    const bool wasRunning = m_state != State::Idle;
    stopAllTimers();
    if (wasRunning && m_busyHandler) m_busyHandler(false);
    m_state = State::Idle;
    m_currentIndex = -1;
    m_current = nullptr;
    m_transaction.reset();
}

int CommandChannel::numberOfRemainder() const {
    if (!m_transaction) return 0;
    return m_transaction->count() - m_currentIndex;
}

double CommandChannel::inputProgressRatio() const {
    if (!m_transaction) return 0.0;
    const double ratio = static_cast<double>(m_currentIndex) / (m_transaction->count() + 1) * 100.0;
    return ratio < 0.0 ? 0.0 : (ratio > 100.0 ? 100.0 : ratio);
}

void CommandChannel::advanceToNextCommand() {
    m_resendCount = 0;
    m_errorReplyCount = 0;
    ++m_currentIndex;
    m_current = &m_transaction->item(m_currentIndex);
}

void CommandChannel::sendCurrentCommand() {
    // Nothing is read during the pause before a send: what arrives then is
    // discarded when it ends.
    stopReceiveTimers();
    m_state = State::Pausing;
    m_pauseTimer->start(kPauseBeforeSendMs);
}

void CommandChannel::onPauseEnd() {
    if (m_state != State::Pausing) return;
    m_receiveBuffer.clear();
    m_terminatorSeen = false;
    if (!m_link.discardInput()) {
        portFailure();
        return;
    }
    m_sending = m_current->wireBytes();
    m_sentBytes = 0;
    m_awaitingWritten = false;
    m_state = State::Sending;
    if (!m_link.reportsArrival()) m_pollTimer->start(kPollIntervalMs);
    writeNextByte();
}

void CommandChannel::writeNextByte() {
    if (m_state != State::Sending) return;
    if (m_sentBytes < m_sending.size()) {
        // One byte a write; the pause after it starts once it has left (onByteWritten),
        // so that the logger never sees two bytes closer than the pause.
        const QByteArray byte = m_sending.mid(m_sentBytes, 1);
        ++m_sentBytes;
        m_awaitingWritten = true;
        if (!m_link.write(byte)) {
            portFailure();
            return;
        }
        // A link that hands the byte over at once has reported it already.
        if (m_state == State::Sending && m_awaitingWritten) m_writeTimeout->start(kSilenceLimitMs);
        return;
    }
    // The line is out: the silence before a resend counts from here, and from
    // every byte that arrives.
    m_state = State::Waiting;
    m_silenceTimer->start(kSilenceLimitMs);
    m_replyDeadline->start(kReplyDeadlineMs);
    if (!m_link.reportsArrival()) m_pollTimer->start(kPollIntervalMs);
    judgeReply(); // bytes that came in while the line went out
}

void CommandChannel::onByteWritten() {
    if (m_state != State::Sending || !m_awaitingWritten) return;
    m_awaitingWritten = false;
    m_writeTimeout->stop();
    m_byteTimer->start(kPauseAfterByteMs);
}

bool CommandChannel::readWaitingBytes() {
    bool arrived = false;
    for (int reads = 0; reads < kMaxReadsPerArrival; ++reads) {
        const std::optional<qint64> waiting = m_link.bytesWaiting();
        if (!waiting) return false;
        if (*waiting <= 0) break;
        const std::optional<QByteArray> chunk = m_link.readAll();
        if (!chunk) return false;
        // Only the new bytes are searched for the terminator, so a long reply
        // arriving in many pieces costs time in proportion to its length.
        if (!m_terminatorSeen) m_terminatorSeen = chunk->contains(kTerminator);
        m_receiveBuffer.append(*chunk);
        arrived = arrived || !chunk->isEmpty();
    }
    if (arrived && m_state == State::Waiting) m_silenceTimer->start(kSilenceLimitMs);
    return true;
}

void CommandChannel::onBytesArrived() {
    // Bytes that arrive while the line goes out are kept; the reply is judged
    // once the whole line has gone out.
    if (m_state != State::Sending && m_state != State::Waiting) return;
    if (!readWaitingBytes()) {
        portFailure();
        return;
    }
    if (m_state == State::Waiting) judgeReply();
}

void CommandChannel::judgeReply() {
    // More than the buffer holds is noise, not a reply, even when a terminator came
    // with it in the same read: the buffer is emptied by the next send.
    if (m_receiveBuffer.size() > kReceiveBufferBytes)
        countSilence();
    else if (m_terminatorSeen)
        onReplyComplete();
}

void CommandChannel::countSilence() {
    stopReceiveTimers();
    ++m_resendCount;
    if (m_resendCount < kResendLimit) {
        ++m_transactionResends;
        sendCurrentCommand();
        return;
    }
    m_resendCount = 0;
    m_current->reply = timeoutReply();
    armComEnd();
}

void CommandChannel::onReplyComplete() {
    stopReceiveTimers();
    m_resendCount = 0;
    const bool errorReply = m_receiveBuffer.contains(kErrorMarker);
    if (errorReply && ++m_errorReplyCount < kErrorReplyLimit) {
        ++m_transactionResends;
        sendCurrentCommand();
        return;
    }
    m_current->reply = QString::fromLatin1(m_receiveBuffer);
    // The last error reply a command may draw is its reply, and the end of the
    // transaction: the commands after it would build on a step the logger refused.
    if (errorReply || numberOfRemainder() == 0) {
        armComEnd();
        return;
    }
    advanceToNextCommand();
    sendCurrentCommand();
}

void CommandChannel::onLinkLost() {
    if (m_state == State::Pausing || m_state == State::Sending || m_state == State::Waiting) portFailure();
}

void CommandChannel::portFailure() {
    if (m_state == State::Idle || m_state == State::Ending) return;
    portClose();
    if (m_current) m_current->reply = portErrorReply();
    armComEnd();
}

void CommandChannel::armComEnd() {
    // Nothing more is sent or read; the end runs from a fresh timer tick.
    m_pauseTimer->stop();
    m_byteTimer->stop();
    stopReceiveTimers();
    m_state = State::Ending;
    m_comEndTimer->start(kComEndDelayMs);
}

void CommandChannel::onComEnd() {
    stopAllTimers();
    if (m_busyHandler) m_busyHandler(false);
    m_state = State::Idle;
    if (m_endHandler) m_endHandler();
}

void CommandChannel::stopReceiveTimers() {
    m_pollTimer->stop();
    m_silenceTimer->stop();
    m_replyDeadline->stop();
    m_writeTimeout->stop();
}

void CommandChannel::stopAllTimers() {
    stopReceiveTimers();
    m_pauseTimer->stop();
    m_byteTimer->stop();
    m_comEndTimer->stop();
    m_mousePointerTimer->stop();
}

} // namespace talix
