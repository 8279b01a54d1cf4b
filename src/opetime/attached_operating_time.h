#pragma once
// The one operating-time model of a data set. The data set's status record
// owns it: the data file, the printout and the operating-time table all read
// and edit that one, and its days are calculated once per data set (then kept
// up to date with appended rows by whoever appends them).
#include <memory>
#include <optional>

namespace talix {

class DataSet;
class OperatingTime;

// The model in the data set's status record. A record without one gets a new
// one here, kept in the record: the threshold `threshold`, or by the record's
// peak, and the days calculated. A given threshold replaces that of a model the
// record holds, whose days are then calculated again (the remarks stay with
// their days). A data set without a status record gets a new model each time,
// which the caller keeps.
std::shared_ptr<OperatingTime> attachedOperatingTime(DataSet& data, std::optional<double> threshold = {});

} // namespace talix
