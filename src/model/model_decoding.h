#pragma once
// Decoders that turn raw counts into the value channels of a data set, one per
// model type, with the common Fahrenheit and rounding steps.
#include "model/logger_states.h"

#include <memory>

namespace talix {

class DataSet;
class Channel;
class RawCounts;

std::unique_ptr<DataSet> allData710VUsb(const RawCounts& raw);
std::unique_ptr<DataSet> allData710V30(const RawCounts& raw);
std::unique_ptr<DataSet> allData710V10(const RawCounts& raw);
std::unique_ptr<DataSet> allData710A(const RawCounts& raw);
std::unique_ptr<DataSet> allData820(const RawCounts& raw);
std::unique_ptr<DataSet> allData930(const RawCounts& raw);

// The decoder of each model type as the model table names it. The 30 V voltage
// logger records unipolar with the power case and bipolar otherwise; the other
// types record the same way in every usage mode.
std::unique_ptr<DataSet> decodeVoltage30(const RawCounts& raw, UsageMode usageMode);
std::unique_ptr<DataSet> decodeVoltage10(const RawCounts& raw, UsageMode usageMode);
std::unique_ptr<DataSet> decodeCurrent(const RawCounts& raw, UsageMode usageMode);
std::unique_ptr<DataSet> decodeTemperatureHumidity(const RawCounts& raw, UsageMode usageMode);
std::unique_ptr<DataSet> decodeThermocouple(const RawCounts& raw, UsageMode usageMode);

// A dew point channel (kind 14) from the last temperature (kind 11) and the last
// humidity (kind 13) channel of the set; none when either is missing.
std::unique_ptr<Channel> allGetDewPointC(const DataSet& data);

// Raw count to the normalised input of the voltage and current loggers.
double bipolarInput(double count);
double unipolarInput(double count);

} // namespace talix
