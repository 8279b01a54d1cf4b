/*
 * Writes and reads the operating-time line. appendOperatingTimeLine emits the heading words at
 * fields 0, 1, 3, 5 and 7, the model texts between them, the threshold at 8 and one remark per day
 * after that. isOperatingTimeLine recognizes the line by two of those words.
 * attachOperatingTimeLine reads the split fields back at the positions below and hangs the model
 * it builds on the data set's status record. The positions must match the order the writer emits.
 */
#include "files/csv_ope_time_line.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_fields.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"

namespace talix {

namespace {

// Field positions of the line, counted from 0.
constexpr int kModelNameField = 2;
constexpr int kTypeNameField = 4;
constexpr int kChannelTextField = 6;
constexpr int kThresholdField = 8;
// Day d's remark is field 9 + d, so day 0 is field 9.
constexpr int kFirstRemarkField = 9;

// Appends one text field and its trailing comma; false when appendCsvTextField refuses the text.
bool appendField(std::string& out, const QString& text) {
    if (!appendCsvTextField(out, text)) return false;
    out += ',';
    return true;
}

} // namespace

bool appendOperatingTimeLine(std::string& out, const OperatingTime& opeTime) {
    if (!appendField(out, Texts::operatingTable()) || !appendField(out, Texts::modelHeading()) ||
        !appendField(out, opeTime.modelName()) || !appendField(out, Texts::typeHeading()) ||
        !appendField(out, opeTime.typeName()) || !appendField(out, Texts::remarksHeading()) ||
        !appendField(out, opeTime.channelNumber()) || !appendField(out, Texts::thresholdHeading()))
        return false;
    // The threshold is the one field written as a number rather than a text, yet it is still
    // followed by a comma like every other field.
    appendGeneralNumber(out, opeTime.threshold());
    out += ',';
    // One remark per day in day order, so that reading field kFirstRemarkField + day gets each one
    // back.
    for (int day = 0; day < opeTime.dayCount(); ++day)
        if (!appendField(out, opeTime.oneDay(day)->ref())) return false;
    out += "\r\n";
    return true;
}

bool isOperatingTimeLine(const QString& lineText) {
    return lineText.contains(Texts::operatingTable()) && lineText.contains(Texts::typeHeading());
}

bool attachOperatingTimeLine(DataSet& data, const QStringList& fields, QString* unusableThreshold) {
    // Fields past the end of a short line read as empty strings instead of going out of range, so
    // a short line still yields a model.
    const auto field = [&fields](int index) { return index < fields.size() ? fields[index] : QString(); };
    auto opeTime = std::make_shared<OperatingTime>();
    opeTime->setModelName(field(kModelNameField));
    opeTime->setTypeName(field(kTypeNameField));
    opeTime->setChannelNumber(field(kChannelTextField));
    const QString thresholdText = field(kThresholdField);
    const std::optional<double> threshold = wholeNumber(thresholdText);
    // The file's threshold is taken only when wholeNumber reads the text and isUsableThreshold
    // accepts the value; otherwise the initial threshold is used and the rejected text is handed
    // back.
    const bool usable = threshold && OperatingTime::isUsableThreshold(*threshold);
    if (usable) {
        opeTime->setThreshold(*threshold);
    } else {
        opeTime->setInitThreshold(data);
        if (unusableThreshold) *unusableThreshold = thresholdText;
    }
    // This comes after the threshold is chosen, and the remark loop below reads dayCount only
    // after this call.
    opeTime->setDataSet(data);
    // Stops at whichever runs out first, days or fields: extra remark fields are dropped, and days
    // without a field are left as they are.
    for (int day = 0; day < opeTime->dayCount() && kFirstRemarkField + day < fields.size(); ++day)
        opeTime->oneDay(day)->setRef(fields[kFirstRemarkField + day]);
    // Replaces any model the status record held; status() must not be null.
    data.status()->operatingTime = std::move(opeTime);
    // The result is true only when the file's own threshold was used.
    return usable;
}

} // namespace talix
