/*
 * Tests the adapter layer against files and fakes instead of hardware. It covers pin masks, NUL
 * removal from adapter text, the rules from port number to device path, the USB list read from a
 * sysfs tree in a temporary folder, the fixed-port library and the timing of a pin pulse. Library
 * indexes start at 0 and port numbers at 1, so ttyUSBn is port n + 1.
 */
#include "device/adapter_library.h"
#include "device/adapter_pin_pulse.h"
#include "device/fixed_port_adapter_library.h"
#include "device/ftdi_adapter_library.h"
#include "device/port_resolver.h"
#include "device/usb_adapter_list.h"
#include "support/manual_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using namespace talix;

TEST(AdapterPins, MaskHasAllPinsAsOutputsAndTheLevelsBelow) {
    const struct {
        int p0, p1, p2, p3;
        std::uint8_t mask;
    } cases[] = {
        {1, 1, 1, 1, 0xFF}, {0, 0, 0, 0, 0xF0}, {1, 0, 1, 0, 0xF5},
        {0, 0, 0, 1, 0xF8}, {3, 2, 0, 0, 0xF1}, // only the lowest bit of each level counts
    };
    // The upper four bits are always set, and p0..p3 fill bits 0..3. So {0, 0, 0, 1} gives 0xF8,
    // and {3, 2, 0, 0} keeps only bit 0 for 0xF1.
    for (const auto& c : cases)
        EXPECT_EQ(adapterPinMask(c.p0, c.p1, c.p2, c.p3), c.mask);
}

TEST(AdapterText, EveryNulIsDropped) {
    const char buffer[] = {'K', 'Z', '\0', 'T', '1', '\0', '\0'};
    // NULs inside the text are removed as well as trailing ones, and a zero length gives a null
    // QString.
    EXPECT_EQ(adapterText(buffer, sizeof buffer), QStringLiteral("KZT1"));
    EXPECT_EQ(adapterText("", 0), QString());
}

