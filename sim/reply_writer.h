#pragma once
// Writes reply bytes to the master side of the pseudo-terminal on a schedule:
// at once, or paced as a 115200 baud 8N1 line sends them (10 bits a byte,
// 86.8 us), with pauses where a fault asks for them. Everything is driven by a
// timer and a write notifier: nothing sleeps and nothing spins.
//
// Paced bytes are handed over in chunks of at most 62 bytes, each when its last
// byte would have left the wire; that is how the USB serial adapter delivers
// them too (62 data bytes per packet), and it keeps a short reply in one piece.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>

class QSocketNotifier;

namespace talix::sim {

class ReplyWriter : public QObject {
    Q_OBJECT
public:
    static constexpr int kChunkBytes = 62;
    static constexpr qint64 kByteNanoseconds = 1'000'000'000LL * 10 / 115200; // 86805

    explicit ReplyWriter(QObject* parent = nullptr);
    ~ReplyWriter() override;

    // The file descriptor to write to (not owned); -1 detaches and drops what is queued.
    void setDescriptor(int fd);
    void setPaced(bool paced) { m_paced = paced; }
    bool paced() const { return m_paced; }

    // Queues bytes after everything queued so far.
    void send(const QByteArray& bytes);
    // Keeps the line quiet for the given time after everything queued so far.
    void pause(int milliseconds);

    bool idle() const { return m_queue.empty(); }

signals:
    // Writing failed for a reason other than a full buffer (the bytes were dropped).
    void writeFailed(int errorNumber);

private:
    struct Segment {
        QByteArray bytes;
        qint64 dueNs = 0; // not written before this time of clock_
    };

    void flushDue();
    void schedule();
    qint64 lineFreeFrom(qint64 now) const { return m_lineFreeNs > now ? m_lineFreeNs : now; }

    int m_fd = -1;
    bool m_paced = false;
    std::deque<Segment> m_queue;
    qint64 m_lineFreeNs = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QSocketNotifier* m_writable = nullptr;
};

} // namespace talix::sim
