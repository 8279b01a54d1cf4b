#include "device/command_channel.h"

#include "device/device_clock.h"
#include "device/serial_link.h"

namespace talix {

namespace {

constexpr char kTerminator = '\r';
constexpr char kErrorMarker[] = "\rERR";
// Reads of one poll tick; the chunk list has room for this many.
constexpr int kMaxChunksPerTick = 10001;

} // namespace

CommandChannel::CommandChannel(SerialLink& link, DeviceClock& clock) : m_link(link) {
    m_inputTimer = clock.createTimer(false, [this] { onInputTick(); });
    m_comEndTimer = clock.createTimer(true, [this] { onComEnd(); });
    m_mousePointerTimer = clock.createTimer(false, [this] {
        if (m_busyHandler) m_busyHandler(true);
    });
    m_pauseTimer = clock.createTimer(true, [this] { onPauseEnd(); });
    m_byteTimer = clock.createTimer(true, [this] { writeNextByte(); });
    m_replyDeadline = clock.createTimer(true, [this] {
        if (m_state == State::Waiting) countSilence();
    });
    m_link.setLostHandler([this] { onLinkLost(); });
    m_link.setWrittenHandler([this] { onByteWritten(); });
}

CommandChannel::~CommandChannel() {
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
    m_pollCount = 0;
    m_resendCount = 0;
    m_errorReplyCount = 0;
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
    ++m_currentIndex;
    m_current = &m_transaction->item(m_currentIndex);
}

void CommandChannel::sendCurrentCommand() {
    // No receive polls during the pause before a send.
    m_inputTimer->stop();
    m_state = State::Pausing;
    m_pauseTimer->start(kPauseBeforeSendMs);
}

void CommandChannel::onPauseEnd() {
    if (m_state != State::Pausing) return;
    m_receiveBuffer.clear();
    m_terminatorSeen = false;
    m_chunks.clear();
    if (!m_link.discardInput()) {
        portFailure();
        return;
    }
    m_sending = m_current->wireBytes();
    m_sentBytes = 0;
    m_awaitingWritten = false;
    m_state = State::Sending;
    m_inputTimer->start(kPollIntervalMs);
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
        m_writeWaitTicks = 0;
        if (!m_link.write(byte)) portFailure();
        return;
    }
    m_state = State::Waiting;
    m_inputTimer->start(kPollIntervalMs); // the poll period restarts after the last byte
    m_replyDeadline->start(kReplyDeadlineMs);
}

void CommandChannel::onByteWritten() {
    if (m_state != State::Sending || !m_awaitingWritten) return;
    m_awaitingWritten = false;
    m_byteTimer->start(kPauseAfterByteMs);
}

bool CommandChannel::readWaitingBytes() {
    for (int reads = 0; reads < kMaxChunksPerTick; ++reads) {
        const std::optional<qint64> waiting = m_link.bytesWaiting();
        if (!waiting) return false;
        if (*waiting <= 0) break;
        m_pollCount = 0;
        std::optional<QByteArray> chunk = m_link.readAll();
        if (!chunk) return false;
        m_chunks.push_back(std::move(*chunk));
    }
    // Join. Only the new bytes are searched for the terminator, so a long reply
    // arriving in many pieces costs time in proportion to its length.
    for (const QByteArray& chunk : m_chunks) {
        if (!m_terminatorSeen) m_terminatorSeen = chunk.contains(kTerminator);
        m_receiveBuffer.append(chunk);
    }
    m_chunks.clear();
    return true;
}

void CommandChannel::onInputTick() {
    if (m_state != State::Sending && m_state != State::Waiting) return;
    if (!readWaitingBytes()) {
        portFailure();
        return;
    }
    if (m_state == State::Sending) {
        // A tick between two bytes of a send: it reads, and counts a silent poll,
        // but the reply is judged only once the whole line has gone out.
        if (!m_terminatorSeen) ++m_pollCount;
        // A byte the device never takes: the port is stuck.
        if (m_awaitingWritten && ++m_writeWaitTicks >= kPollLimit) portFailure();
        return;
    }
    // More than the buffer holds is noise, not a reply, even when a terminator came
    // with it in the same read: the buffer is emptied by the next send.
    if (m_receiveBuffer.size() > kReceiveBufferBytes)
        countSilence();
    else if (m_terminatorSeen)
        onReplyComplete();
    else
        onSilentPoll();
}

void CommandChannel::onSilentPoll() {
    ++m_pollCount;
    if (m_pollCount < kPollLimit) return;
    countSilence();
}

void CommandChannel::countSilence() {
    m_replyDeadline->stop();
    ++m_resendCount;
    m_pollCount = 0;
    if (m_resendCount < kResendLimit) {
        sendCurrentCommand();
        return;
    }
    m_pollCount = 0;
    m_resendCount = 0;
    m_current->reply = timeoutReply();
    armComEnd();
}

void CommandChannel::onReplyComplete() {
    m_replyDeadline->stop();
    m_pollCount = 0;
    m_resendCount = 0;
    if (m_receiveBuffer.contains(kErrorMarker)) {
        ++m_errorReplyCount;
        if (m_errorReplyCount < kErrorReplyLimit) {
            sendCurrentCommand();
            return;
        }
        m_errorReplyCount = 0; // the 20th error reply is handed over as the reply
    }
    m_current->reply = QString::fromLatin1(m_receiveBuffer);
    if (numberOfRemainder() == 0) {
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
    m_inputTimer->stop();
    m_replyDeadline->stop();
    m_state = State::Ending;
    m_comEndTimer->start(kComEndDelayMs);
}

void CommandChannel::onComEnd() {
    stopAllTimers();
    if (m_busyHandler) m_busyHandler(false);
    m_state = State::Idle;
    if (m_endHandler) m_endHandler();
}

void CommandChannel::stopAllTimers() {
    m_replyDeadline->stop();
    m_pauseTimer->stop();
    m_byteTimer->stop();
    m_inputTimer->stop();
    m_comEndTimer->stop();
    m_mousePointerTimer->stop();
}

} // namespace talix
