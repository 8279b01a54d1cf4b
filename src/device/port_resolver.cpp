/*
 * Resolves port numbers to device paths, explicit entries first and the ttyUSB rule second, and
 * turns ttyUSB names back into numbers.
 */
#include "device/port_resolver.h"

namespace talix {

QString PortResolver::portPath(int portNumber) const {
    if (const auto it = m_paths.find(portNumber); it != m_paths.end()) return it->second;
    // An entry for 3 wins even with the rule on; without one, 3 gives /dev/ttyUSB2, or an empty
    // path with the rule off.
    return m_ttyUsbRule ? ttyUsbPath(portNumber) : QString();
}

void PortResolver::setPortPath(int portNumber, const QString& path) {
    m_paths[portNumber] = path;
}

void PortResolver::clearPortPath(int portNumber) {
    m_paths.erase(portNumber);
}

QString PortResolver::ttyUsbPath(int portNumber) {
    if (portNumber < 1) return {};
    return QStringLiteral("/dev/ttyUSB%1").arg(portNumber - 1);
}

int PortResolver::portNumberOfTty(const QString& ttyName) {
    const QLatin1String prefix("ttyUSB");
    if (!ttyName.startsWith(prefix)) return -1;
    const QStringView digits = QStringView(ttyName).mid(prefix.size());
    // Digits only: "ttyUSB+1" or "ttyUSB 1" are no tty names.
    if (digits.isEmpty() || digits.size() > 6) return -1;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    // "ttyUSB0" gives 1 and "ttyUSB12" gives 13; allowing six digits at most keeps toInt in range.
    return digits.toInt() + 1;
}

} // namespace talix
