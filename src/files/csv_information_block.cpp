#include "files/csv_information_block.h"

#include "core/numbers.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_fields.h"
#include "model/logger_status.h"

namespace talix {

namespace {

bool appendLine(std::string& out, const QString& label, const QString& value) {
    if (!appendCsvTextField(out, label)) return false;
    out += ',';
    if (!appendCsvTextField(out, value)) return false;
    out += "\r\n";
    return true;
}

QString secondField(const CsvTextLine& line) {
    return line.fields.size() > 1 ? line.fields[1] : QString();
}

} // namespace

bool appendInformationBlock(std::string& out, const DataSet& data, const LoggerStatus& status) {
    if (!appendCsvTextField(out, data.originName())) return false;
    out += "\r\n";
    return appendLine(out, Texts::recognitionNameLabel(), status.recognitionNameText()) &&
           appendLine(out, Texts::firstRecordTimeLabel(), data.firstRecordTimeText()) &&
           appendLine(out, Texts::lastRecordTimeLabel(), data.lastRecordTimeText()) &&
           appendLine(out, Texts::recordIntervalLabel(), status.recordIntervalText()) &&
           appendLine(out, Texts::recordCountLabel(), status.recordCountText()) &&
           appendLine(out, Texts::modelNameLabel(), status.model.modelName()) &&
           appendLine(out, Texts::firmwareVersionLabel(), status.firmwareVersionText());
}

void readInformationLines(const std::vector<CsvTextLine>& lines, LoggerStatus& status) {
    const QString recognitionLabel = Texts::recognitionNameLabel();
    const QString intervalLabel = Texts::recordIntervalLabel();
    const QString modelLabel = Texts::modelNameLabel();
    const QString versionLabel = Texts::firmwareVersionLabel();
    for (const CsvTextLine& line : lines) {
        if (line.text.isEmpty()) continue;
        const QString value = secondField(line);
        if (line.text.contains(recognitionLabel)) {
            status.recognitionName = value;
        } else if (line.text.contains(intervalLabel)) {
            const bool minutes = value.contains(Texts::minuteUnit()) && !value.contains(Texts::secondUnit());
            status.recordIntervalUnit = minutes ? 1 : 0;
            status.recordInterval = leadingNumber(value);
        } else if (line.text.contains(modelLabel)) {
            status.model.otherModelName = value;
        } else if (line.text.contains(versionLabel)) {
            status.setVersionText(value);
        }
    }
}

} // namespace talix
