#include "files/csv_ope_time_line.h"

#include "core/format.h"
#include "core/lang_japanese.h"
#include "core/numbers.h"
#include "data/all_data.h"
#include "files/csv_fields.h"
#include "model/hard_status.h"
#include "opetime/ope_time.h"

namespace talix {

namespace {

// Field positions of the line, counted from 0.
constexpr int kModelNameField = 2;
constexpr int kTypeNameField = 4;
constexpr int kChannelTextField = 6;
constexpr int kThresholdField = 8;
constexpr int kFirstRemarkField = 9;

bool AppendField(std::string& out, const QString& text) {
    if (!AppendCsvTextField(out, text)) return false;
    out += ',';
    return true;
}

} // namespace

bool AppendOpeTimeLine(std::string& out, const Class_OpeTime& opeTime) {
    const auto& t = Lang();
    if (!AppendField(out, t.LANG_OPE_Table()) || !AppendField(out, t.LANG_OPE_MODEL()) ||
        !AppendField(out, opeTime.ModelName()) || !AppendField(out, t.LANG_OPE_TYPE()) ||
        !AppendField(out, opeTime.TypeName()) || !AppendField(out, t.LANG_OPE_CHAN_NUM()) ||
        !AppendField(out, opeTime.ChannelNumber()) || !AppendField(out, t.LANG_OPE_CHAN_Threshold()))
        return false;
    AppendGeneralNumber(out, opeTime.Threshold());
    out += ',';
    for (int day = 0; day < opeTime.DayCount(); ++day)
        if (!AppendField(out, opeTime.GetOneDay(day)->Ref())) return false;
    out += "\r\n";
    return true;
}

bool IsOpeTimeLine(const QString& lineText) {
    const auto& t = Lang();
    return lineText.contains(t.LANG_OPE_Table()) && lineText.contains(t.LANG_OPE_TYPE());
}

void AttachOpeTimeLine(Class_AllData& data, const QStringList& fields) {
    const auto field = [&fields](int index) { return index < fields.size() ? fields[index] : QString(); };
    auto opeTime = std::make_shared<Class_OpeTime>();
    opeTime->setModelName(field(kModelNameField));
    opeTime->setTypeName(field(kTypeNameField));
    opeTime->setChannelNumber(field(kChannelTextField));
    opeTime->setThreshold(LeadingNumber(field(kThresholdField)));
    opeTime->SetData(data);
    for (int day = 0; day < opeTime->DayCount() && kFirstRemarkField + day < fields.size(); ++day)
        opeTime->GetOneDay(day)->setRef(fields[kFirstRemarkField + day]);
    data.HardStatus()->OpeTime = std::move(opeTime);
}

} // namespace talix
