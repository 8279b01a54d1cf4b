/*
 * Turns a status code into its word by indexing a table of text functions with the code and
 * calling the chosen one in the thread's current wording; a missing code has its own text, and a
 * code outside the table gives an empty text.
 */
#include "core/status_text.h"

#include "core/texts.h"

#include <iterator>

namespace talix {

namespace {

using TextFunction = QString (*)(Wording);

// Indexed by status code.
constexpr TextFunction kStatusTexts[] = {
    &Texts::secondUnit,            // 0
    &Texts::minuteUnit,            // 1
    &Texts::switchedOn,            // 2
    &Texts::switchedOff,           // 3
    &Texts::recordingStopped,      // 4
    &Texts::recording,             // 5
    &Texts::paused,                // 6
    &Texts::noReservation,         // 7
    &Texts::reservationRegistered, // 8
    &Texts::normal,                // 9
    &Texts::lowVoltage,            // 10
    &Texts::noAbnormality,         // 11
    &Texts::endedByLowBattery,     // 12
    &Texts::oneTime,               // 13
    &Texts::loop,                  // 14
    &Texts::notDownloaded,         // 15
    &Texts::downloaded,            // 16
    &Texts::pointUnit,             // 17
    &Texts::millisecondUnit,       // 18
};

} // namespace

QString statusText(std::optional<int> code) {
    if (!code) return Texts::notSet();
    // The table has 19 entries, so only codes 0 to 18 reach it; -1 or 19 give an empty text
    // instead of reading outside the array.
    if (*code < 0 || *code >= std::ssize(kStatusTexts)) return {};
    return kStatusTexts[*code](Texts::currentWording());
}

} // namespace talix
