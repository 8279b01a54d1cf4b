#include "files/csv_file_flows.h"

#include "core/format.h"
#include "core/lang_japanese.h"
#include "core/user_prompt.h"
#include "data/all_data.h"
#include "files/csv_file_paths.h"
#include "files/csv_ope_time_line.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"

namespace talix {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kCsvPattern = QStringLiteral("*.csv");

// The scaling of value channel 1 when it is enabled, else none.
ClassScalingValue* EnabledScalingOfChannel1(Class_AllData& data) {
    if (data.DataValueCount() < 1) return nullptr;
    auto& scaling = data.DataValue(1).SUB_DATA_KIND.ScalingValue();
    return scaling && scaling->Enabled ? &*scaling : nullptr;
}

QString WholeNumber(double value) {
    return FormatNumber(value, u"0");
}

// Switches a scaling off for its own lifetime, when asked to.
class ScalingSwitchedOff {
public:
    explicit ScalingSwitchedOff(ClassScalingValue* scaling) : scaling_(scaling) {
        if (scaling_) scaling_->Enabled = false;
    }
    ~ScalingSwitchedOff() {
        if (scaling_) scaling_->Enabled = true;
    }
    ScalingSwitchedOff(const ScalingSwitchedOff&) = delete;
    ScalingSwitchedOff& operator=(const ScalingSwitchedOff&) = delete;

private:
    ClassScalingValue* scaling_;
};

// Which data to save when channel 1 is converted: false to end the flow; off is
// set to the scaling to switch off during the save.
bool ChooseSavedData(UserPrompt& prompt, Class_AllData& data, ClassScalingValue*& off) {
    off = nullptr;
    ClassScalingValue* scaling = EnabledScalingOfChannel1(data);
    if (!scaling) return true;
    const auto& t = Lang();
    switch (prompt.AskSaveDataChoice()) {
    case UserPrompt::SaveDataChoice::Cancel:
        return false;
    case UserPrompt::SaveDataChoice::Original:
        if (!prompt.AskYesNo(t.LANG_ConvertedDataNotSaved() + kLineBreak + t.LANG_SaveDataQ())) return false;
        off = scaling;
        return true;
    case UserPrompt::SaveDataChoice::Converted:
        return prompt.AskYesNo(t.LANG_OriginalDataNotSaved() + kLineBreak + t.LANG_SaveDataQ());
    }
    return false;
}

} // namespace

QString ConvertQuestionText(const ClassScalingValue& scaling) {
    const auto& t = Lang();
    const auto line = [](const QString& label, const QString& measured, const QString& converted) {
        return label + u'\t' + measured + QStringLiteral(" → ") + converted;
    };
    const Class_ScalingValueOne& m = scaling.Measurements;
    const Class_ScalingValueOne& s = scaling.Scaling;
    return t.LANG_ConvertData() + kLineBreak + kLineBreak + line(t.LANG_Name(), m.Name, s.Name) + kLineBreak +
           line(t.LANG_Unit(), m.Unit, s.Unit) + kLineBreak +
           line(t.LANG_Max(), WholeNumber(m.Top), WholeNumber(s.Top)) + kLineBreak +
           line(t.LANG_Min(), WholeNumber(m.Bottom), WholeNumber(s.Bottom));
}

bool SaveDataFlow(UserPrompt& prompt, Class_AllData& data) {
    ClassScalingValue* off = nullptr;
    if (!ChooseSavedData(prompt, data, off)) return false;
    const ScalingSwitchedOff switched(off);

    const auto& t = Lang();
    const std::optional<QString> chosen = prompt.AskSaveFile(t.LANG_0056(), t.LANG_0016(), kCsvPattern,
                                                             DataFileFolder(), ProposedFileName(data));
    if (!chosen || chosen->isEmpty()) return false;
    const QString path = WithCsvExtension(*chosen);
    SaveDataFileFolder(path);
    if (!WriteCsvFile(data, path)) {
        prompt.ShowMessage(t.LANG_0058());
        return false;
    }
    data.FileSaveFlag = true;
    return true;
}

std::unique_ptr<Class_AllData> OpenDataFlow(UserPrompt& prompt, const QString& path) {
    QString file = path;
    if (file.isEmpty()) {
        const auto& t = Lang();
        const std::optional<QString> chosen =
            prompt.AskOpenFile(t.LANG_0055(), t.LANG_0016(), kCsvPattern, DataFileFolder());
        if (!chosen || chosen->isEmpty()) return nullptr;
        SaveDataFileFolder(*chosen);
        file = *chosen;
    }
    CsvReadResult read = ReadCsvFile(file);
    if (!read.data) return nullptr;
    if (ClassScalingValue* scaling = EnabledScalingOfChannel1(*read.data)) {
        if (!prompt.AskYesNo(ConvertQuestionText(*scaling))) scaling->Enabled = false;
    }
    if (read.opeTimeFields) AttachOpeTimeLine(*read.data, *read.opeTimeFields);
    return std::move(read.data);
}

std::unique_ptr<Class_AllData> OpenDataCommand(UserPrompt& prompt, const QString& path) {
    std::unique_ptr<Class_AllData> data = OpenDataFlow(prompt, path);
    if (!data) prompt.ShowMessage(Lang().LANG_0057());
    return data;
}

void OpenDroppedFiles(UserPrompt& prompt, const QStringList& paths,
                      const std::function<void(std::unique_ptr<Class_AllData>)>& show) {
    for (const QString& path : paths) {
        if (path.isEmpty()) continue; // an empty path would open the dialog
        if (std::unique_ptr<Class_AllData> data = OpenDataFlow(prompt, path)) show(std::move(data));
    }
}

} // namespace talix
