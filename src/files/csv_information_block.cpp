/*
 * Writes the information block in the file's code page and reads a few of its values back into a
 * status record. appendInformationBlock writes the origin line, then each pair that
 * informationValues gives, and stops at the first text the field encoder refuses.
 * readInformationLines matches decoded lines by label text, and both directions take their labels
 * from the same Texts functions.
 */
#include "files/csv_information_block.h"

#include "core/numbers.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_fields.h"
#include "model/logger_status.h"

namespace talix {

namespace {

// Label and value go in as two fields ended by CR LF; it returns false as soon as either one
// cannot be encoded, and then no line end is written.
bool appendLine(std::string& out, const QString& label, const QString& value) {
    if (!appendCsvTextField(out, label)) return false;
    out += ',';
    if (!appendCsvTextField(out, value)) return false;
    out += "\r\n";
    return true;
}

// A line with only a label gives an empty value rather than reading past its fields.
QString secondField(const CsvTextLine& line) {
    return line.fields.size() > 1 ? line.fields[1] : QString();
}

} // namespace

std::vector<std::pair<QString, QString>> informationValues(const DataSet& data, const LoggerStatus& status) {
    return {
        {Texts::recognitionNameLabel(), status.recognitionNameText()},
        {Texts::firstRecordTimeLabel(), data.firstRecordTimeText()},
        {Texts::lastRecordTimeLabel(), data.lastRecordTimeText()},
        {Texts::recordIntervalLabel(), status.recordIntervalText()},
        // A real-time measurement's points are its rows, not the logger's memory.
        {Texts::recordCountLabel(), data.isRealTime() ? data.recordCountText() : status.recordCountText()},
        {Texts::modelNameLabel(), status.model.modelName()},
        {Texts::firmwareVersionLabel(), status.firmwareVersionText()}};
}

bool appendInformationBlock(std::string& out, const DataSet& data, const LoggerStatus& status) {
    if (!appendCsvTextField(out, data.originName())) return false;
    out += "\r\n";
    for (const auto& [label, value] : informationValues(data, status))
        if (!appendLine(out, label, value)) return false;
    return true;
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
            // Minutes only when the value names minutes and not seconds; a value that names both,
            // or neither, counts as seconds.
            const bool minutes = value.contains(displayName(IntervalUnit::Minutes)) &&
                                 !value.contains(displayName(IntervalUnit::Seconds));
            status.recordIntervalUnit = minutes ? IntervalUnit::Minutes : IntervalUnit::Seconds;
            status.recordInterval = leadingNumber(value);
        } else if (line.text.contains(modelLabel)) {
            status.model.otherModelName = value;
        } else if (line.text.contains(versionLabel)) {
            status.setVersionText(value);
        }
    }
}

} // namespace talix
