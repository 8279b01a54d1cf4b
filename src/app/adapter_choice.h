#pragma once
// Where the logger is: the machine's USB adapters, the built-in simulated logger,
// or a serial device given by its path. The application and talix-cli both make
// their adapter list here.
#include <QString>

#include <memory>

namespace talix {

namespace sim {
class SimulatedAdapter;
}

class AdapterLibrary;
class PortResolver;

struct AdapterChoice {
    enum class Kind { UsbAdapters, Demo, Port };
    Kind kind = Kind::UsbAdapters;
    QString portPath; // Port: the serial device
    // Demo: the built-in logger has its demo recording (it is recording);
    // otherwise it is a new logger, stopped with nothing recorded.
    bool demoRecording = true;
    // Port: the adapter counts as plugged in only while the device file exists
    // (the application watches it; talix-cli reports a missing path instead).
    bool portFollowsPath = false;
};

// The adapter list of a choice. With Demo and Port only that logger's port
// resolves (the machine's own adapters are left alone); Demo talks to
// demoLogger, which must outlive the list.
std::unique_ptr<AdapterLibrary> createAdapterLibrary(const AdapterChoice& choice, PortResolver& resolver,
                                                     sim::SimulatedAdapter* demoLogger);

} // namespace talix
