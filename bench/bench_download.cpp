// Download of the full 30000-record demo memory (30 blocks of 1000) from the
// logger simulator over a pseudo-terminal, through the real serial port code.
//
// The unpaced run (replies written at once) shows what the program adds on top
// of the pauses the protocol itself asks for: 50 ms before each send and 1 ms
// after each byte, counted from the lines and bytes actually sent. That overhead
// is printed in all and per block. The paced run (replies at 115200 8N1 byte
// timing) gives the anchor: the wire time of the bytes exchanged plus those
// pauses, which no implementation can go below. Last, how late single timers of
// the device clock (which the pauses run on) and Qt's precise timers fire here:
// the floor under the overhead.
#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/device_ui.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "device/port_resolver.h"
#include "device/qt_device_clock.h"
#include "device/qt_serial_link.h"
#include "sim/simulated_adapter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace talix;

namespace {

// Where the time goes beyond the protocol's pauses, summed over the lines sent (ms).
struct Phases {
    double beforeSend =
        0;             // from the previous reply read (or the job start) to a line's first byte, less 50 ms
    double pacing = 0; // from a line's first byte to its last, less 1 ms a byte between them
    double reply = 0;  // from a line's last byte to its reply read, less the 1 ms after the last byte
};

// Counts the bytes that cross the link and times each line and reply.
class CountingLink : public SerialLink {
public:
    explicit CountingLink(SerialLink& inner) : m_inner(inner) {
        m_inner.setArrivalHandler([this] { reportArrival(); });
        m_inner.setLostHandler([this] { reportLost(); });
        m_inner.setWrittenHandler([this] { reportWritten(); });
    }
    bool open(int portNumber) override { return m_inner.open(portNumber); }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    std::optional<qint64> bytesWaiting() override { return m_inner.bytesWaiting(); }
    std::optional<QByteArray> readAll() override {
        auto bytes = m_inner.readAll();
        if (bytes) {
            received += bytes->size();
            if (clock && bytes->contains('\r')) {
                lastReplyMs = clock->elapsed();
                if (m_lineEndMs >= 0)
                    phases.reply += nowMs() - m_lineEndMs - CommandChannel::kPauseAfterByteMs;
                m_lastReplyMs = nowMs();
                m_lineEndMs = -1;
            }
        }
        return bytes;
    }
    bool write(const QByteArray& bytes) override {
        if (clock) {
            const double now = nowMs();
            if (m_lineBytes == 0) {
                m_lineStartMs = now;
                phases.beforeSend += now - m_lastReplyMs - CommandChannel::kPauseBeforeSendMs;
            }
            m_lineBytes += bytes.size();
            if (bytes.contains('\r')) {
                phases.pacing += now - m_lineStartMs - (m_lineBytes - 1) * CommandChannel::kPauseAfterByteMs;
                m_lineEndMs = now;
                m_lineBytes = 0;
            }
        }
        sent += bytes.size();
        lines += bytes.count('\r');
        return m_inner.write(bytes);
    }
    void startTiming(const QElapsedTimer* timer) {
        clock = timer;
        phases = {};
        m_lastReplyMs = nowMs();
        m_lineEndMs = -1;
        m_lineBytes = 0;
    }
    bool discardInput() override { return m_inner.discardInput(); }
    bool reportsArrival() const override { return m_inner.reportsArrival(); }

    qint64 sent = 0;
    qint64 lines = 0; // sends, resends included
    qint64 received = 0;
    const QElapsedTimer* clock = nullptr;
    qint64 lastReplyMs = -1; // when the end of the last reply was read
    Phases phases;

private:
    double nowMs() const { return static_cast<double>(clock->nsecsElapsed()) / 1e6; }

