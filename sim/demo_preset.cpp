/*
 * Builds the demo logger so that its last record falls on the PC's latest whole minute. The engine
 * is moved to a start kRecords-1 minutes earlier and set up there by protocol lines, as the PC
 * would send them. It is then advanced to the PC's time.
 */
#include "sim/demo_preset.h"

#include "sim/hex_field.h"
#include "sim/second_number.h"
#include "sim/supply_voltage_profile.h"

#include <string>

namespace talix::sim {

std::int64_t DemoPreset::startPcSecond(double pcNowDayNumber) {
    const std::int64_t lastMinute = floorToMultiple(secondNumber(pcNowDayNumber), 60);
    // Records lie one minute apart, so with 3 records ending at second 600, the start is 600-2*60
    // = 480.
    return lastMinute - std::int64_t{kRecords - 1} * 60;
}

LoggerEngine DemoPreset::build(double pcNowDayNumber) {
    const std::int64_t start = startPcSecond(pcNowDayNumber);
    const SupplyVoltageProfile profile(kSeed, dayNumberOfSecond(start));
    LoggerEngine engine(LoggerState{}, [profile](double day) { return profile.volts(day); });
    engine.state().batteryVolts = kBatteryVolts;

    // Set up through the protocol itself, as the PC would have done it.
    std::string name = "46 ";
    for (const char* c = kRecognitionName; *c != '\0'; ++c)
        appendHex(name, static_cast<unsigned char>(*c), 2);
    engine.advanceTo(dayNumberOfSecond(start));
    for (const std::string& line :
         {name, std::string("43 01"), std::string("60 01"), std::string("11 0101")}) {
        engine.handleLine(line);
    }
    engine.advanceTo(pcNowDayNumber);
    return engine;
}

} // namespace talix::sim
