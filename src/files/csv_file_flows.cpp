/*
 * Runs the save and open commands for data files, reaching the user only through UserPrompt.
 * Saving first settles what happens to an enabled scaling on channel 1, which may be switched off
 * for the length of the write. It then asks for a path, writes the file and reports a failed
 * write. Opening takes a path or asks for one, reads the file, reports skipped lines, asks about
 * conversion and attaches the operating-time line. Open failures come back as OpenFailure, and
 * only openDataCommand turns them into a message.
 */
#include "files/csv_file_flows.h"

#include "files/csv_read_failure_message.h"

#include "core/format.h"
#include "core/texts.h"
#include "core/user_prompt.h"
#include "data/data_set.h"
#include "files/csv_file_paths.h"
#include "files/csv_ope_time_line.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"

#include <QDir>

namespace talix {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
const QString kCsvPattern = QStringLiteral("*.csv");

// The scaling of value channel 1 when it is enabled, else none.
Scaling* enabledScalingOfChannel1(DataSet& data) {
    // With no value channels there is no channel 1 to look at.
    if (data.channelCount() < 1) return nullptr;
    auto& scaling = data.channel(1).kind.scaling();
    // The pointer refers to the scaling held inside the channel's kind, so switching it off
    // changes the data set itself.
    return scaling && scaling->enabled ? &*scaling : nullptr;
}

QString wholeNumber(double value) {
    return formatNumber(value, u"0");
}

// Switches a scaling off for its own lifetime, when asked to.
class ScalingSwitchedOff {
public:
    // A null scaling makes this do nothing; otherwise the scaling is enabled again on destruction,
    // on every return path of the save.
    explicit ScalingSwitchedOff(Scaling* scaling) : m_scaling(scaling) {
        if (m_scaling) m_scaling->enabled = false;
    }
    ~ScalingSwitchedOff() {
        if (m_scaling) m_scaling->enabled = true;
    }
    // Copies are forbidden so the scaling is switched back on exactly once.
    ScalingSwitchedOff(const ScalingSwitchedOff&) = delete;
    ScalingSwitchedOff& operator=(const ScalingSwitchedOff&) = delete;

private:
    Scaling* m_scaling;
};

// Which data to save when channel 1 is converted: false to end the flow; off is
// set to the scaling to switch off during the save.
bool chooseSavedData(UserPrompt& prompt, DataSet& data, Scaling*& off) {
    off = nullptr;
    Scaling* scaling = enabledScalingOfChannel1(data);
    if (!scaling) return true;
    // Original saves measured values by switching the scaling off during the save; Converted saves
    // as is and leaves off null; either needs a confirming Yes.
    switch (prompt.askSaveDataChoice()) {
    case UserPrompt::SaveDataChoice::Cancel:
        return false;
    case UserPrompt::SaveDataChoice::Original:
        if (!prompt.askYesNo(Texts::convertedDataNotSaved() + kLineBreak + Texts::askSave())) return false;
        off = scaling;
        return true;
    case UserPrompt::SaveDataChoice::Converted:
        return prompt.askYesNo(Texts::originalDataNotSaved() + kLineBreak + Texts::askSave());
    }
    // A choice outside the listed ones ends the flow.
    return false;
}

} // namespace

QString convertQuestionText(const Scaling& scaling) {
    const auto line = [](const QString& label, const QString& measured, const QString& converted) {
        return label + u'\t' + measured + QStringLiteral(" → ") + converted;
    };
    const ScalingSide& m = scaling.measured;
    const ScalingSide& s = scaling.converted;
    return Texts::askConvertData() + kLineBreak + kLineBreak + line(Texts::name(), m.name, s.name) +
           kLineBreak + line(Texts::unit(), m.unit, s.unit) + kLineBreak +
           line(Texts::upperLimit(), wholeNumber(m.top), wholeNumber(s.top)) + kLineBreak +
           line(Texts::lowerLimit(), wholeNumber(m.bottom), wholeNumber(s.bottom));
}

