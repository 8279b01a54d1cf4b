#pragma once
// Faults the simulated logger can be told to make, per command code or per
// download block, each for a number of times.
#include <string>
#include <string_view>
#include <vector>

namespace talix::sim {

enum class FaultKind {
    Silence,       // the line is lost: no reply, the command is not carried out
    SplitReply,    // the reply goes out in small pieces with pauses between them
    ErrorReply,    // an error reply instead of the answer; the command is not carried out
    MissingEcho,   // the reply lacks the echo of the command code
    GarbagePrefix, // bytes of line noise before the reply
    MissingRecord, // one record of a block reply is left out
    NonHexRecord,  // one record of a block reply is not hexadecimal
    Unplug,        // the adapter is pulled out instead of answering
};

struct Fault {
    FaultKind kind = FaultKind::Silence;
    // The command code the fault applies to ("02"), or empty with a block number.
    std::string code;
    // Block of "21" (1 = positions 1..1000, as the PC counts blocks); 0 = by code.
    int block = 0;
    // Lines the fault applies to before it is used up; 0 = every matching line.
    int times = 1;
    // The tries of a line it applies to: the first `tries` times the same line
    // comes in a row (the PC sends a line again after an error reply or silence);
    // 0 = every try. tries=1 answers the first try of every line with the fault
    // and its resend as the logger would.
    int tries = 0;
    int pieceBytes = 4;                 // SplitReply
    int pauseMs = 30;                   // SplitReply: pause between pieces
    int record = 1;                     // MissingRecord, NonHexRecord: 1-based record of the block
    std::string garbage{"\0\xFF#~", 4}; // GarbagePrefix: a NUL, a 0xFF and two marks; never a CR

    static Fault onCode(FaultKind kind, std::string code, int times = 1);
    static Fault onBlock(FaultKind kind, int block, int times = 1);
    Fault withRecord(int n) const;
    Fault withPieces(int bytes, int milliseconds) const;
    Fault withGarbage(std::string bytes) const;
    Fault onFirstTries(int n) const;
};

class FaultPlan {
public:
    void add(Fault fault);
    void clear() { m_armed.clear(); }
    bool empty() const { return m_armed.empty(); }

    // The faults that apply to one received line, in the order they were added;
    // each of them counts one use. blockNumber is 0 for lines other than "21";
    // attempt is 1 for a line, 2 for the same line again right after it, and so on.
    std::vector<Fault> take(std::string_view code, int blockNumber, int attempt = 1);

private:
    struct Armed {
        Fault fault;
        int used = 0;
    };
    std::vector<Armed> m_armed;
};

} // namespace talix::sim