TEST(PortResolver, NumbersResolveToTtyUsbUnlessAnEntrySaysOtherwise) {
    PortResolver resolver;
    // Port n maps to /dev/ttyUSB(n-1) and 0 maps to nothing. An entry set for a number wins over
    // that rule, and with the rule off only entries resolve.
    EXPECT_EQ(resolver.portPath(1), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(resolver.portPath(16), QStringLiteral("/dev/ttyUSB15"));
    EXPECT_EQ(resolver.portPath(0), QString());
    resolver.setPortPath(3, "/dev/pts/7");
    EXPECT_EQ(resolver.portPath(3), QStringLiteral("/dev/pts/7"));
    resolver.setTtyUsbRule(false);
    EXPECT_EQ(resolver.portPath(2), QString());
    resolver.clearPortPath(3);
    EXPECT_EQ(resolver.portPath(3), QString());

    const struct {
        const char* tty;
        int number;
    } names[] = {{"ttyUSB0", 1},  {"ttyUSB15", 16}, {"ttyUSB", -1},
                 {"ttyACM0", -1}, {"ttyUSB+1", -1}, {"ttyUSB1a", -1}};
    // Only ttyUSB followed by nothing but digits yields a number. A sign, a trailing letter or no
    // digits give -1.
    for (const auto& n : names)
        EXPECT_EQ(PortResolver::portNumberOfTty(n.tty), n.number) << n.tty;
}

namespace {

// A sysfs tree with USB devices in a temporary folder.
class FakeSysfs {
public:
    // Builds the layout the adapter list reads. Each device gets idVendor, serial, product, busnum
    // and devnum files and an interface folder, plus a tty folder under it when a tty is given.
    FakeSysfs() { QDir(m_dir.path()).mkpath("bus/usb/devices"); }
    QString root() const { return m_dir.path(); }
    void addDevice(const QString& name, const QByteArray& vendor, const QByteArray& serial,
                   const QByteArray& product, const QString& tty = {}) {
        const QString folder = m_dir.path() + "/bus/usb/devices/" + name;
        QDir().mkpath(folder);
        write(folder + "/idVendor", vendor + "\n");
        // A null serial leaves the serial file out, as for a device that reports none.
        if (!serial.isNull()) write(folder + "/serial", serial + "\n");
        write(folder + "/product", product + "\n");
        write(folder + "/busnum", "1\n");
        write(folder + "/devnum", "5\n");
        QDir().mkpath(folder + "/" + name + ":1.0");
        if (!tty.isEmpty()) QDir().mkpath(folder + "/" + name + ":1.0/" + tty + "/tty");
        // The interface also shows up as a device entry of its own.
        QDir().mkpath(m_dir.path() + "/bus/usb/devices/" + name + ":1.0");
    }

private:
    static void write(const QString& path, const QByteArray& text) {
        QFile file(path);
        // ASSERT_TRUE inside this void helper ends only the helper, not the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST(UsbAdapterList, ListsFtdiDevicesWithTheirTty) {
    FakeSysfs sysfs;
    sysfs.addDevice("1-2", "0403", "KZT00042", "FT232R USB UART", "ttyUSB2");
    sysfs.addDevice("1-1", "0403", "A9XYZ", "FT232R USB UART", "ttyUSB0");
    sysfs.addDevice("1-3", "046d", "MOUSE", "Mouse");
    sysfs.addDevice("2-1", "0403", QByteArray(), "detached adapter"); // no serial, no tty
    // Only vendor 0403 devices are listed, in name order as the indexes below expect, and the
    // extra :1.0 interface entries are not counted. ttyUSB2 becomes port 3, and a device without a
    // tty gets -1.
    const auto adapters = listUsbAdapters(sysfs.root());
    ASSERT_EQ(adapters.size(), 3u);
    EXPECT_EQ(adapters[0].sysName, QStringLiteral("1-1"));
    EXPECT_EQ(adapters[0].portNumber, 1);
    EXPECT_EQ(adapters[1].serialNumber, QStringLiteral("KZT00042"));
    EXPECT_EQ(adapters[1].description, QStringLiteral("FT232R USB UART"));
    EXPECT_EQ(adapters[1].portNumber, 3);
    EXPECT_EQ(adapters[1].busNumber, 1);
    EXPECT_EQ(adapters[1].deviceAddress, 5);
    EXPECT_EQ(adapters[2].serialNumber, QString());
    EXPECT_EQ(adapters[2].portNumber, -1);

    // The library reads the same tree. Index 1 is the second listed device, and an index past the
    // end gives port 0 and an empty serial.
    FtdiAdapterLibrary library(sysfs.root());
    EXPECT_EQ(library.adapterCount(), 3);
    EXPECT_EQ(library.adapterSerialNumber(1), QStringLiteral("KZT00042"));
    EXPECT_EQ(library.adapterComPortNumber(1), 3);
    EXPECT_EQ(library.adapterComPortNumber(2), -1); // no serial port
    EXPECT_EQ(library.adapterComPortNumber(3), 0);  // no such adapter
    EXPECT_EQ(library.adapterSerialNumber(7), QString());
}

TEST(UsbAdapterList, NoUsbGivesNoAdapter) {
    EXPECT_TRUE(listUsbAdapters(QStringLiteral("/nonexistent")).empty());
    EXPECT_EQ(FtdiAdapterLibrary(QStringLiteral("/nonexistent")).adapterCount(), 0);
}

TEST(FixedPortAdapter, OneAdapterWhoseNumberResolvesToThePath) {
    PortResolver resolver;
    // Constructing the library registers /tmp/somewhere as the path of port 4 in the shared
    // resolver. unplug removes that entry without falling back to the ttyUSB rule, and plug sets
    // the new path.
    FixedPortAdapterLibrary adapters(resolver, "KZT-PORT", "explicit port", "/tmp/somewhere", 4);
    EXPECT_EQ(adapters.adapterCount(), 1);
    EXPECT_EQ(adapters.adapterSerialNumber(0), QStringLiteral("KZT-PORT"));
    EXPECT_EQ(adapters.adapterComPortNumber(0), 4);
    EXPECT_EQ(resolver.portPath(4), QStringLiteral("/tmp/somewhere"));
    EXPECT_EQ(adapters.adapterSerialNumber(1), QString());
    adapters.unplug();
    EXPECT_EQ(adapters.adapterCount(), 0);
    EXPECT_EQ(adapters.adapterSerialNumber(0), QString());
    EXPECT_EQ(resolver.portPath(4), QString()); // not /dev/ttyUSB3
    adapters.plug("/tmp/elsewhere");
    EXPECT_EQ(resolver.portPath(4), QStringLiteral("/tmp/elsewhere"));
}

// The application's --port: the adapter is there while its device file is.
TEST(FixedPortAdapter, PresenceCanFollowTheDeviceFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyUSB9"));
    PortResolver resolver;
    FixedPortAdapterLibrary adapters(resolver, "KZT-PORT", "explicit port", path, 4);
    EXPECT_EQ(adapters.adapterCount(), 1); // without following: as talix-cli sees it
    // From here the count follows whether the device file exists at each call, so creating and
    // removing the file flips it between 1 and 0.
    adapters.setPresenceFollowsPath(true);
    EXPECT_EQ(adapters.adapterCount(), 0);
    EXPECT_EQ(adapters.adapterSerialNumber(0), QString());
    QFile device(path);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    device.close();
    EXPECT_EQ(adapters.adapterCount(), 1);
    EXPECT_EQ(adapters.adapterSerialNumber(0), QStringLiteral("KZT-PORT"));
    QFile::remove(path);
    EXPECT_EQ(adapters.adapterCount(), 0);
}

namespace {

// Reports one adapter with no details, and logs each pin call with the clock time, the index and
// the computed mask.
class PinRecorder : public AdapterLibrary {
public:
    explicit PinRecorder(test::ManualClock& clock) : m_clock(clock) {}
    int adapterCount() override { return 1; }
    QString adapterSerialNumber(int) override { return {}; }
    QString adapterDescription(int) override { return {}; }
    int adapterComPortNumber(int) override { return 0; }
    void setAdapterPins(int index, int p0, int p1, int p2, int p3) override {
        calls.push_back({m_clock.nowMs(), index, adapterPinMask(p0, p1, p2, p3)});
    }
    struct Call {
        qint64 atMs;
        int index;
        std::uint8_t mask;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

private:
    test::ManualClock& m_clock;
};

} // namespace

TEST(AdapterPinPulse, HighForHundredFiftyMillisecondsBetweenWaits) {
    test::ManualClock clock;
    PinRecorder pins(clock);
    AdapterPinPulse pulse(pins, clock);
    qint64 doneAt = -1;
    // Started at 0 on adapter 2, the pins go high at 200 ms and low at 350 ms, so they stay high
    // for 150 ms. done runs at 500 ms, after a further 150 ms wait.
    pulse.start(2, [&] { doneAt = clock.nowMs(); });
    EXPECT_TRUE(pulse.isRunning());
    clock.advance(1000);
    EXPECT_EQ(pins.calls, (std::vector<PinRecorder::Call>{{200, 2, 0xFF}, {350, 2, 0xF0}}));
    EXPECT_EQ(doneAt, 500);
    EXPECT_FALSE(pulse.isRunning());
}
