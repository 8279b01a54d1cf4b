/*
 * Queues reply bytes with due times. send() stamps segments from the end of already-queued traffic
 * (m_lineFreeNs). schedule() arms a single-shot timer for the front segment, and flushDue() writes
 * whatever is due. After a short write the write notifier is enabled, and schedule() holds off
 * until it fires. setDescriptor() resets queue, timer and notifier together.
 */
#include "sim/reply_writer.h"

#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

namespace talix::sim {

ReplyWriter::ReplyWriter(QObject* parent) : QObject(parent) {
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplyWriter::flushDue);
}

ReplyWriter::~ReplyWriter() = default;

void ReplyWriter::setDescriptor(int fd) {
    m_timer.stop();
    m_queue.clear();
    // Resetting the line time keeps a new descriptor from inheriting a pause or paced backlog.
    m_lineFreeNs = 0;
    if (m_writable) {
        m_writable->setEnabled(false);
        m_writable->deleteLater();
        m_writable = nullptr;
    }
    m_fd = fd;
    if (m_fd < 0) return;
    m_writable = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
    // The notifier starts disabled and is enabled only after a short write, so it does not fire on
    // every writable poll.
    m_writable->setEnabled(false);
    connect(m_writable, &QSocketNotifier::activated, this, [this] {
        m_writable->setEnabled(false);
        flushDue();
    });
}

void ReplyWriter::send(const QByteArray& bytes) {
    if (m_fd < 0 || bytes.isEmpty()) return;
    // Sending starts at the later of now and the end of queued traffic. Paced, 100 bytes go as
    // chunks of 62 and 38, due about 5.38 ms and then 3.30 ms later. Unpaced, the bytes wait only
    // behind earlier paced chunks or a pause.
    qint64 at = lineFreeFrom(m_clock.nsecsElapsed());
    if (!m_paced) {
        m_queue.push_back({bytes, at});
    } else {
        for (qsizetype from = 0; from < bytes.size(); from += kChunkBytes) {
            const QByteArray chunk = bytes.mid(from, kChunkBytes);
            at += chunk.size() * kByteNanoseconds;
            m_queue.push_back({chunk, at});
        }
    }
    m_lineFreeNs = at;
    schedule();
}

void ReplyWriter::pause(int milliseconds) {
    // The quiet time runs from the end of queued traffic. The next send() is stamped after it.
    m_lineFreeNs = lineFreeFrom(m_clock.nsecsElapsed()) + qint64{milliseconds} * 1'000'000;
}

void ReplyWriter::schedule() {
    if (m_queue.empty() || (m_writable && m_writable->isEnabled()))
        return; // nothing to do, or waiting for room
    const qint64 waitNs = m_queue.front().dueNs - m_clock.nsecsElapsed();
    // The wait rounds up to whole milliseconds so the timer never fires before the front segment
    // is due; a 1.2 ms wait becomes 2 ms.
    const qint64 waitMs = waitNs <= 0 ? 0 : (waitNs + 999'999) / 1'000'000;
    // A running timer is restarted only when it would fire later than the front segment needs.
    if (!m_timer.isActive() || m_timer.remainingTime() > waitMs) m_timer.start(static_cast<int>(waitMs));
}

void ReplyWriter::flushDue() {
    while (!m_queue.empty() && m_queue.front().dueNs <= m_clock.nsecsElapsed()) {
        QByteArray& bytes = m_queue.front().bytes;
        const ssize_t written = ::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size()));
        if (written == bytes.size()) {
            m_queue.pop_front();
        } else if (written >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
            // The far side's input buffer is full: keep the rest and wait for room.
            bytes.remove(0, written > 0 ? written : 0);
            m_writable->setEnabled(true);
            return;
        } else if (errno != EINTR) {
            const int error = errno;
            m_queue.pop_front();
            emit writeFailed(error);
        }
    }
    schedule();
}

} // namespace talix::sim