    SerialLink& m_inner;
    double m_lastReplyMs = 0;
    double m_lineStartMs = 0;
    double m_lineEndMs = -1;
    qint64 m_lineBytes = 0;
};

class BenchUi : public DeviceUi {
public:
    void showMessage(const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    void askYesNo(const QString&, std::function<void(bool)> answer) override { answer(false); }
    void askYesNoCancel(const QString&, std::function<void(QuestionAnswer)> answer) override {
        answer(QuestionAnswer::Cancel);
    }
    // A download's result, the data set taken as a window takes it.
    void downloadEnded(LoggerJobs& jobs, const JobResult& result) {
        if (result.job != LoggerJob::Download) return;
        const std::unique_ptr<DataSet> data = jobs.takeData();
        handedOverPoints = data ? data->size() : 0;
        handedOverMs = timer.elapsed();
    }
    int handedOverPoints = 0;
    qint64 handedOverMs = -1;
    QElapsedTimer timer;
};

bool waitFor(const std::function<bool()>& condition, int limitMs) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    check.start(10); // the figures are taken when things happen, not at this check
    loop.exec();
    return condition();
}

struct Result {
    bool ok = false;
    double seconds = 0;
    qint64 sent = 0;
    qint64 lines = 0;
    qint64 received = 0;
    int blocks = 0;
    qint64 handlingMs = 0; // from the last reply read to the data set handed over
    Phases phases;
};

Result runDownload(bool paced) {
    sim::SimOptions options;
    options.demo = true;
    options.paced = paced;
    sim::SimulatedAdapter logger(options);
    int blockLines = 0;
    QObject::connect(&logger.server(), &sim::PtyServer::lineReceived, &logger, [&](const QByteArray& line) {
        if (line.startsWith("21 ")) ++blockLines;
    });
    if (!logger.plugIn()) return {};
    PortResolver resolver;
    resolver.setTtyUsbRule(false);
    QtSerialLink serial(resolver);
    CountingLink link(serial);
    QtDeviceClock clock;
    BenchUi ui;
    DemoAdapterLibrary adapters(logger, resolver);
    ApplicationStatus app(adapters, link, clock, ui);
    QTimer hardCheck;
    QObject::connect(&hardCheck, &QTimer::timeout, &app, [&] { app.hardCheck(); });
    hardCheck.start(100);

    LoggerJobs& jobs = app.commandSet();
    QObject::connect(&jobs, &LoggerJobs::jobEnded, &jobs,
                     [&](const JobResult& result) { ui.downloadEnded(jobs, result); });
    const auto idle = [&] { return !jobs.hasJob() && !app.channel().isRunning(); };
    if (!waitFor([&] { return app.currentStatus().has_value() && idle(); }, 20'000)) return {};
    // Stop the recording without the download that a stop from the panel chains to.
    app.commandSet().startJob(LoggerJob::CancelReservation);
    if (!waitFor(idle, 20'000)) return {};
    hardCheck.stop();

    link.sent = 0;
    link.lines = 0;
    link.received = 0;
    ui.timer.start();
    link.startTiming(&ui.timer);
    app.commandSet().startJob(LoggerJob::Download);
    if (!waitFor([&] { return ui.handedOverMs >= 0; }, 120'000)) return {};
    Result result;
    result.seconds = static_cast<double>(ui.handedOverMs) / 1000.0;
    result.sent = link.sent;
    result.lines = link.lines;
    result.received = link.received;
    result.blocks = blockLines;
    result.handlingMs = ui.handedOverMs - link.lastReplyMs;
    result.phases = link.phases;
    result.ok = ui.handedOverPoints == 30000;
    waitFor(idle, 20'000); // let the mark go out before everything closes
    return result;
}

// Qt's precise timers, for comparison with the device clock's own.
class PreciseQTimerClock : public DeviceClock {
public:
    std::unique_ptr<DeviceTicker> makeTicker(bool singleShot, std::function<void()> onTick) override {
        return std::make_unique<Timer>(singleShot, std::move(onTick));
    }
    double nowDayNumber() const override { return 0; }

private:
    class Timer : public DeviceTicker {
    public:
        Timer(bool singleShot, std::function<void()> onTick) {
            m_timer.setTimerType(Qt::PreciseTimer);
            m_timer.setSingleShot(singleShot);
            QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
        }
        void start(int intervalMs) override { m_timer.start(intervalMs); }
        void stop() override { m_timer.stop(); }
        bool isActive() const override { return m_timer.isActive(); }

    private:
        QTimer m_timer;
    };
};

// How late a timer of the clock fires on this machine now, averaged over a run
// of single-shot waits of the given length (ms): every pause of the protocol is
// such a wait, so this lateness times the pauses is the floor of the overhead.
double timerLateness(DeviceClock& clock, int intervalMs, int runs) {
    QEventLoop loop;
    QElapsedTimer elapsed;
    double late = 0;
    int done = 0;
    std::unique_ptr<DeviceTicker> timer;
    timer = clock.makeTicker(true, [&] {
        late += static_cast<double>(elapsed.nsecsElapsed()) / 1e6 - intervalMs;
        if (++done == runs) {
            loop.quit();
            return;
        }
        elapsed.start();
        timer->start(intervalMs);
    });
    elapsed.start();
    timer->start(intervalMs);
    loop.exec();
    return late / runs;
}

constexpr double kBitsPerByte = 10.0; // start, 8 data, stop
constexpr double kBaud = 115200.0;

// The waits the protocol requires for what was sent.
double protocolPauses(const Result& r) {
    return (static_cast<double>(r.lines) * CommandChannel::kPauseBeforeSendMs +
            static_cast<double>(r.sent) * CommandChannel::kPauseAfterByteMs) /
           1000.0;
}

double wireTime(const Result& r) {
    return static_cast<double>(r.sent + r.received) * kBitsPerByte / kBaud;
}

void printRun(const char* name, const Result& r) {
    const double pauses = protocolPauses(r);
    const double overhead = r.seconds - pauses;
    std::printf("%s: %d blocks, %lld lines / %lld bytes sent, %lld bytes received\n", name, r.blocks,
                static_cast<long long>(r.lines), static_cast<long long>(r.sent),
                static_cast<long long>(r.received));
    std::printf("  total %.3f s = protocol pauses %.3f s + overhead %.3f s (%.1f ms a block)\n", r.seconds,
                pauses, overhead, overhead * 1000.0 / r.blocks);
    std::printf(
        "  overhead a block: %.2f ms before a send, %.2f ms pacing the bytes, %.2f ms awaiting the reply;\n"
        "  last reply read -> data set handed over: %lld ms\n",
        r.phases.beforeSend / r.blocks, r.phases.pacing / r.blocks, r.phases.reply / r.blocks,
        static_cast<long long>(r.handlingMs));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);

    const Result paced = runDownload(true);
    if (!paced.ok) {
        std::printf("paced download failed\n");
        return 1;
    }
    printRun("paced at 115200 8N1", paced);
    const double anchor = wireTime(paced) + protocolPauses(paced);
    std::printf("  anchor: wire %.3f s + pauses %.3f s = %.3f s; total / anchor %.4f\n", wireTime(paced),
                protocolPauses(paced), anchor, paced.seconds / anchor);

    // Unpaced, three times (the machine is shared): the median run is the figure.
    std::vector<Result> runs;
    for (int i = 0; i < 3; ++i) {
        runs.push_back(runDownload(false));
        if (!runs.back().ok) {
            std::printf("unpaced download failed\n");
            return 1;
        }
    }
    std::sort(runs.begin(), runs.end(),
              [](const Result& a, const Result& b) { return a.seconds < b.seconds; });
    std::printf("unpaced runs: %.3f s, %.3f s, %.3f s\n", runs[0].seconds, runs[1].seconds, runs[2].seconds);
    const Result& unpaced = runs[1];
    printRun("unpaced (median)", unpaced);
    const double pauses = protocolPauses(unpaced);
    const double wire = wireTime(unpaced);
    std::printf("  wire time at 115200 8N1 of the same bytes: %.3f s\n", wire);
    const double bytesPerLine = static_cast<double>(unpaced.sent) / static_cast<double>(unpaced.lines);
    const auto printLateness = [&](const char* whose, DeviceClock& clock) {
        const double lateByte = timerLateness(clock, CommandChannel::kPauseAfterByteMs, 500);
        const double lateSend = timerLateness(clock, CommandChannel::kPauseBeforeSendMs, 20);
        std::printf(
            "  %s fire late here by %.3f ms (1 ms) and %.3f ms (50 ms): %.2f ms a block of %.0f byte\n"
            "  pauses and one send pause\n",
            whose, lateByte, lateSend, bytesPerLine * lateByte + lateSend, bytesPerLine);
    };
    QtDeviceClock deviceClock;
    printLateness("the device clock's timers (the pauses run on them)", deviceClock);
    PreciseQTimerClock qtTimers;
    printLateness("Qt's precise timers", qtTimers);
    std::printf("  ratios: total / pauses %.4f; overhead / pauses %.4f; overhead / wire %.4f;\n"
                "          total / (wire + pauses) %.4f\n",
                unpaced.seconds / pauses, (unpaced.seconds - pauses) / pauses,
                (unpaced.seconds - pauses) / wire, unpaced.seconds / (wire + pauses));
    return 0;
}
