/*
 * Presents a single adapter whose port number is bound to a path in the shared port resolver. The
 * constructor or plug binds it, unplug binds an empty path, and the destructor clears the binding
 * while plugged. Every listing call goes through valid: an unplugged adapter, or one whose
 * followed path has vanished, gives a count of 0, empty strings and port 0.
 */
#include "device/fixed_port_adapter_library.h"

#include "device/port_resolver.h"

#include <QFileInfo>

namespace talix {

FixedPortAdapterLibrary::FixedPortAdapterLibrary(PortResolver& resolver, QString serialNumber,
                                                 QString description, const QString& path, int portNumber)
    : m_resolver(resolver), m_serialNumber(std::move(serialNumber)), m_description(std::move(description)),
      m_portNumber(portNumber) {
    if (!path.isEmpty()) plug(path);
}

FixedPortAdapterLibrary::~FixedPortAdapterLibrary() {
    // Only a plugged adapter is cleared here; after unplug, the number already resolves to an
    // empty path.
    if (m_plugged) m_resolver.clearPortPath(m_portNumber);
}

void FixedPortAdapterLibrary::plug(const QString& path) {
    m_path = path;
    m_resolver.setPortPath(m_portNumber, path);
    m_plugged = true;
}

void FixedPortAdapterLibrary::unplug() {
    // An empty path: the number must not fall back to a ttyUSB node.
    m_resolver.setPortPath(m_portNumber, QString());
    m_plugged = false;
}

bool FixedPortAdapterLibrary::present() const {
    // Without path following, a plugged adapter stays present even when its file is gone.
    return m_plugged && (!m_followsPath || QFileInfo::exists(m_path));
}

int FixedPortAdapterLibrary::adapterCount() {
    return present() ? 1 : 0;
}

QString FixedPortAdapterLibrary::adapterSerialNumber(int index) {
    return valid(index) ? m_serialNumber : QString();
}

QString FixedPortAdapterLibrary::adapterDescription(int index) {
    return valid(index) ? m_description : QString();
}

int FixedPortAdapterLibrary::adapterComPortNumber(int index) {
    return valid(index) ? m_portNumber : 0;
}

void FixedPortAdapterLibrary::setAdapterPins(int index, int, int, int, int) {
    // There are no pins to drive, so the call is only counted: pinPulseCount tells how many pulses
    // reached a present adapter at index 0.
    if (valid(index)) ++m_pinCalls;
}

} // namespace talix
