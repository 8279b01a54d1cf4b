#pragma once
// Serves a LoggerEngine on a pseudo-terminal, so a program that opens the slave
// path as its serial port talks to the simulated logger as to a real one:
// command lines are gathered byte by byte up to their CR, answered by the engine
// (after the engine was brought to the PC clock), and the replies are written
// back at once or paced at 115200 baud, with the faults of the fault plan.
//
// The server keeps its own descriptor of the slave side open while it is plugged
// in. The PC opens and closes the port around every job; on Linux the master
// side of a pseudo-terminal whose slave is not open by anyone reads as EIO and
// polls as hung up, which would make the read notifier fire without end, and
// bytes written meanwhile would be lost. With the slave held, the line stays up
// between jobs exactly like a plugged-in adapter. (Without holding it, see
// setHoldSlaveOpen, the server backs off on EIO with a timer instead of spinning.)
//
// unplug() closes both sides: the PC's open descriptor reads end-of-file or EIO
// and the slave path disappears, as when the adapter is pulled out.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>

#include "sim/fault_plan.h"
#include "sim/line_assembler.h"
#include "sim/reply_writer.h"

class QSocketNotifier;

namespace talix::sim {

class LoggerEngine;

class PtyServer : public QObject {
    Q_OBJECT
public:
    // The PC clock as a day number; asked once per received line.
    using PcClock = std::function<double()>;

    // The engine is not owned and must outlive the server.
    PtyServer(LoggerEngine& engine, PcClock clock, QObject* parent = nullptr);
    ~PtyServer() override;

    // Opens a new pseudo-terminal pair (raw, 115200 8N1); false with
    // errorString() when that fails. An open server is closed first, silently.
    bool open();
    // Closes the pair and emits unplugged() (only when it was open).
    void unplug();

    bool isOpen() const { return m_master >= 0; }
    // The slave device path (/dev/pts/N) while open; empty otherwise.
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_error; }

    void setPaced(bool paced) { m_writer.setPaced(paced); }
    bool paced() const { return m_writer.paced(); }
    // Whether the server holds the slave side open (default true); takes effect at open().
    void setHoldSlaveOpen(bool hold) { m_holdSlave = hold; }

    FaultPlan& faults() { return m_faults; }

signals:
    // A complete command line arrived (without its CR), before it is answered.
    void lineReceived(const QByteArray& line);
    void unplugged();

private:
    void readAvailable();
    void answer(const ReceivedLine& line);
    void closeDescriptors();

    LoggerEngine& m_engine;
    PcClock m_clock;
    FaultPlan m_faults;
    std::string m_lastLine; // the line answered last, to count its tries
    int m_attempt = 0;      // how often it came in a row
    LineAssembler m_lines;
    ReplyWriter m_writer;
    int m_master = -1;
    int m_slave = -1;
    bool m_holdSlave = true;
    QString m_slavePath;
    QString m_error;
    QSocketNotifier* m_readable = nullptr;
    QTimer m_hangupRetry; // re-arms reading after EIO when nobody holds the slave
};

} // namespace talix::sim
