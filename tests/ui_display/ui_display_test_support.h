#pragma once
// Shared pieces of the data-window tests: data sets from plain lists, a user
// who answers from a script, and twips as the test screen's pixels.
#include "core/user_prompt.h"
#include "data/all_data.h"
#include "model/hard_status.h"
#include "ui/display/twips.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) {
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

inline std::unique_ptr<Class_AllData> MakeDataSet(const std::vector<double>& times,
                                                  const std::vector<ChannelValues>& channels,
                                                  int origin = Class_AllData::kDownload,
                                                  int model = kTemperatureModel) {
    auto data = std::make_unique<Class_AllData>();
    for (std::size_t i = 0; i < times.size(); ++i) {
        data->RecDate.AddOneData(times[i]);
        data->DataType.AddOneData(i == 0 ? 1.0 : 0.0);
    }
    for (const ChannelValues& given : channels) {
        Class_OneData channel;
        channel.SUB_DATA_KIND.setValue_(given.kind);
        for (const double v : given.values)
            channel.AddOneData(v);
        data->DataValueAdd(std::move(channel));
    }
    auto status = std::make_shared<Class_HardStatus>();
    status->HARDSTAT_MODEL.Model = model;
    data->setHardStatus(std::move(status));
    data->setDataFormType(origin);
    return data;
}

// n points one minute apart from a start time, one channel of the given kind.
inline std::unique_ptr<Class_AllData> MakeSeries(int n, double start, int kind,
                                                 int origin = Class_AllData::kDownload,
                                                 int model = kTemperatureModel) {
    std::vector<double> times;
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        times.push_back(start + i / 1440.0);
        values.push_back(10.0 + (i % 50) * 0.5);
    }
    return MakeDataSet(times, {{kind, values}}, origin, model);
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

    void ShowMessage(const QString& text) override { messages.push_back(text); }
    bool AskYesNo(const QString& text) override {
        questions.push_back(text);
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    std::optional<QString> AskOpenFile(const QString&, const QString&, const QString&,
                                       const QString&) override {
        ADD_FAILURE() << "unexpected open dialog";
        return std::nullopt;
    }
    std::optional<QString> AskSaveFile(const QString&, const QString&, const QString&, const QString&,
                                       const QString&) override {
        ++saveDialogs;
        return saveAnswer;
    }
    SaveDataChoice AskSaveDataChoice() override { return saveDataChoice; }
};

inline int Px(double twips, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, nullptr, axis)));
}

} // namespace talix::test
