#pragma once
// A transaction: the ordered command lines of one job, each with its reply.
#include "device/comm_one_parameter.h"

#include <vector>

namespace talix {

class Class_CommandParameter {
public:
    int OutJobNumber = 0;

    // Index of the last command; -1 while empty.
    int Count() const { return static_cast<int>(items_.size()) - 1; }
    // 0-based; asking outside 0..Count is a programming error.
    Class_CommOneParameter& Items(int index) { return items_.at(static_cast<std::size_t>(index)); }
    const Class_CommOneParameter& Items(int index) const {
        return items_.at(static_cast<std::size_t>(index));
    }

    void Add_OutCommand(const QString& comNum, const QString& outCom, const QString& outMemo);

private:
    std::vector<Class_CommOneParameter> items_;
};

} // namespace talix
