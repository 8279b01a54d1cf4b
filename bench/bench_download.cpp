// Download of the full 30000-point demo memory from the logger simulator over a
// pseudo-terminal, through the real serial port code: once paced at 115200 8N1,
// once unpaced. Prints the time and, for the paced run, the ratio to the time the
// exchange cannot go below: the wire time of the bytes exchanged plus the pauses
// the protocol itself asks for (50 ms before each send, 1 ms after each byte).
#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/device_ui.h"
#include "device/job_number.h"
#include "device/logger_jobs.h"
#include "device/port_resolver.h"
#include "device/qt_device_clock.h"
#include "device/qt_serial_link.h"
#include "sim/simulated_adapter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace talix;

namespace {

// Counts the bytes that cross the link.
class CountingLink : public SerialLink {
public:
    explicit CountingLink(SerialLink& inner) : m_inner(inner) {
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
            if (clock && bytes->contains('\r')) lastReplyMs = clock->elapsed();
        }
        return bytes;
    }
    bool write(const QByteArray& bytes) override {
        sent += bytes.size();
        return m_inner.write(bytes);
    }
    bool discardInput() override { return m_inner.discardInput(); }

    qint64 sent = 0;
    qint64 received = 0;
    const QElapsedTimer* clock = nullptr;
    qint64 lastReplyMs = -1; // when the end of the last reply was read

private:
    SerialLink& m_inner;
};

class BenchUi : public DeviceUi {
public:
    void showMessage(const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    void askYesNo(const QString&, std::function<void(bool)> answer) override { answer(false); }
    void setOperationPanelEnabled(bool enabled) override { panelEnabled = enabled; }
    void progressStart(int) override {}
    void progressEnd() override {}
    bool openDataWindow(std::unique_ptr<DataSet> data) override {
        handedOverPoints = data ? data->size() : 0;
        handedOverMs = timer.elapsed();
        return true;
    }
    bool panelEnabled = true;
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
    check.start(1);
    loop.exec();
    return condition();
}

struct Result {
    bool ok = false;
    double seconds = 0;
    qint64 sent = 0;
    qint64 received = 0;
    int blocks = 0;
    qint64 handlingMs = 0; // from the last reply read to the data set handed over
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

    const auto idle = [&] { return ui.panelEnabled && !app.channel().isRunning(); };
    if (!waitFor([&] { return app.currentStatus().has_value() && idle(); }, 20'000)) return {};
    // Stop the recording without the download that a stop from the panel chains to.
    app.commandSet().startJob(JobReserveCancel);
    if (!waitFor(idle, 20'000)) return {};
    hardCheck.stop();

    link.sent = 0;
    link.received = 0;
    ui.timer.start();
    link.clock = &ui.timer;
    app.commandSet().startJob(JobDownload);
    if (!waitFor([&] { return ui.handedOverMs >= 0; }, 120'000)) return {};
    Result result;
    result.seconds = static_cast<double>(ui.handedOverMs) / 1000.0;
    result.sent = link.sent;
    result.received = link.received;
    result.blocks = blockLines;
    result.handlingMs = ui.handedOverMs - link.lastReplyMs;
    result.ok = ui.handedOverPoints == 30000;
    waitFor(idle, 20'000); // let the mark go out before everything closes
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    constexpr double kBitsPerByte = 10.0; // start, 8 data, stop
    constexpr double kBaud = 115200.0;

    const Result paced = runDownload(true);
    if (!paced.ok) {
        std::printf("paced download failed\n");
        return 1;
    }
    const double wire = static_cast<double>(paced.sent + paced.received) * kBitsPerByte / kBaud;
    const double pauses = paced.blocks * CommandChannel::kPauseBeforeSendMs / 1000.0 +
                          static_cast<double>(paced.sent) * CommandChannel::kPauseAfterByteMs / 1000.0;
    std::printf("paced 115200 8N1: %d blocks, %lld bytes sent, %lld received\n", paced.blocks,
                static_cast<long long>(paced.sent), static_cast<long long>(paced.received));
    std::printf("  total %.3f s; wire %.3f s + pauses %.3f s = %.3f s; ratio %.4f\n", paced.seconds, wire,
                pauses, wire + pauses, paced.seconds / (wire + pauses));

    const Result unpaced = runDownload(false);
    if (!unpaced.ok) {
        std::printf("unpaced download failed\n");
        return 1;
    }
    const double unpacedPauses =
        unpaced.blocks * CommandChannel::kPauseBeforeSendMs / 1000.0 +
        static_cast<double>(unpaced.sent) * CommandChannel::kPauseAfterByteMs / 1000.0;
    std::printf("unpaced: total %.3f s, of which protocol pauses %.3f s; the rest %.3f s\n", unpaced.seconds,
                unpacedPauses, unpaced.seconds - unpacedPauses);
    std::printf(
        "  from the last reply to the data set handed over (poll tick, end of transaction, collecting,\n"
        "  decoding 30000 records): %lld ms\n",
        static_cast<long long>(unpaced.handlingMs));
    return 0;
}
