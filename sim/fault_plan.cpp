/*
 * Builds and matches simulator faults. The factories set a target and a use count, and the with/on
 * methods return changed copies so that they can be chained. FaultPlan keeps a use counter for
 * each added fault, and take() checks and advances those counters for each received line.
 */
#include "sim/fault_plan.h"
#include "device/command_codes.h"

#include <utility>

namespace talix::sim {

Fault Fault::onCode(FaultKind kind, std::string code, int times) {
    Fault fault;
    fault.kind = kind;
    fault.code = std::move(code);
    fault.times = times;
    return fault;
}

Fault Fault::onBlock(FaultKind kind, int block, int times) {
    Fault fault;
    fault.kind = kind;
    fault.block = block;
    fault.times = times;
    return fault;
}

Fault Fault::withRecord(int n) const {
    Fault fault = *this;
    fault.record = n;
    return fault;
}

Fault Fault::withPieces(int bytes, int milliseconds) const {
    Fault fault = *this;
    fault.pieceBytes = bytes;
    fault.pauseMs = milliseconds;
    return fault;
}

Fault Fault::withGarbage(std::string bytes) const {
    Fault fault = *this;
    fault.garbage = std::move(bytes);
    return fault;
}

Fault Fault::onFirstTries(int n) const {
    Fault fault = *this;
    fault.tries = n;
    return fault;
}

void FaultPlan::add(Fault fault) {
    m_armed.push_back({std::move(fault), 0});
}

// Block faults (block > 0) match only read-records lines with that block number, and other faults
// match by code. A fault is skipped once it is used up (times 0 never is) or past its allowed
// tries. A skipped line costs it no use.
std::vector<Fault> FaultPlan::take(std::string_view code, int blockNumber, int attempt) {
    std::vector<Fault> due;
    for (Armed& armed : m_armed) {
        const Fault& f = armed.fault;
        const bool matches =
            f.block > 0 ? (code == wire::kReadRecords && blockNumber == f.block) : code == f.code;
        if (!matches || (f.times > 0 && armed.used >= f.times) || (f.tries > 0 && attempt > f.tries))
            continue;
        ++armed.used;
        due.push_back(f);
    }
    return due;
}

} // namespace talix::sim
