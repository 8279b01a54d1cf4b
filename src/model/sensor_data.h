#pragma once
// Raw counts of a download or a real-time sample, oldest first: Data1 always,
// Data2 for the models that record two counts a point.
#include "data/one_data.h"

namespace talix {

class Class_SensorData {
public:
    Class_OneData Data1;
    Class_OneData Data2;
};

} // namespace talix
