// The serial link on a real port (a pseudo-terminal): a write reaches the
// device before write() returns and is reported as handed over then, once, so
// that the pause after a byte starts when the byte has left.
#include "device/port_resolver.h"
#include "device/qt_serial_link.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace talix;

namespace {

// A pseudo-terminal whose slave side is port 1; the test reads the master side.
struct PtyRig {
    PtyRig() : link(resolver) {
        char name[128] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios settings{};
        ::tcgetattr(slave, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(slave, TCSANOW, &settings);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        resolver.setTtyUsbRule(false);
        resolver.setPortPath(1, QString::fromLocal8Bit(name));
        link.setWrittenHandler([this] { ++written; });
        link.setLostHandler([this] { ++lost; });
    }
    ~PtyRig() {
        link.close();
        closeMaster();
        if (slave >= 0) ::close(slave);
    }
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }

    // What the device has received so far, without waiting for it.
    QByteArray receivedNow() const {
        QByteArray bytes;
        char buffer[256];
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0) break;
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, n);
        }
        return bytes;
    }

    PortResolver resolver;
    QtSerialLink link;
    int master = -1;
    int slave = -1;
    int written = 0;
    int lost = 0;
};

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(QtSerialLink, AWriteLeavesWithinTheCallAndIsReportedOnce) {
    PtyRig rig;
    ASSERT_GE(rig.master, 0);
    ASSERT_TRUE(rig.link.open(1));
    int expectedReports = 0;
    for (const QByteArray& bytes : {QByteArray("2"), QByteArray("1"), QByteArray("21 03E907D0\r")}) {
        SCOPED_TRACE(bytes.toStdString());
        ASSERT_TRUE(rig.link.write(bytes));
        ++expectedReports;
        EXPECT_EQ(rig.written, expectedReports);
        EXPECT_EQ(rig.receivedNow(), bytes);
        runFor(20); // QSerialPort's own signal for the same bytes reports nothing more
        EXPECT_EQ(rig.written, expectedReports);
    }
    EXPECT_EQ(rig.lost, 0);
}

TEST(QtSerialLink, AWriteToAVanishedDeviceFails) {
    PtyRig rig;
    ASSERT_GE(rig.master, 0);
    ASSERT_TRUE(rig.link.open(1));
    rig.closeMaster();
    EXPECT_FALSE(rig.link.write("2"));
    EXPECT_EQ(rig.written, 0);
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_FALSE(rig.link.write("2"));
}
