#pragma once
// The device jobs by number. 6, 14, 16, 17 and 18 are not used.
namespace talix {

enum JobNumber : int {
    JobConnect = 0,
    JobProbePort = 1,
    JobReadStatus = 2,
    JobRecStart = 3,
    JobRecStop = 4,
    JobDownload = 5,
    JobReserveStart = 7,
    JobReserveCancel = 8,
    JobClockSet = 9,
    JobRecoNameSet = 10,
    JobRecModeSet = 11,
    JobAlarmSet = 12,
    JobRealTimeSample = 13,
    JobDownloadedMark = 15,
    JobIntervalOnlySet = 19,
};

} // namespace talix
