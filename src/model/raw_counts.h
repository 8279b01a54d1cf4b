#pragma once
// Raw counts of a download or a real-time sample, oldest first: Data1 always,
// Data2 for the models that record two counts a point.
#include "data/channel.h"

namespace talix {

class RawCounts {
public:
    Channel first;
    Channel second;
};

} // namespace talix
