// Figures of the logger simulator: building the demo logger, answering the
// download's block commands in the engine, and a download over the
// pseudo-terminal unpaced and paced at 115200 8N1.
#include "core/day_time.h"
#include "sim/demo_preset.h"
#include "sim/hex_field.h"
#include "sim/pty_server.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed wall time from start in milliseconds, taken on the steady clock so that changes to the
// system time do not skew the figures.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Builds the "21" request for a block as the PC sends it. Block N covers positions (N-1)*1000+1 to
// that plus 999, each passed to hex with width 4 and ended by a carriage return; block 2 gives
// 1001 and 2000.
std::string blockLine(int block) {
    const int first = (block - 1) * 1000 + 1;
    return "21 " + talix::sim::hex(first, 4) + talix::sim::hex(first + 999, 4) + "\r";
}

// The PC side on its own thread: sends the block commands, waits for each reply.
std::size_t downloadOverPty(const std::string& path, int blocks) {
    // Opens the pseudo-terminal without making it the controlling terminal and sets raw mode, so
    // carriage returns pass unchanged. A failed open reports 0 bytes.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return 0;
    termios settings{};
    ::tcgetattr(fd, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(fd, TCSANOW, &settings);
    std::size_t total = 0;
    for (int block = 1; block <= blocks; ++block) {
        const std::string line = blockLine(block);
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
        char buffer[8192];
        // A reply counts as whole when a read ends in a carriage return. Five seconds of silence,
        // an error or end of file leave this block, and the next block is still sent.
        for (bool done = false; !done;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) break;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
            done = buffer[n - 1] == '\r';
        }
    }
    ::close(fd);
    return total;
}

void ptyFigure(talix::sim::LoggerEngine& engine, bool paced, int blocks) {
    // If the server cannot open its pseudo-terminal, nothing is printed for this figure.
    talix::sim::PtyServer server(engine, [] { return talix::nowDayNumber(); });
    server.setPaced(paced);
    if (!server.open()) return;
    const std::string path = server.slavePath().toStdString();
    std::size_t bytes = 0;
    const auto start = Clock::now();
    // The PC side blocks in poll and read, so it runs on its own thread while exec runs the event
    // loop here. The queued quit reaches the application on the main thread and ends exec.
    std::thread pc([&] {
        bytes = downloadOverPty(path, blocks);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    pc.join();
    // The time includes starting the thread and the event loop. For example, 100000 bytes in 500
    // ms gives 200000 bytes/s.
    const double ms = msSince(start);
    std::printf("pty download %s, %d blocks: %zu bytes in %.1f ms (%.0f bytes/s)\n",
                paced ? "paced" : "unpaced", blocks, bytes, ms, bytes / (ms / 1000.0));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto start = Clock::now();
    talix::sim::LoggerEngine demo = talix::sim::DemoPreset::build(talix::nowDayNumber());
    std::printf("demo preset (43200 records): %.1f ms\n", msSince(start));

    start = Clock::now();
    std::size_t bytes = 0;
    // The same 30 requests as the download, with the carriage return removed, because a command
    // line reaches the engine without it. The sizes of the replies are summed.
    for (int block = 1; block <= 30; ++block) {
        std::string line = blockLine(block);
        line.pop_back();
        bytes += demo.handleLine(line).size();
    }
    std::printf("engine: 30 blocks of 1000 records, %zu bytes: %.2f ms\n", bytes, msSince(start));

    // The same engine answers both runs. The paced run asks for only 3 blocks, since pacing at
    // 115200 8N1 slows every block.
    ptyFigure(demo, false, 30);
    ptyFigure(demo, true, 3);
    return 0;
}
