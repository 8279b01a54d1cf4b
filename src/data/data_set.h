#pragma once
// A data set: time channel, run-marker channel, value channels 1..channelCount,
// the origin of the data and the status record of the logger it came from.
#include "data/channel.h"
#include "data/run_markers.h"

#include <QObject>
#include <memory>
#include <vector>

namespace talix {

class LoggerStatus; // held here, defined by the device model above this layer

class DataSet : public QObject {
    Q_OBJECT
public:
    // Origins of a data set.
    static constexpr int kDownload = 0;
    static constexpr int kRealTime = 1;
    static constexpr int kFile = 2;

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    Channel times;         // kind 1, day numbers
    RunMarkers runMarkers; // kind 2, 1 on the first point of a run

    void addChannel(Channel channel);
    Channel& channel(int index) { return *m_channels[static_cast<std::size_t>(index - 1)]; }
    const Channel& channel(int index) const { return *m_channels[static_cast<std::size_t>(index - 1)]; }
    int channelCount() const { return static_cast<int>(m_channels.size()); }
    int size() const { return times.size(); }
    // Bytes allocated for the times, the run markers and every value channel.
    std::size_t memoryBytes() const;

    // Appends the other set's points, then raises dataAdded.
    void append(const DataSet& other);

    int origin() const { return m_origin; }
    void setOrigin(int origin);
    bool saved = false;

    QString originName() const;
    QString firstRecordTimeText() const;
    QString lastRecordTimeText() const;
    QString recordCountText() const;
    bool isRealTime() const { return m_origin == kRealTime; }
    bool initialDisplayChangeEnabled() const { return m_origin == kDownload || m_origin == kFile; }
    bool initialSaveEnabled() const { return m_origin == kDownload; }
    QString reference(int point) const;

    // The status record this data set came from; none until its producer sets one.
    const std::shared_ptr<LoggerStatus>& status() const { return m_status; }
    void setStatus(std::shared_ptr<LoggerStatus> status) { m_status = std::move(status); }

signals:
    void dataAdded(const talix::DataSet& added);

private:
    std::vector<std::unique_ptr<Channel>> m_channels;
    int m_origin = kDownload;
    std::shared_ptr<LoggerStatus> m_status;
};

} // namespace talix
