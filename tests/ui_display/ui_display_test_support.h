#pragma once
// Shared pieces of the data-window tests: data sets from plain lists, a user
// who answers from a script, and twips as the test screen's pixels.
#include "core/user_prompt.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "ui/display/twips.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <ostream>
#include <vector>

inline void printTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace talix::test {

struct ChannelValues {
    int kind;
    std::vector<double> values;
};

// Model indexes of the model table: 0 has operating time, 3 does not.
inline constexpr int kOperatingTimeModel = 0;
inline constexpr int kTemperatureModel = 3;

inline std::unique_ptr<DataSet> makeDataSet(const std::vector<double>& times,
                                            const std::vector<ChannelValues>& channels,
                                            int origin = DataSet::kDownload, int model = kTemperatureModel) {
    auto data = std::make_unique<DataSet>();
    for (std::size_t i = 0; i < times.size(); ++i) {
        data->times.append(times[i]);
        data->runMarkers.append(i == 0 ? 1.0 : 0.0);
    }
    for (const ChannelValues& given : channels) {
        Channel channel;
        channel.kind.setNumber(given.kind);
        for (const double v : given.values)
            channel.append(v);
        data->addChannel(std::move(channel));
    }
    auto status = std::make_shared<LoggerStatus>();
    status->model.model = model;
    data->setStatus(std::move(status));
    data->setOrigin(origin);
    return data;
}

// n points one minute apart from a start time, one channel of the given kind.
inline std::unique_ptr<DataSet> makeSeries(int n, double start, int kind, int origin = DataSet::kDownload,
                                           int model = kTemperatureModel) {
    std::vector<double> times;
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        times.push_back(start + i / 1440.0);
        values.push_back(10.0 + (i % 50) * 0.5);
    }
    return makeDataSet(times, {{kind, values}}, origin, model);
}

// Answers the flows' questions from a script and records what was asked.
class ScriptedPrompt : public UserPrompt {
public:
    std::deque<bool> yesNoAnswers;
    std::optional<QString> saveAnswer;
    SaveDataChoice saveDataChoice = SaveDataChoice::Cancel;
    QStringList messages;
    QStringList questions;
    int saveDialogs = 0;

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
    std::optional<QString> askOpenFile(const QString&, const QString&, const QString&,
                                       const QString&) override {
        ADD_FAILURE() << "unexpected open dialog";
        return std::nullopt;
    }
    std::optional<QString> askSaveFile(const QString&, const QString&, const QString&, const QString&,
                                       const QString&) override {
        ++saveDialogs;
        return saveAnswer;
    }
    SaveDataChoice askSaveDataChoice() override { return saveDataChoice; }
};

inline int px(double twips, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(twipsToPixels(twips, nullptr, axis)));
}

} // namespace talix::test
