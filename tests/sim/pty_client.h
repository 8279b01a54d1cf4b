#pragma once
// The PC's end of a pseudo-terminal in tests: plain POSIX open and termios, a
// command written one byte at a time with 1 ms between bytes, and reads that
// keep the event loop turning so the simulator can answer.
#include <QElapsedTimer>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace talix::sim::test {

class PtyClient {
public:
    explicit PtyClient(const QString& path) { open(path); }
    ~PtyClient() { close(); }
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    bool open(const QString& path) {
        close();
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0) return false;
        termios settings{};
        ::tcgetattr(m_fd, &settings);
        ::cfmakeraw(&settings);
        ::cfsetspeed(&settings, B115200);
        ::tcsetattr(m_fd, TCSANOW, &settings);
        ::tcflush(m_fd, TCIFLUSH);
        return true;
    }
    void close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    bool isOpen() const { return m_fd >= 0; }

    // The line and its CR, byte by byte as the PC writes them.
    void send(const std::string& line) {
        const std::string bytes = line + '\r';
        for (const char c : bytes) {
            [[maybe_unused]] const ssize_t written = ::write(m_fd, &c, 1);
            QTest::qWait(1);
        }
    }

    // Everything received until `until` holds for it or the time is up.
    template <typename Done> std::string readUntil(Done until, int timeoutMs = 2000) {
        std::string received;
        QElapsedTimer timer;
        timer.start();
        while (!until(received) && timer.elapsed() < timeoutMs) {
            if (!readSome(received)) break;
            QTest::qWait(1);
        }
        return received;
    }

    // Everything up to and including the n-th CR.
    std::string readReply(int carriageReturns = 1, int timeoutMs = 2000) {
        return readUntil(
            [carriageReturns](const std::string& s) {
                return static_cast<int>(std::count(s.begin(), s.end(), '\r')) >= carriageReturns;
            },
            timeoutMs);
    }

    // Whatever arrives within the time.
    std::string readFor(int milliseconds) {
        return readUntil([](const std::string&) { return false; }, milliseconds);
    }

    std::string ask(const std::string& line, int carriageReturns = 1) {
        send(line);
        return readReply(carriageReturns);
    }

    // Set when a read saw the line hang up (end of file or EIO).
    bool hungUp() const { return m_hungUp; }
    int fd() const { return m_fd; }

private:
    bool readSome(std::string& into) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) {
                into.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
            m_hungUp = true; // 0: end of file; EIO: the other side is gone
            return false;
        }
    }

    int m_fd = -1;
    bool m_hungUp = false;
};

} // namespace talix::sim::test