bool saveDataFlow(UserPrompt& prompt, DataSet& data) {
    Scaling* off = nullptr;
    if (!chooseSavedData(prompt, data, off)) return false;
    // It must live until writeCsvFile returns, so the file gets measured values when Original was
    // chosen.
    const ScalingSwitchedOff switched(off);

    const std::optional<QString> chosen = prompt.askSaveFile(
        Texts::saveFile(), Texts::csvFileFilter(), kCsvPattern, dataFileFolder(), proposedFileName(data));
    // A cancelled or empty choice ends the flow without a message.
    if (!chosen || chosen->isEmpty()) return false;
    const QString path = withCsvExtension(*chosen);
    saveDataFileFolder(path);
    std::optional<CsvUnwritableText> unwritable;
    QString reason;
    if (!writeCsvFile(data, path, &unwritable, &reason)) {
        // The character that stops the save is named, so that the text can be mended
        // in the window, where the data stay; or the system's reason (a full disk).
        QString message = Texts::fileNotSaved();
        if (unwritable)
            message += QLatin1Char('\n') + unwritable->describe();
        else if (!reason.isEmpty())
            message += QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason;
        prompt.showMessage(message);
        return false;
    }
    // Only a written file marks the data set saved; every failure above returns before this.
    data.saved = true;
    return true;
}

std::unique_ptr<DataSet> openDataFlow(UserPrompt& prompt, const QString& path, OpenFailure* failure,
                                      CsvSkippedLines* skipped) {
    // Reset first so a cancelled dialog leaves error None.
    if (failure) *failure = OpenFailure{};
    QString file = path;
    if (file.isEmpty()) {
        const std::optional<QString> chosen =
            prompt.askOpenFile(Texts::openFile(), Texts::csvFileFilter(), kCsvPattern, dataFileFolder());
        if (!chosen || chosen->isEmpty()) return nullptr;
        saveDataFileFolder(*chosen);
        file = *chosen;
    }
    CsvReadResult read = readCsvFile(file);
    if (!read.data) {
        if (failure)
            *failure = OpenFailure{read.error == CsvReadError::None ? CsvReadError::CannotRead : read.error,
                                   read.line};
        return nullptr;
    }
    // Told before anything is asked: what is shown next lacks these lines.
    if (!read.skipped.empty())
        prompt.showMessage(fileNameOfPath(file) + QLatin1Char('\n') +
                           skippedLinesMessage(read.skipped).join(u'\n'));
    if (skipped) *skipped = read.skipped;
    if (Scaling* scaling = enabledScalingOfChannel1(*read.data)) {
        // Answering No switches the scaling off, so the data set shows measured values.
        if (!prompt.askYesNo(convertQuestionText(*scaling))) scaling->enabled = false;
    }
    if (read.opeTimeFields) {
        QString unusableThreshold;
        // When the file's threshold cannot be used, the message names it next to the threshold the
        // status holds.
        if (!attachOperatingTimeLine(*read.data, *read.opeTimeFields, &unusableThreshold))
            prompt.showMessage(
                fileNameOfPath(file) + QLatin1Char('\n') +
                Texts::thresholdNotUsable().arg(
                    unusableThreshold, generalNumberText(read.data->status()->operatingTime->threshold())));
    }
    return std::move(read.data);
}

QString openFailureMessage(const OpenFailure& failure) {
    return Texts::fileNotOpened() + QLatin1Char('\n') + csvReadFailureMessage(failure.error, failure.line);
}

std::unique_ptr<DataSet> openDataCommand(UserPrompt& prompt, const QString& path) {
    OpenFailure failure;
    std::unique_ptr<DataSet> data = openDataFlow(prompt, path, &failure);
    // error None means the dialog was cancelled, so nothing is shown.
    if (!data && failure.error != CsvReadError::None) prompt.showMessage(openFailureMessage(failure));
    return data;
}

void openDroppedFiles(UserPrompt& prompt, const QStringList& paths,
                      const std::function<void(std::unique_ptr<DataSet>)>& show) {
    for (const QString& path : paths) {
        if (path.isEmpty()) continue; // an empty path would open the dialog
        // No failure pointer is passed, so a file that fails to open is passed over silently and
        // the next one is tried.
        if (std::unique_ptr<DataSet> data = openDataFlow(prompt, path)) show(std::move(data));
    }
}

} // namespace talix
