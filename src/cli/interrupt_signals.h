#pragma once
// SIGINT (Ctrl-C) and SIGTERM as events of the event loop. While an object of
// this class lives the two signals no longer end the program: each arrives as
// interrupted() from the event loop, where any work may be done. The handler
// itself only writes the signal's number to a pipe that a socket notifier
// watches (all a signal handler may safely do).
//
// A signal ignored at construction stays ignored; when no pipe can be made
// both keep their handlers. The handlers found at construction are put back on
// destruction. One object lives at a time.
#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

namespace talix {

class InterruptSignals : public QObject {
    Q_OBJECT
public:
    explicit InterruptSignals(QObject* parent = nullptr);
    ~InterruptSignals() override;
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

signals:
    // One signal arrived: SIGINT or SIGTERM.
    void interrupted(int signalNumber);

private:
    void readPipe();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    struct Watched {
        int signalNumber;
        bool caught = false;
        struct sigaction previous {};
    };
    Watched m_watched[2] = {{SIGINT}, {SIGTERM}};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace talix
