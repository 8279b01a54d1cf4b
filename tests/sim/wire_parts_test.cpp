// The small pieces of the logger's side of the wire: hex fields, command lines,
// line gathering, and the program's options.
#include "sim/command_line.h"
#include "sim/hex_field.h"
#include "sim/line_assembler.h"
#include "sim/sim_options.h"

#include <gtest/gtest.h>

namespace talix::sim::test {
namespace {

// Only the last digits are kept, so 0x1A3 in two digits is A3; short values get leading zeros, so
// 0xFFFFFFFF in ten is 00FFFFFFFF.
TEST(HexField, WritesTheLastDigitsUpperCase) {
    EXPECT_EQ(hex(0x1A3, 2), "A3");
    EXPECT_EQ(hex(0xB, 2), "0B");
    EXPECT_EQ(hex(60000, 4), "EA60");
    EXPECT_EQ(hex(0, 4), "0000");
    EXPECT_EQ(hex(0xFFFFFFFF, 10), "00FFFFFFFF");
}

// Only upper-case hex digits up to FFFFFFFF pass; empty text, lower case, blanks, signs, nine
// digits or a trailing CR give no value.
TEST(HexField, ReadsUpperCaseDigitsOnly) {
    EXPECT_EQ(parseHexField("FFFF"), 65535u);
    EXPECT_EQ(parseHexField("0"), 0u);
    EXPECT_EQ(parseHexField("FFFFFFFF"), 0xFFFFFFFFu);
    for (const char* bad : {"", "ff", "1G", " 1", "-1", "123456789", "1\r"}) {
        EXPECT_FALSE(parseHexField(bad)) << bad;
    }
}

// The code is the first two characters and the parameter is what follows the space, empty for 02
// with its space.
TEST(CommandLine, SplitsCodeAndParameter) {
    const auto set = parseCommandLine("21 03E907D0");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->code, "21");
    EXPECT_EQ(set->parameter, "03E907D0");
    const auto read = parseCommandLine("02 ");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->parameter, "");
    // A bare two-character code is accepted; 0 is too short and 021 has no space after the code.
    EXPECT_TRUE(parseCommandLine("02"));
    EXPECT_FALSE(parseCommandLine("0"));
    EXPECT_FALSE(parseCommandLine("021"));
}

TEST(CommandLine, BlockNumbersFollowThePcsThousandPointBlocks) {
    // Two four-digit fields: 03E9 is 1001 and 07D0 is 2000.
    const auto range = parseBlockRange("03E907D0");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, 1001);
    EXPECT_EQ(range->last, 2000);
    // Blocks of 1000 points are counted from 1: points 1001 to 2000 are block 2, and 29001 to
    // 30000 block 30.
    EXPECT_EQ(blockNumberOf(*range), 2);
    EXPECT_EQ(blockNumberOf({1, 1000}), 1);
    EXPECT_EQ(blockNumberOf({29001, 30000}), 30);
    EXPECT_FALSE(parseBlockRange("03E907D"));
}

TEST(LineAssembler, GathersBytesUpToTheCarriageReturn) {
    LineAssembler assembler;
    EXPECT_TRUE(assembler.feed("0").empty());
    EXPECT_TRUE(assembler.feed("2").empty());
    EXPECT_TRUE(assembler.feed(" ").empty());
    // One feed can end several lines and start another; the LF after a CR does not reach the next
    // line's text.
    auto lines = assembler.feed("\r12 \r\n13");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "02 ");
    EXPECT_EQ(lines[1].text, "12 ");
    lines = assembler.feed(" \r");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "13 ");
}

TEST(LineAssembler, FlagsOverlongLinesAndStartsAfresh) {
    LineAssembler assembler;
    // The 200-byte run becomes one line flagged overlong and cut to kMaxLineBytes; the line after
    // its CR is read normally.
    auto lines = assembler.feed(std::string(200, '7') + "\r02 \r");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].overlong);
    EXPECT_EQ(lines[0].text.size(), LineAssembler::kMaxLineBytes);
    EXPECT_FALSE(lines[1].overlong);
    EXPECT_EQ(lines[1].text, "02 ");
}

TEST(LineAssembler, ResetDropsAPartLine) {
    LineAssembler assembler;
    // reset drops the unfinished 21 0001, so it does not prefix the next line.
    assembler.feed("21 0001");
    assembler.reset();
    const auto lines = assembler.feed("00 \r");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "00 ");
}

TEST(SimOptions, ReadsTheProgramsOptions) {
    // The list starts with the program name; --fault may repeat and keeps its order, and the
    // lower-case target b3 is accepted.
    const auto parsed = parseSimOptions({"talix-logger-sim", "--demo", "--paced", "--accelerate", "60",
                                         "--fault", "error:02,times=3", "--fault", "unplug:b3"});
    ASSERT_TRUE(parsed.options) << parsed.message.toStdString();
    EXPECT_TRUE(parsed.options->demo);
    EXPECT_TRUE(parsed.options->paced);
    EXPECT_EQ(parsed.options->accelerate, 60.0);
    ASSERT_EQ(parsed.options->faults.size(), 2u);
    EXPECT_EQ(parsed.options->faults[1].kind, FaultKind::Unplug);

    const auto plain = parseSimOptions({"talix-logger-sim"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->demo);
    EXPECT_EQ(plain.options->accelerate, 1.0);
}

TEST(SimOptions, RefusesBadOptions) {
    // Each of these is refused with a message and is not taken for a help request.
    const QStringList bad[] = {
        {"talix-logger-sim", "--fault", "hush:02"},
        {"talix-logger-sim", "--accelerate", "0"},
        {"talix-logger-sim", "--accelerate", "fast"},
        {"talix-logger-sim", "--colour"},
        {"talix-logger-sim", "extra"},
    };
    for (const QStringList& arguments : bad) {
        const auto parsed = parseSimOptions(arguments);
        EXPECT_FALSE(parsed.options) << arguments.join(' ').toStdString();
        EXPECT_FALSE(parsed.helpRequested);
        EXPECT_FALSE(parsed.message.isEmpty());
    }
}

TEST(SimOptions, HelpDescribesTheFaultSyntax) {
    // --help counts as a help request, not an error, and its text explains the KIND:TARGET fault
    // form.
    const auto parsed = parseSimOptions({"talix-logger-sim", "--help"});
    EXPECT_TRUE(parsed.helpRequested);
    EXPECT_TRUE(parsed.message.contains("KIND:TARGET"));
}

} // namespace
} // namespace talix::sim::test
