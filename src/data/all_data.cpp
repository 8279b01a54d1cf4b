/*
 * Owns a data set's value channels and builds its summary texts. The constructor fixes the kinds
 * of the time and run-marker channels. DataAdd extends the channels in place and then signals. The
 * origin set through setDataFormType picks the display name and the default of FileSaveFlag.
 */
#include "data/all_data.h"

#include "core/format.h"
#include "core/lang_japanese.h"

namespace talix {

Class_AllData::Class_AllData(QObject* parent) : QObject(parent) {
    RecDate.SUB_DATA_KIND.setValue_(Class_DataKind::kDateTime);
    DataType.SUB_DATA_KIND.setValue_(Class_DataKind::kRunMarker);
}

Class_AllData::~Class_AllData() = default;

void Class_AllData::DataValueAdd(Class_OneData channel) {
    channels_.push_back(std::make_unique<Class_OneData>(std::move(channel)));
}

void Class_AllData::DataAdd(const Class_AllData& other) {
    RecDate.AddAllData(other.RecDate);
    DataType.AddAllData(other.DataType);
    // Only channels that both sets have are extended: with 3 channels here and 2 in other, channel
    // 3 gets no new points.
    const int shared = std::min(DataValueCount(), other.DataValueCount());
    for (int c = 1; c <= shared; ++c) DataValue(c).AddAllData(other.DataValue(c));
    emit DataAdded(other);
}

void Class_AllData::setDataFormType(int origin) {
    data_form_Type_ = origin;
    // Any other origin value leaves FileSaveFlag as it was.
    if (origin == kDownload || origin == kRealTime) FileSaveFlag = false;
    if (origin == kFile) FileSaveFlag = true;
}

QString Class_AllData::GetDataFormName() const {
    switch (data_form_Type_) {
    case kDownload: return Lang().Lang_TYPE_LOG();
    case kRealTime: return Lang().Lang_TYPE_REALTIME();
    case kFile: return Lang().Lang_TYPE_FILE();
    default: return {};
    }
}

QString Class_AllData::INFOMATION_REC_HEAD_DATE() const {
    // An empty time channel gives an empty text rather than a formatted minimum.
    if (RecDate.Size() == 0) return {};
    return FormatDate(RecDate.BaseMinValue(), Lang().LANG_0025());
}

QString Class_AllData::INFOMATION_REC_END_DATE() const {
    if (RecDate.Size() == 0) return {};
    return FormatDate(RecDate.BaseMaxValue(), Lang().LANG_0025());
}

QString Class_AllData::INFOMATION_REC_POINT() const { return QString::number(Size()) + Lang().Lang_POINT(); }

QString Class_AllData::Reference(int point) const {
    QString titles;
    for (int c = 1; c <= DataValueCount(); ++c) {
        const Class_OneData& channel = DataValue(c);
        // A point past the end of a shorter channel is skipped, not read.
        if (point >= 1 && point <= channel.Size() && channel.Alarm(point))
            titles += channel.SUB_DATA_KIND.Title_() + QLatin1Char(' ');
    }
    if (titles.isEmpty()) return {};
    return QStringLiteral("ｱﾗｰﾑ  ") + titles;
}

} // namespace talix
