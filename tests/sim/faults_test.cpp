// Fault plans: the text syntax of --fault, which lines a fault applies to and
// how often, and what each fault does to a reply.
#include "sim/fault_text.h"
#include "sim/reply_faults.h"

#include <gtest/gtest.h>

namespace talix::sim::test {
namespace {

// The expected parse of one --fault text. code is empty for a block target and block is 0 for a
// code target. times is 1 unless the text sets it.
struct TextCase {
    const char* text;
    FaultKind kind;
    const char* code;
    int block;
    int times;
};

// Texts take the form kind:target[,option=value...]. A target "bN" picks block N, as "b2" gives
// block 2, and a two-character target picks a command code. times=0 is kept as 0, and the plan
// tests below show that such a fault never runs out.
const TextCase kTextCases[] = {
    {"silence:02", FaultKind::Silence, "02", 0, 1},
    {"silence:00,times=0", FaultKind::Silence, "00", 0, 0},
    {"error:02,times=3", FaultKind::ErrorReply, "02", 0, 3},
    {"split:21", FaultKind::SplitReply, "21", 0, 1},
    {"no-echo:1A", FaultKind::MissingEcho, "1A", 0, 1},
    {"garbage:47", FaultKind::GarbagePrefix, "47", 0, 1},
    {"missing-record:b2", FaultKind::MissingRecord, "", 2, 1},
    {"bad-record:b30,record=1000", FaultKind::NonHexRecord, "", 30, 1},
    {"unplug:b3", FaultKind::Unplug, "", 3, 1},
};

TEST(FaultText, ReadsKindTargetAndCount) {
    for (const TextCase& c : kTextCases) {
        std::string error;
        // The result tests false on failure and is read through ->. The error string is filled
        // only when parsing fails.
        const auto fault = parseFaultText(c.text, error);
        ASSERT_TRUE(fault) << c.text << ": " << error;
        EXPECT_EQ(fault->kind, c.kind) << c.text;
        EXPECT_EQ(fault->code, c.code) << c.text;
        EXPECT_EQ(fault->block, c.block) << c.text;
        EXPECT_EQ(fault->times, c.times) << c.text;
    }
}

TEST(FaultText, ReadsOptions) {
    std::string error;
    // piece= and pause= map to pieceBytes and pauseMs, the size and spacing used by the split
    // fault.
    const auto split = parseFaultText("split:21,piece=16,pause=40", error);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->pieceBytes, 16);
    EXPECT_EQ(split->pauseMs, 40);
    const auto record = parseFaultText("missing-record:b1,record=7", error);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->record, 7);
    // tries= is read separately from times=, so a fault can be limited to the first tries of a
    // line while never running out.
    const auto firstTry = parseFaultText("error:21,times=0,tries=1", error);
    ASSERT_TRUE(firstTry);
    EXPECT_EQ(firstTry->times, 0);
    EXPECT_EQ(firstTry->tries, 1);
    // garbage= is hex pairs turned into raw bytes: 00FF41 gives 0x00, 0xFF and 0x41 ('A'). The
    // literal is split after \xFF so the A is not read as part of that escape, and the length 3 is
    // given because the string holds a NUL.
    const auto garbage = parseFaultText("garbage:00,garbage=00FF41", error);
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->garbage, std::string("\0\xFF"
                                            "A",
                                            3));
}

// Rejected: missing kind or target, an unknown kind, a code not exactly two characters, block 0 or
// a non-numeric block, a trailing comma, an option without a value, negative or non-numeric
// counts, piece 0, an unknown option, garbage holding a CR (0D), odd-length or non-hex garbage,
// and characters after a number.
TEST(FaultText, RejectsMalformedTexts) {
    for (const char* text : {"",
                             "silence",
                             "silence:",
                             "hush:02",
                             "silence:2",
                             "silence:002",
                             "silence:b",
                             "silence:b0",
                             "silence:bx",
                             "silence:02,",
                             "silence:02,times",
                             "silence:02,times=-1",
                             "silence:02,times=x",
                             "split:21,piece=0",
                             "silence:02,colour=red",
                             "garbage:00,garbage=0D",
                             "garbage:00,garbage=0",
                             "garbage:00,garbage=zz",
                             "silence:02,times=1x",
                             "error:21,tries=-1"}) {
        std::string error;
        EXPECT_FALSE(parseFaultText(text, error)) << text;
        // Every rejection must also leave a message in error, not just return false.
        EXPECT_FALSE(error.empty()) << text;
    }
}

