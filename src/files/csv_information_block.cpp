#include "files/csv_information_block.h"

#include "core/lang_japanese.h"
#include "core/numbers.h"
#include "data/all_data.h"
#include "files/csv_fields.h"
#include "model/hard_status.h"

namespace talix {

namespace {

bool AppendLine(std::string& out, const QString& label, const QString& value) {
    if (!AppendCsvTextField(out, label)) return false;
    out += ',';
    if (!AppendCsvTextField(out, value)) return false;
    out += "\r\n";
    return true;
}

QString SecondField(const CsvTextLine& line) {
    return line.fields.size() > 1 ? line.fields[1] : QString();
}

} // namespace

bool AppendInformationBlock(std::string& out, const Class_AllData& data, const Class_HardStatus& status) {
    const auto& t = Lang();
    if (!AppendCsvTextField(out, data.GetDataFormName())) return false;
    out += "\r\n";
    return AppendLine(out, t.INFOMATION_RECOGNITION_NAME(), status.INFOMATION_RECOGNITION_NAME()) &&
           AppendLine(out, t.INFOMATION_REC_HEAD_DATE(), data.INFOMATION_REC_HEAD_DATE()) &&
           AppendLine(out, t.INFOMATION_REC_END_DATE(), data.INFOMATION_REC_END_DATE()) &&
           AppendLine(out, t.INFOMATION_REC_INTERVAL(), status.INFOMATION_REC_INTERVAL()) &&
           AppendLine(out, t.INFOMATION_REC_POINT(), status.INFOMATION_REC_POINT()) &&
           AppendLine(out, t.INFOMATION_NAME(), status.HARDSTAT_MODEL.HARDSTAT_NAME()) &&
           AppendLine(out, t.INFOMATION_VERSION(), status.INFOMATION_VERSION());
}

void ReadInformationLines(const std::vector<CsvTextLine>& lines, Class_HardStatus& status) {
    const auto& t = Lang();
    const QString recognitionLabel = t.INFOMATION_RECOGNITION_NAME();
    const QString intervalLabel = t.INFOMATION_REC_INTERVAL();
    const QString modelLabel = t.INFOMATION_NAME();
    const QString versionLabel = t.INFOMATION_VERSION();
    for (const CsvTextLine& line : lines) {
        if (line.text.isEmpty()) continue;
        const QString value = SecondField(line);
        if (line.text.contains(recognitionLabel)) {
            status.HARDSTAT_RECOGNITION_NAME = value;
        } else if (line.text.contains(intervalLabel)) {
            const bool minutes = value.contains(t.Lang_MINUTE()) && !value.contains(t.Lang_SECOND());
            status.HARDSTAT_REC_INTERVAL_UNIT = minutes ? 1 : 0;
            status.HARDSTAT_REC_INTERVAL_VAL = LeadingNumber(value);
        } else if (line.text.contains(modelLabel)) {
            status.HARDSTAT_MODEL.OtherModelName = value;
        } else if (line.text.contains(versionLabel)) {
            status.setHARDSTAT_VERSION(value);
        }
    }
}

} // namespace talix
