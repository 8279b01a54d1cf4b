#pragma once
// Port numbers to device paths, in one place. Port number N is /dev/ttyUSB(N-1)
// unless an entry says otherwise: the demo adapter, an explicit --port path and
// tests put their own paths behind chosen numbers.
#include <QString>

#include <map>

namespace talix {

class PortResolver {
public:
    // The path of a port number; empty when the number has no port.
    QString portPath(int portNumber) const;

    void setPortPath(int portNumber, const QString& path);
    void clearPortPath(int portNumber);

    // Without the ttyUSB rule only numbers with an entry resolve (tests use this
    // so that a machine's real adapters are never touched).
    void setTtyUsbRule(bool enabled) { m_ttyUsbRule = enabled; }

    // /dev/ttyUSB(N-1) for N >= 1.
    static QString ttyUsbPath(int portNumber);
    // The port number of a tty name: ttyUSBk gives k + 1; anything else gives none (-1).
    static int portNumberOfTty(const QString& ttyName);

private:
    std::map<int, QString> m_paths;
    bool m_ttyUsbRule = true;
};

} // namespace talix
