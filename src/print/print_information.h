#pragma once
// The information text printed above a printout (editable in the dialogs),
// lines separated by CR LF. A data set without a status record gives empty
// values.
#include "print/channel_statistics.h"

#include <QString>
#include <QStringList>

namespace talix {

class DataSet;
class OperatingTime;

// Caption, recognition name, model name and firmware version.
QString graphInformation(const DataSet& data);
// The graph information followed by each channel's highest, lowest and
// average over points first..last.
QString listInformation(const DataSet& data, int first, int last);
// Caption, then model, type, remarks, first and last record time, each after an
// empty line; an empty line ends it.
QString operatingTimeInformation(const DataSet& data, const OperatingTime& operatingTime);

// The lines of an information text as printed (split at CR LF, LF or CR; a
// break at the very end starts no further line).
QStringList informationLines(const QString& text);

} // namespace talix
