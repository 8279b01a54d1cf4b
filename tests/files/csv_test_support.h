#pragma once
// Shared pieces of the data-file tests: data sets built from plain lists, a
// scripted user, temporary files and their bytes.
#include "core/day_time.h"
#include "core/user_prompt.h"
#include "data/data_set.h"
#include "files/csv_codec.h"
#include "model/logger_status.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable texts in test failures.
inline void printTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace talix::test {

struct TestChannel {
    int kind;
    std::vector<double> values;
};

// A data set of the given origin with a fresh status record.
inline std::unique_ptr<DataSet> makeDataSet(const std::vector<double>& times,
                                            const std::vector<TestChannel>& channels,
                                            int origin = DataSet::kDownload) {
    auto data = std::make_unique<DataSet>();
    for (std::size_t i = 0; i < times.size(); ++i) {
        data->times.append(times[i]);
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
    }
    for (const TestChannel& column : channels) {
        Channel channel;
        channel.kind.setNumber(column.kind);
        for (const double v : column.values)
            channel.append(v);
        data->addChannel(std::move(channel));
    }
    data->setStatus(std::make_shared<LoggerStatus>());
    data->setOrigin(origin);
    return data;
}

// The lines in the files' code page, each ended by CR LF.
inline std::string cp932Lines(const QStringList& lines) {
    std::string out;
    for (const QString& line : lines) {
        EXPECT_TRUE(appendCp932(out, line)) << line.toStdString();
        out += "\r\n";
    }
    return out;
}

inline std::string readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline bool writeBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Answers the flows' questions from a script and records what they asked.
class ScriptedPrompt : public UserPrompt {
public:
    std::deque<bool> yesNoAnswers;
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    SaveDataChoice saveDataChoice = SaveDataChoice::Cancel;

    QStringList messages;
    QStringList questions;
    int openDialogs = 0;
    int saveDialogs = 0;
    int saveDataChoices = 0;
    QStringList lastDialog; // title, filter text, pattern, folder[, proposed name]

    void showMessage(const QString& text) override { messages.push_back(text); }
    bool askYesNo(const QString& text) override {
        questions.push_back(text);
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    std::optional<QString> askOpenFile(const QString& title, const QString& filterText,
                                       const QString& pattern, const QString& initialFolder) override {
        ++openDialogs;
        lastDialog = {title, filterText, pattern, initialFolder};
        return openAnswer;
    }
    std::optional<QString> askSaveFile(const QString& title, const QString& filterText,
                                       const QString& pattern, const QString& initialFolder,
                                       const QString& proposedName) override {
        ++saveDialogs;
        lastDialog = {title, filterText, pattern, initialFolder, proposedName};
        return saveAnswer;
    }
    SaveDataChoice askSaveDataChoice() override {
        ++saveDataChoices;
        return saveDataChoice;
    }
};

} // namespace talix::test
