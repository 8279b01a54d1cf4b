#pragma once
// A data set: time channel, run-marker channel, value channels 1..DataValueCount,
// the origin of the data and the status record of the logger it came from.
#include "data/one_data.h"

#include <QObject>
#include <memory>
#include <vector>

namespace talix {

class Class_HardStatus; // held here, defined by the device model above this layer

class Class_AllData : public QObject {
    Q_OBJECT
public:
    // Origins of a data set.
    static constexpr int kDownload = 0;
    static constexpr int kRealTime = 1;
    static constexpr int kFile = 2;

    explicit Class_AllData(QObject* parent = nullptr);
    ~Class_AllData() override;

    Class_OneData RecDate;  // kind 1, day numbers
    Class_OneData DataType; // kind 2, 1 on the first point of a run

    void DataValueAdd(Class_OneData channel);
    Class_OneData& DataValue(int index) { return *channels_[static_cast<std::size_t>(index - 1)]; }
    const Class_OneData& DataValue(int index) const { return *channels_[static_cast<std::size_t>(index - 1)]; }
    int DataValueCount() const { return static_cast<int>(channels_.size()); }
    int Size() const { return RecDate.Size(); }

    // Appends the other set's points, then raises DataAdded.
    void DataAdd(const Class_AllData& other);

    int DataFormType() const { return data_form_Type_; }
    void setDataFormType(int origin);
    bool FileSaveFlag = false;

    QString GetDataFormName() const;
    QString INFOMATION_REC_HEAD_DATE() const;
    QString INFOMATION_REC_END_DATE() const;
    QString INFOMATION_REC_POINT() const;
    bool RealTimeEnabled() const { return data_form_Type_ == kRealTime; }
    bool InitDispChangeEnable() const { return data_form_Type_ == kDownload || data_form_Type_ == kFile; }
    bool InitFileSave() const { return data_form_Type_ == kDownload; }
    QString Reference(int point) const;

    // The status record this data set came from; none until its producer sets one.
    const std::shared_ptr<Class_HardStatus>& HardStatus() const { return hard_status_; }
    void setHardStatus(std::shared_ptr<Class_HardStatus> status) { hard_status_ = std::move(status); }

signals:
    void DataAdded(const talix::Class_AllData& added);

private:
    std::vector<std::unique_ptr<Class_OneData>> channels_;
    int data_form_Type_ = kDownload;
    std::shared_ptr<Class_HardStatus> hard_status_;
};

} // namespace talix
