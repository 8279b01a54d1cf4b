#include "sim/reply_writer.h"

#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

namespace talix::sim {

ReplyWriter::ReplyWriter(QObject* parent) : QObject(parent) {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ReplyWriter::flushDue);
}

ReplyWriter::~ReplyWriter() = default;

void ReplyWriter::setDescriptor(int fd) {
    timer_.stop();
    queue_.clear();
    lineFreeNs_ = 0;
    if (writable_) {
        writable_->setEnabled(false);
        writable_->deleteLater();
        writable_ = nullptr;
    }
    fd_ = fd;
    if (fd_ < 0) return;
    writable_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
    writable_->setEnabled(false);
    connect(writable_, &QSocketNotifier::activated, this, [this] {
        writable_->setEnabled(false);
        flushDue();
    });
}

void ReplyWriter::send(const QByteArray& bytes) {
    if (fd_ < 0 || bytes.isEmpty()) return;
    qint64 at = lineFreeFrom(clock_.nsecsElapsed());
    if (!paced_) {
        queue_.push_back({bytes, at});
    } else {
        for (qsizetype from = 0; from < bytes.size(); from += kChunkBytes) {
            const QByteArray chunk = bytes.mid(from, kChunkBytes);
            at += chunk.size() * kByteNanoseconds;
            queue_.push_back({chunk, at});
        }
    }
    lineFreeNs_ = at;
    schedule();
}

void ReplyWriter::pause(int milliseconds) {
    lineFreeNs_ = lineFreeFrom(clock_.nsecsElapsed()) + qint64{milliseconds} * 1'000'000;
}

void ReplyWriter::schedule() {
    if (queue_.empty() || (writable_ && writable_->isEnabled())) return; // nothing to do, or waiting for room
    const qint64 waitNs = queue_.front().dueNs - clock_.nsecsElapsed();
    const qint64 waitMs = waitNs <= 0 ? 0 : (waitNs + 999'999) / 1'000'000;
    if (!timer_.isActive() || timer_.remainingTime() > waitMs) timer_.start(static_cast<int>(waitMs));
}

void ReplyWriter::flushDue() {
    while (!queue_.empty() && queue_.front().dueNs <= clock_.nsecsElapsed()) {
        QByteArray& bytes = queue_.front().bytes;
        const ssize_t written = ::write(fd_, bytes.constData(), static_cast<size_t>(bytes.size()));
        if (written == bytes.size()) {
            queue_.pop_front();
        } else if (written >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            // The far side's input buffer is full: keep the rest and wait for room.
            bytes.remove(0, written > 0 ? written : 0);
            writable_->setEnabled(true);
            return;
        } else if (errno != EINTR) {
            const int error = errno;
            queue_.pop_front();
            emit writeFailed(error);
        }
    }
    schedule();
}

} // namespace talix::sim
