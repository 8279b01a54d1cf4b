#pragma once
// The windows as the device layer and the reactions to its jobs see them: writes
// down, in order, what is asked of the user and done to the windows, and keeps
// the data sets handed over. Yes/No questions wait for the test.
#include "app/device_windows.h"
#include "data/data_set.h"
#include "device/device_ui.h"

#include <QStringList>

#include <vector>

namespace talix::test {

class RecordingUi : public DeviceUi, public DeviceWindows {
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
    void showDownloadProgress(bool running) override {
        progressRunning = running;
        events.push_back(running ? QStringLiteral("progress-start") : QStringLiteral("progress-end"));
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

} // namespace talix::test
