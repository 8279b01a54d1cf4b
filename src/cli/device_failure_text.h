#pragma once
// One-line reasons for what ended a device action: how a device job ended, and
// what is wrong with a serial port that no logger answered on.
#include "device/job_result.h"

#include <QString>

namespace talix {

// The reason a job did not succeed; the message a window would show is quoted in it.
QString reasonOfJobResult(const JobResult& result, const QString& portPath);

// Why no logger answered on a port: the path is missing, or the user may not
// open it (the dialout group is named), or nothing answered on it.
QString reasonOfUnansweredPort(const QString& portPath);

} // namespace talix
