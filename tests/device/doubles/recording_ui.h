#pragma once
// A DeviceUi that writes down what the device layer asks of the user, in order,
// and keeps the data sets handed over. Yes/No questions wait for the test.
#include "data/all_data.h"
#include "device/device_ui.h"
#include "device/real_time_hooks.h"

#include <QStringList>

#include <vector>

namespace talix::test {

class RecordingUi : public DeviceUi {
public:
    void ShowMessage(const QString& text) override { events.push_back(QStringLiteral("message:") + text); }
    void AskYesNo(const QString& text, std::function<void(bool)> answer) override {
        events.push_back(QStringLiteral("ask:") + text);
        pending_answer = std::move(answer);
    }
    void SetOperationPanelEnabled(bool enabled) override {
        panel_enabled = enabled;
        events.push_back(enabled ? QStringLiteral("panel:on") : QStringLiteral("panel:off"));
    }
    void ProgressStart(int kind) override {
        progress_running = true;
        events.push_back(QStringLiteral("progress-start:%1").arg(kind));
    }
    void ProgressEnd() override {
        progress_running = false;
        events.push_back(QStringLiteral("progress-end"));
    }
    bool OpenDataWindow(std::unique_ptr<Class_AllData> data) override {
        events.push_back(QStringLiteral("data-window:%1").arg(data ? data->Size() : -1));
        if (!accept_data) return false;
        data_sets.push_back(std::move(data));
        return true;
    }

    // Answers the pending question.
    void Answer(bool yes) {
        auto answer = std::move(pending_answer);
        pending_answer = nullptr;
        if (answer) answer(yes);
    }
    // The texts of the messages shown, in order.
    QStringList Messages() const {
        QStringList out;
        for (const QString& e : events)
            if (e.startsWith(QStringLiteral("message:"))) out << e.mid(8);
        return out;
    }
    int Count(const QString& event) const { return static_cast<int>(events.count(event)); }

    QStringList events;
    std::function<void(bool)> pending_answer;
    bool panel_enabled = true;
    bool progress_running = false;
    bool accept_data = true;
    std::vector<std::unique_ptr<Class_AllData>> data_sets;
};

// A real-time measurement stand-in: running or not, collecting samples.
class RecordingRealTime : public RealTimeHooks {
public:
    bool IsRealTimeRunning() const override { return running; }
    void RealEnd() override {
        running = false;
        ++ends;
    }
    void DataAdd_(std::unique_ptr<Class_AllData> sample) override { samples.push_back(std::move(sample)); }

    bool running = false;
    int ends = 0;
    std::vector<std::unique_ptr<Class_AllData>> samples;
};

} // namespace talix::test
