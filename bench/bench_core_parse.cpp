// Cost per call of the helpers that run once per point when a data file is read or
// written: parseGeneralDate, appendGeneralDate and appendGeneralNumber.
#include "core/day_time.h"
#include "core/format.h"
#include "core/numbers.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The same count sizes both text vectors and every timing loop, so the lambdas can index the texts
// by the call number without a bounds check.
constexpr int kCalls = 1'000'000;

// The loop's own cost is included in the figure, and there is no warm-up run.
template <typename Work> double nanosecondsPerCall(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i)
        work(i);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / kCalls;
}

} // namespace

int main() {
    using namespace talix;
    // One recording of a million points at ten seconds, and voltages like a logger's.
    const double start = makeDayNumber(2009, 5, 12, 9, 5, 3);
    // The texts are made before any timing, so the parse and leading-number figures cover only
    // reading.
    std::vector<std::string> dateTexts(kCalls);
    std::vector<std::string> numberTexts(kCalls);
    for (int i = 0; i < kCalls; ++i) {
        appendGeneralDate(dateTexts[i], start + i * 10 * kOneSecond);
        // Values run from 12.0 up to 12 + 1999 × 0.0137 = 39.3863 before rounding, then repeat
        // every 2000 calls.
        appendGeneralNumber(numberTexts[i], roundToHundredths(12.0 + (i % 2000) * 0.0137));
    }

    // Printing sum and length at the end makes every timed call's result used, so the calls cannot
    // be dropped.
    double sum = 0;
    const double parse =
        nanosecondsPerCall([&](int i) { sum += parseGeneralDate(dateTexts[i]).value_or(0); });

    std::string line;
    // Reserved once and cleared each call, so the append figures leave out string growth.
    line.reserve(64);
    std::size_t length = 0;
    const double appendDate = nanosecondsPerCall([&](int i) {
        line.clear();
        appendGeneralDate(line, start + i * 10 * kOneSecond);
        length += line.size();
    });
    const double appendNumber = nanosecondsPerCall([&](int i) {
        line.clear();
        appendGeneralNumber(line, roundToHundredths(12.0 + (i % 2000) * 0.0137));
        length += line.size();
    });
    const double leading =
        nanosecondsPerCall([&](int i) { sum += leadingNumber(std::string_view(numberTexts[i])); });

    std::printf("calls per figure: %d\n", kCalls);
    std::printf("ParseGeneralDate     %7.1f ns/call\n", parse);
    std::printf("AppendGeneralDate    %7.1f ns/call\n", appendDate);
    std::printf("AppendGeneralNumber  %7.1f ns/call\n", appendNumber);
    std::printf("LeadingNumber        %7.1f ns/call\n", leading);
    std::printf("(checksum %.3f %zu)\n", sum, length);
    return 0;
}
