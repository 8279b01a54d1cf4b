#pragma once
// A transaction: the ordered command lines of one job, each with its reply.
#include "device/command.h"
#include "device/logger_job.h"

#include <vector>

namespace talix {

class Transaction {
public:
    LoggerJob job = LoggerJob::ReadStatus;

    // Index of the last command; -1 while empty.
    int count() const { return static_cast<int>(m_items.size()) - 1; }
    // 0-based; asking outside 0..Count is a programming error.
    Command& item(int index) { return m_items.at(static_cast<std::size_t>(index)); }
    const Command& item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }

    void addCommand(const QString& comNum, const QString& outCom, const QString& outMemo);

private:
    std::vector<Command> m_items;
};

} // namespace talix
