#include "device/port_resolver.h"

namespace talix {

QString PortResolver::PortPath(int portNumber) const {
    if (const auto it = paths_.find(portNumber); it != paths_.end()) return it->second;
    return tty_usb_rule_ ? TtyUsbPath(portNumber) : QString();
}

void PortResolver::SetPortPath(int portNumber, const QString& path) {
    paths_[portNumber] = path;
}

void PortResolver::ClearPortPath(int portNumber) {
    paths_.erase(portNumber);
}

QString PortResolver::TtyUsbPath(int portNumber) {
    if (portNumber < 1) return {};
    return QStringLiteral("/dev/ttyUSB%1").arg(portNumber - 1);
}

int PortResolver::PortNumberOfTty(const QString& ttyName) {
    const QLatin1String prefix("ttyUSB");
    if (!ttyName.startsWith(prefix)) return -1;
    const QStringView digits = QStringView(ttyName).mid(prefix.size());
    // Digits only: "ttyUSB+1" or "ttyUSB 1" are no tty names.
    if (digits.isEmpty() || digits.size() > 6) return -1;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    return digits.toInt() + 1;
}

} // namespace talix
