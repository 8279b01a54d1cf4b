#pragma once
// The USB adapter library: the adapters plugged in, by 0-based device index,
// with their serial number, description and port number, and their four CBUS
// pins. Backends: the FTDI adapters of the machine, the simulated adapter of the
// demo and the explicit port given on the command line.
#include <QString>

#include <cstdint>

namespace talix {

class AdapterLibrary {
public:
    virtual ~AdapterLibrary() = default;
    // Number of adapters plugged in.
    virtual int adapterCount() = 0;
    // Empty when the index has no adapter.
    virtual QString adapterSerialNumber(int index) = 0;
    virtual QString adapterDescription(int index) = 0;
    // The port number of the adapter's serial port; -1 when it has none, 0 when
    // the adapter cannot be asked.
    virtual int adapterComPortNumber(int index) = 0;
    // Drives CBUS0..CBUS3 as outputs at the given levels (lowest bit of each);
    // without effect when the adapter cannot be opened.
    virtual void setAdapterPins(int index, int p0, int p1, int p2, int p3) = 0;
};

// The CBUS bit-bang byte: upper four bits set (all four pins are outputs), the
// levels of CBUS0..CBUS3 in bits 0..3.
constexpr std::uint8_t adapterPinMask(int p0, int p1, int p2, int p3) {
    return static_cast<std::uint8_t>(0xF0 | (p0 & 1) | ((p1 & 1) << 1) | ((p2 & 1) << 2) | ((p3 & 1) << 3));
}

// CBUS bit-bang mode of the adapter chip.
inline constexpr std::uint8_t kCbusBitBangMode = 0x20;

// Text of an adapter string with every NUL character dropped, also those in the middle.
QString adapterText(const char* bytes, int size);

} // namespace talix
