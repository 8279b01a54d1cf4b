// Download of the full 30000-point demo memory from the logger simulator over a
// pseudo-terminal, through the real serial port code: once paced at 115200 8N1,
// once unpaced. Prints the time and, for the paced run, the ratio to the time the
// exchange cannot go below: the wire time of the bytes exchanged plus the pauses
// the protocol itself asks for (50 ms before each send, 1 ms after each byte).
#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/device_ui.h"
#include "device/job_number.h"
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
    explicit CountingLink(SerialLink& inner) : inner_(inner) {
        inner_.SetLostHandler([this] { ReportLost(); });
    }
    bool Open(int portNumber) override { return inner_.Open(portNumber); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    std::optional<qint64> BytesWaiting() override { return inner_.BytesWaiting(); }
    std::optional<QByteArray> ReadAll() override {
        auto bytes = inner_.ReadAll();
        if (bytes) {
            received += bytes->size();
            if (clock && bytes->contains('\r')) last_reply_ms = clock->elapsed();
        }
        return bytes;
    }
    bool Write(const QByteArray& bytes) override {
        sent += bytes.size();
        return inner_.Write(bytes);
    }
    bool DiscardInput() override { return inner_.DiscardInput(); }

    qint64 sent = 0;
    qint64 received = 0;
    const QElapsedTimer* clock = nullptr;
    qint64 last_reply_ms = -1; // when the end of the last reply was read

private:
    SerialLink& inner_;
};

class BenchUi : public DeviceUi {
public:
    void ShowMessage(const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    void AskYesNo(const QString&, std::function<void(bool)> answer) override { answer(false); }
    void SetOperationPanelEnabled(bool enabled) override { panel_enabled = enabled; }
    void ProgressStart(int) override {}
    void ProgressEnd() override {}
    bool OpenDataWindow(std::unique_ptr<Class_AllData> data) override {
        handed_over_points = data ? data->Size() : 0;
        handed_over_ms = timer.elapsed();
        return true;
    }
    bool panel_enabled = true;
    int handed_over_points = 0;
    qint64 handed_over_ms = -1;
    QElapsedTimer timer;
};

bool WaitFor(const std::function<bool()>& condition, int limitMs) {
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
    qint64 handling_ms = 0; // from the last reply read to the data set handed over
};

Result RunDownload(bool paced) {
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
    resolver.SetTtyUsbRule(false);
    QtSerialLink serial(resolver);
    CountingLink link(serial);
    QtDeviceClock clock;
    BenchUi ui;
    DemoAdapterLibrary adapters(logger, resolver);
    ApplicationStatus app(adapters, link, clock, ui);
    QTimer hardCheck;
    QObject::connect(&hardCheck, &QTimer::timeout, &app, [&] { app.HardCheck(); });
    hardCheck.start(100);

    const auto idle = [&] { return ui.panel_enabled && !app.Channel().IsRunning(); };
    if (!WaitFor([&] { return app.GetCurrentStatus().has_value() && idle(); }, 20'000)) return {};
    // Stop the recording without the download that a stop from the panel chains to.
    app.CommandSet().StartJob(JobReserveCancel);
    if (!WaitFor(idle, 20'000)) return {};
    hardCheck.stop();

    link.sent = 0;
    link.received = 0;
    ui.timer.start();
    link.clock = &ui.timer;
    app.CommandSet().StartJob(JobDownload);
    if (!WaitFor([&] { return ui.handed_over_ms >= 0; }, 120'000)) return {};
    Result result;
    result.seconds = static_cast<double>(ui.handed_over_ms) / 1000.0;
    result.sent = link.sent;
    result.received = link.received;
    result.blocks = blockLines;
    result.handling_ms = ui.handed_over_ms - link.last_reply_ms;
    result.ok = ui.handed_over_points == 30000;
    WaitFor(idle, 20'000); // let the mark go out before everything closes
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    constexpr double kBitsPerByte = 10.0; // start, 8 data, stop
    constexpr double kBaud = 115200.0;

    const Result paced = RunDownload(true);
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

    const Result unpaced = RunDownload(false);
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
        static_cast<long long>(unpaced.handling_ms));
    return 0;
}
