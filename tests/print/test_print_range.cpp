// The range of a printout: the preselection and the two lists kept in order.
#include "print/print_range.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

TEST(PrintRange, PreselectsAtMostTheFirstHundredEntries) {
    // Each case gives the first and last entry numbers on offer; the expected range starts at
    // first and stops at most 99 entries later, so 1..250 gives 1..100, 0..149 gives 0..99 and
    // 1..37 keeps all 37.
    const struct {
        int first;
        int last;
        PrintRange expected;
    } cases[] = {
        {1, 250, {1, 100}}, {1, 100, {1, 100}}, {1, 37, {1, 37}}, {0, 149, {0, 99}}, {0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        EXPECT_EQ(PrintRange::initial(c.first, c.last), c.expected);
    }
}

// Points count from 1 and days from 0, so both bases are tried when a chosen start passes the end
// or a chosen end falls before the start.
TEST(PrintRange, AChoiceBeyondTheOtherEndMovesIt) {
    const PrintRange points{1, 100};
    const PrintRange days{0, 99};
    const struct {
        const char* name;
        PrintRange result;
        PrintRange expected;
    } cases[] = {
        {"start after the end moves the end", points.withStart(120), {120, 120}},
        {"start before the end keeps it", points.withStart(50), {50, 100}},
        {"start on the end keeps it", points.withStart(100), {100, 100}},
        {"end before the start moves the start", PrintRange{120, 120}.withEnd(100), {100, 100}},
        {"end after the start keeps it", points.withEnd(250), {1, 250}},
        {"day lists: start 120 with end 99", days.withStart(120), {120, 120}},
        {"day lists: end 0 keeps start 0", days.withEnd(0), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
        // Whichever end moves, start never passes end, so every range still holds at least one
        // entry.
        EXPECT_GE(c.result.count(), 1);
    }
}

} // namespace
} // namespace talix
