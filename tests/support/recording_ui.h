#pragma once
// A DeviceUi that writes down what the device layer asks of the user, in order,
// and keeps the data sets handed over. Yes/No questions wait for the test.
#include "data/data_set.h"
#include "device/device_ui.h"
#include "device/real_time_hooks.h"

#include <QStringList>

#include <vector>

namespace talix::test {

class RecordingUi : public DeviceUi {
public:
    void showMessage(const QString& text) override { events.push_back(QStringLiteral("message:") + text); }
    void askYesNo(const QString& text, std::function<void(bool)> answer) override {
        events.push_back(QStringLiteral("ask:") + text);
        pendingAnswer = std::move(answer);
    }
    void askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) override {
        events.push_back(QStringLiteral("ask3:") + text);
        pendingThreeWayAnswer = std::move(answer);
    }
    void setOperationPanelEnabled(bool enabled) override {
        panelEnabled = enabled;
        events.push_back(enabled ? QStringLiteral("panel:on") : QStringLiteral("panel:off"));
    }
    void progressStart(int kind) override {
        progressRunning = true;
        events.push_back(QStringLiteral("progress-start:%1").arg(kind));
    }
    void progressEnd() override {
        progressRunning = false;
        events.push_back(QStringLiteral("progress-end"));
    }
    bool openDataWindow(std::unique_ptr<DataSet> data) override {
        events.push_back(QStringLiteral("data-window:%1").arg(data ? data->size() : -1));
        if (!acceptData) return false;
        dataSets.push_back(std::move(data));
        return true;
    }

    // Answers the pending question.
    void answer(bool yes) {
        auto answer = std::move(pendingAnswer);
        pendingAnswer = nullptr;
        if (answer) answer(yes);
    }
    // The texts of the messages shown, in order.
    QStringList messages() const {
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith(QStringLiteral("message:"))) out << e.mid(8);
        return out;
    }
    int count(const QString& event) const { return static_cast<int>(events.count(event)); }

    QStringList events;
    std::function<void(bool)> pendingAnswer;
    std::function<void(QuestionAnswer)> pendingThreeWayAnswer;
    bool panelEnabled = true;
    bool progressRunning = false;
    bool acceptData = true;
    std::vector<std::unique_ptr<DataSet>> dataSets;
};

// A real-time measurement stand-in: running or not, collecting samples.
class RecordingRealTime : public RealTimeHooks {
public:
    bool isRealTimeRunning() const override { return running; }
    void realEnd() override {
        running = false;
        ++ends;
    }
    void dataAdd(std::unique_ptr<DataSet> sample) override { samples.push_back(std::move(sample)); }

    bool running = false;
    int ends = 0;
    std::vector<std::unique_ptr<DataSet>> samples;
};

} // namespace talix::test
