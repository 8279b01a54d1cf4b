#pragma once
// The device layer's user interface without a display: messages and questions
// are kept for the command to report (one reason line on standard error), every
// Yes/No question is answered No at once (nobody is there to answer, so a
// connection that cannot be started ends instead of being retried), the panel's
// enabling marks the start and end of device jobs, and the downloaded data set
// goes to whoever takes it.
#include "device/device_ui.h"

#include <QStringList>

#include <functional>

namespace talix {

class ConsoleDeviceUi : public DeviceUi {
public:
    void ShowMessage(const QString& text) override;
    void AskYesNo(const QString& text, std::function<void(bool yes)> answer) override;
    void SetOperationPanelEnabled(bool enabled) override;
    void ProgressStart(int kind) override;
    void ProgressEnd() override;
    // True only when the taker has the data set safe; without a taker, false.
    bool OpenDataWindow(std::unique_ptr<Class_AllData> data) override;

    const QStringList& Messages() const { return messages_; }
    const QStringList& Questions() const { return questions_; }
    bool PanelEnabled() const { return panel_enabled_; }
    bool ProgressRunning() const { return progress_running_; }
    void ClearMessages();

    // Called after every message, question and change of the panel.
    std::function<void()> onChange;
    std::function<void(bool running)> onProgress;
    std::function<bool(std::unique_ptr<Class_AllData>)> takeData;

private:
    void Changed();

    QStringList messages_;
    QStringList questions_;
    bool panel_enabled_ = true;
    bool progress_running_ = false;
};

} // namespace talix
