#pragma once
// An adapter library with one adapter on one known port: the simulated logger
// of the demo ("KZT-DEMO", its pseudo-terminal) and the explicit --port PATH
// ("KZT-PORT"). The adapter's port number resolves to the path through the
// shared port resolver. It has no pins; a pin pulse does nothing.
#include "device/adapter_library.h"

namespace talix {

class PortResolver;

class FixedPortAdapterLibrary : public AdapterLibrary {
public:
    static constexpr int kDefaultPortNumber = 1;

    // Plugged in at once when a path is given. The adapter reports portNumber as
    // its port number, and that number resolves to the path.
    FixedPortAdapterLibrary(PortResolver& resolver, QString serialNumber, QString description,
                            const QString& path = {}, int portNumber = kDefaultPortNumber);
    ~FixedPortAdapterLibrary() override;

    // Plugs the adapter in with its port at path; Unplug takes it away (the
    // adapter list is then empty and its port number resolves to nothing).
    void plug(const QString& path);
    void unplug();
    bool isPlugged() const { return m_plugged; }
    // When set, the adapter is listed only while its path exists: a device file
    // that disappears (a USB-serial adapter pulled out, a simulator ended) counts
    // as the adapter pulled out.
    void setPresenceFollowsPath(bool follows) { m_followsPath = follows; }
    int pinPulseCount() const { return m_pinCalls; }

    int adapterCount() override;
    QString adapterSerialNumber(int index) override;
    QString adapterDescription(int index) override;
    int adapterComPortNumber(int index) override;
    void setAdapterPins(int index, int p0, int p1, int p2, int p3) override;

private:
    bool present() const;
    bool valid(int index) const { return present() && index == 0; }

    PortResolver& m_resolver;
    QString m_serialNumber;
    QString m_description;
    int m_portNumber;
    QString m_path;
    bool m_plugged = false;
    bool m_followsPath = false;
    int m_pinCalls = 0;
};

} // namespace talix
