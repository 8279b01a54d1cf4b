#pragma once
// What the reactions to logger jobs act on: the operation panel, the progress
// display of a download and the data windows. The windows implement it, tests
// write it down.
#include <memory>

namespace talix {

class DataSet;

class DeviceWindows {
public:
    virtual ~DeviceWindows() = default;

    // The operation panel accepts device actions only while enabled.
    virtual void setOperationPanelEnabled(bool enabled) = 0;
    // The progress display around a download.
    virtual void showDownloadProgress(bool running) = 0;
    // Creates and fills a data window for a downloaded data set. True when the
    // window took the data set; the logger's data are marked as downloaded only then.
    virtual bool openDataWindow(std::unique_ptr<DataSet> data) = 0;
};

} // namespace talix
