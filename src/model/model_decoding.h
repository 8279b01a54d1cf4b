#pragma once
// Decoders that turn raw counts into the value channels of a data set, one per
// model type, with the common Fahrenheit and rounding steps.
#include <memory>

namespace talix {

class Class_AllData;
class Class_OneData;
class Class_SensorData;

std::unique_ptr<Class_AllData> GetAllData_710V_USB(const Class_SensorData& raw);
std::unique_ptr<Class_AllData> GetAllData_710V_30(const Class_SensorData& raw);
std::unique_ptr<Class_AllData> GetAllData_710V_10(const Class_SensorData& raw);
std::unique_ptr<Class_AllData> GetAllData_710A(const Class_SensorData& raw);
std::unique_ptr<Class_AllData> GetAllData_820(const Class_SensorData& raw);
std::unique_ptr<Class_AllData> GetAllData_930(const Class_SensorData& raw);

// A dew point channel (kind 14) from the last temperature (kind 11) and the last
// humidity (kind 13) channel of the set; none when either is missing.
std::unique_ptr<Class_OneData> GetAllGetDewPointC(const Class_AllData& data);

// Raw count to the normalised input of the voltage and current loggers.
double BipolarInput(double count);
double UnipolarInput(double count);

} // namespace talix
