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

CommandChannel::CommandChannel(SerialLink& link, DeviceClock& clock) : link_(link) {
    input_timer_ = clock.CreateTimer(false, [this] { OnInputTick(); });
    com_end_timer_ = clock.CreateTimer(true, [this] { OnComEnd(); });
    mouse_pointer_timer_ = clock.CreateTimer(false, [this] {
        if (busy_handler_) busy_handler_(true);
    });
    pause_timer_ = clock.CreateTimer(true, [this] { OnPauseEnd(); });
    byte_timer_ = clock.CreateTimer(true, [this] { WriteNextByte(); });
    link_.SetLostHandler([this] { OnLinkLost(); });
}

CommandChannel::~CommandChannel() {
    link_.SetLostHandler({});
}

QString CommandChannel::COMMAND_MESSAGE_TIMEOUT() {
    return QStringLiteral("TimeOut");
}

QString CommandChannel::COMMAND_MESSAGE_COMPORT_ERROR() {
    return QStringLiteral("ComPortError");
}

void CommandChannel::Port_Setting(int& portNumber) {
    Port_Close();
    if (portNumber == 0) portNumber = 1;
    port_number_ = portNumber;
}

bool CommandChannel::Port_Open() {
    if (link_.IsOpen()) return true;
    return link_.Open(port_number_);
}

void CommandChannel::Port_Close() {
    if (link_.IsOpen()) link_.Close();
}

void CommandChannel::ComStart(std::shared_ptr<Class_CommandParameter> commPara) {
    StopAllTimers();
    transaction_ = std::move(commPara);
    current_index_ = -1;
    current_ = nullptr;
    mouse_pointer_timer_->Start(kBusyPointerDelayMs);
    state_ = State::Pausing;
    if (!transaction_ || transaction_->Count() < 0) {
        // Nothing to send: the end handler still runs once.
        ArmComEnd();
        return;
    }
    AdvanceToNextCommand();
    if (!Port_Open()) {
        PortFailure();
        return;
    }
    poll_count_ = 0;
    resend_count_ = 0;
    error_reply_count_ = 0;
    SendCurrentCommand();
}

void CommandChannel::ComEntryReset() {
    StopAllTimers();
    state_ = State::Idle;
    current_index_ = -1;
    current_ = nullptr;
    transaction_.reset();
}

int CommandChannel::NumberOfRemainder() const {
    if (!transaction_) return 0;
    return transaction_->Count() - current_index_;
}

double CommandChannel::Input_ProgressRatio() const {
    if (!transaction_) return 0.0;
    const double ratio = static_cast<double>(current_index_) / (transaction_->Count() + 1) * 100.0;
    return ratio < 0.0 ? 0.0 : (ratio > 100.0 ? 100.0 : ratio);
}

void CommandChannel::AdvanceToNextCommand() {
    ++current_index_;
    current_ = &transaction_->Items(current_index_);
}

void CommandChannel::SendCurrentCommand() {
    // No receive polls during the pause before a send.
    input_timer_->Stop();
    state_ = State::Pausing;
    pause_timer_->Start(kPauseBeforeSendMs);
}

void CommandChannel::OnPauseEnd() {
    if (state_ != State::Pausing) return;
    receive_buffer_.clear();
    terminator_seen_ = false;
    chunks_.clear();
    if (!link_.DiscardInput()) {
        PortFailure();
        return;
    }
    sending_ = current_->OutCommand();
    sent_bytes_ = 0;
    state_ = State::Sending;
    input_timer_->Start(kPollIntervalMs);
    WriteNextByte();
}

void CommandChannel::WriteNextByte() {
    if (state_ != State::Sending) return;
    if (sent_bytes_ < sending_.size()) {
        // One byte a write, each followed by a pause.
        if (!link_.Write(sending_.mid(sent_bytes_, 1))) {
            PortFailure();
            return;
        }
        ++sent_bytes_;
        byte_timer_->Start(kPauseAfterByteMs);
        return;
    }
    state_ = State::Waiting;
    input_timer_->Start(kPollIntervalMs); // the poll period restarts after the last byte
}

bool CommandChannel::ReadWaitingBytes() {
    for (int reads = 0; reads < kMaxChunksPerTick; ++reads) {
        const std::optional<qint64> waiting = link_.BytesWaiting();
        if (!waiting) return false;
        if (*waiting <= 0) break;
        poll_count_ = 0;
        std::optional<QByteArray> chunk = link_.ReadAll();
        if (!chunk) return false;
        chunks_.push_back(std::move(*chunk));
    }
    // Join. Only the new bytes are searched for the terminator, so a long reply
    // arriving in many pieces costs time in proportion to its length.
    for (const QByteArray& chunk : chunks_) {
        if (!terminator_seen_) terminator_seen_ = chunk.contains(kTerminator);
        receive_buffer_.append(chunk);
    }
    chunks_.clear();
    return true;
}

void CommandChannel::OnInputTick() {
    if (state_ != State::Sending && state_ != State::Waiting) return;
    if (!ReadWaitingBytes()) {
        PortFailure();
        return;
    }
    if (state_ == State::Sending) {
        // A tick between two bytes of a send: it reads, and counts a silent poll,
        // but the reply is judged only once the whole line has gone out.
        if (!terminator_seen_) ++poll_count_;
        return;
    }
    if (terminator_seen_)
        OnReplyComplete();
    else
        OnSilentPoll();
}

void CommandChannel::OnSilentPoll() {
    ++poll_count_;
    if (poll_count_ < kPollLimit) return;
    ++resend_count_;
    poll_count_ = 0;
    if (resend_count_ < kResendLimit) {
        SendCurrentCommand();
        return;
    }
    poll_count_ = 0;
    resend_count_ = 0;
    current_->InCommand_STR = COMMAND_MESSAGE_TIMEOUT();
    ArmComEnd();
}

void CommandChannel::OnReplyComplete() {
    poll_count_ = 0;
    resend_count_ = 0;
    if (receive_buffer_.contains(kErrorMarker)) {
        ++error_reply_count_;
        if (error_reply_count_ < kErrorReplyLimit) {
            SendCurrentCommand();
            return;
        }
        error_reply_count_ = 0; // the 20th error reply is handed over as the reply
    }
    current_->InCommand_STR = QString::fromLatin1(receive_buffer_);
    if (NumberOfRemainder() == 0) {
        ArmComEnd();
        return;
    }
    AdvanceToNextCommand();
    SendCurrentCommand();
}

void CommandChannel::OnLinkLost() {
    if (state_ == State::Pausing || state_ == State::Sending || state_ == State::Waiting) PortFailure();
}

void CommandChannel::PortFailure() {
    if (state_ == State::Idle || state_ == State::Ending) return;
    Port_Close();
    if (current_) current_->InCommand_STR = COMMAND_MESSAGE_COMPORT_ERROR();
    ArmComEnd();
}

void CommandChannel::ArmComEnd() {
    // Nothing more is sent or read; the end runs from a fresh timer tick.
    pause_timer_->Stop();
    byte_timer_->Stop();
    input_timer_->Stop();
    state_ = State::Ending;
    com_end_timer_->Start(kComEndDelayMs);
}

void CommandChannel::OnComEnd() {
    StopAllTimers();
    if (busy_handler_) busy_handler_(false);
    state_ = State::Idle;
    if (end_handler_) end_handler_();
}

void CommandChannel::StopAllTimers() {
    pause_timer_->Stop();
    byte_timer_->Stop();
    input_timer_->Stop();
    com_end_timer_->Stop();
    mouse_pointer_timer_->Stop();
}

} // namespace talix