// take(code, block) returns the faults that match one line and uses up one application of each
// counted fault it returns.
TEST(FaultPlan, AppliesToItsCodeOrBlockForItsCount) {
    FaultPlan plan;
    plan.add(Fault::onCode(FaultKind::ErrorReply, "02", 2));
    plan.add(Fault::onBlock(FaultKind::Silence, 3));
    plan.add(Fault::onCode(FaultKind::GarbagePrefix, "21", 0));

    // Code 12 matches none of the three faults, and a miss consumes nothing.
    EXPECT_TRUE(plan.take("12", 0).empty());
    EXPECT_EQ(plan.take("02", 0).size(), 1u);
    EXPECT_EQ(plan.take("02", 0).size(), 1u);
    EXPECT_TRUE(plan.take("02", 0).empty()); // used up

    // Block 2 misses the block-3 silence. The count-0 garbage on code 21 matches whatever the
    // block.
    EXPECT_EQ(plan.take("21", 2).size(), 1u); // only the garbage, every block
    const auto block3 = plan.take("21", 3);
    // Both faults match block 3 and come back in the order they were added, so the silence comes
    // first.
    ASSERT_EQ(block3.size(), 2u);
    EXPECT_EQ(block3[0].kind, FaultKind::Silence);
    EXPECT_EQ(plan.take("21", 3).size(), 1u); // the silence was used up, the garbage stays
}

// A fault on the first try of a line: each line's resend is answered, the next
// line is refused again.
TEST(FaultPlan, AppliesToTheFirstTriesOfEachLine) {
    // onFirstTries(2) limits the fault to tries 1 and 2 of each line, taken from take's third
    // argument. Count 0 keeps it for every block: block 30 still gets it on try 1.
    FaultPlan plan;
    plan.add(Fault::onCode(FaultKind::ErrorReply, "21", 0).onFirstTries(2));
    const struct {
        int block;
        int attempt;
        bool applies;
    } cases[] = {{1, 1, true}, {1, 2, true}, {1, 3, false}, {2, 1, true}, {2, 3, false}, {30, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(plan.take("21", c.block, c.attempt).size(), c.applies ? 1u : 0u)
            << "block " << c.block << ", try " << c.attempt;
    // A first try of a different code does not match a fault on code 21.
    EXPECT_TRUE(plan.take("02", 0, 1).empty());
}

// Every transform has the form (reply, record number) so withoutRecord and withNonHexRecord fit
// directly. noEcho adapts withoutEcho, which needs no record.
struct TransformCase {
    const char* name;
    std::string (*transform)(std::string_view, int);
    std::string reply;
    int record;
    std::string expected;
};

std::string noEcho(std::string_view reply, int) {
    return withoutEcho(reply);
}

// Records are counted from 1, and a record past the block's end leaves the reply unchanged.
// Removing a record also removes its comma: with "AAAA,BBBB" and record 2 the result still ends
// "AAAA,". The non-hex fault replaces the record with the same number of X characters. Without the
// echo, the code and its space are dropped, so a setting reply becomes a bare CR.
const TransformCase kTransformCases[] = {
    {"no_echo_read", noEcho, "02 180B050D0709\r", 0, "180B050D0709\r"},
    {"no_echo_setting", noEcho, "17\r", 0, "\r"},
    {"missing_first", withoutRecord, "21 AAAA,BBBB,CCCC,\r", 1, "21 BBBB,CCCC,\r"},
    {"missing_middle", withoutRecord, "21 AAAA,BBBB,CCCC,\r", 2, "21 AAAA,CCCC,\r"},
    {"missing_last", withoutRecord, "21 AAAA,BBBB,CCCC,\r", 3, "21 AAAA,BBBB,\r"},
    {"missing_last_without_comma", withoutRecord, "21 AAAA,BBBB\r", 2, "21 AAAA,\r"},
    {"missing_beyond_block", withoutRecord, "21 AAAA,BBBB,\r", 3, "21 AAAA,BBBB,\r"},
    {"non_hex_first", withNonHexRecord, "21 AAAA,BBBB,\r", 1, "21 XXXX,BBBB,\r"},
    {"non_hex_last", withNonHexRecord, "21 AAAA,BBBB,\r", 2, "21 AAAA,XXXX,\r"},
    {"non_hex_beyond_block", withNonHexRecord, "21 AAAA,\r", 2, "21 AAAA,\r"},
};

TEST(ReplyFaults, ChangeTheReplyBytes) {
    for (const TransformCase& c : kTransformCases) {
        EXPECT_EQ(c.transform(c.reply, c.record), c.expected) << c.name;
    }
}

TEST(ReplyFaults, SplitKeepsEveryByteInOrder) {
    // The second argument is bytes per piece: 16 bytes in 4-byte pieces give "00 M", "T710",
    // "-V-3" and "012\r".
    const std::vector<std::string> pieces = splitIntoPieces("00 MT710-V-3012\r", 4);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0], "00 M");
    EXPECT_EQ(pieces[3], "012\r");
    // A piece size of 0 is treated as 1, so "ab" comes out as two one-byte pieces.
    EXPECT_EQ(splitIntoPieces("ab", 0).size(), 2u); // a piece is at least one byte
}

} // namespace
} // namespace talix::sim::test
