#include "cli/console_device_ui.h"

#include "data/all_data.h"

namespace talix {

void ConsoleDeviceUi::ShowMessage(const QString& text) {
    messages_.push_back(text);
    Changed();
}

void ConsoleDeviceUi::AskYesNo(const QString& text, std::function<void(bool yes)> answer) {
    questions_.push_back(text);
    if (answer) answer(false);
    Changed();
}

void ConsoleDeviceUi::SetOperationPanelEnabled(bool enabled) {
    panel_enabled_ = enabled;
    Changed();
}

void ConsoleDeviceUi::ProgressStart(int) {
    progress_running_ = true;
    if (onProgress) onProgress(true);
}

void ConsoleDeviceUi::ProgressEnd() {
    if (!progress_running_) return;
    progress_running_ = false;
    if (onProgress) onProgress(false);
}

bool ConsoleDeviceUi::OpenDataWindow(std::unique_ptr<Class_AllData> data) {
    if (!data || !takeData) return false;
    return takeData(std::move(data));
}

void ConsoleDeviceUi::ClearMessages() {
    messages_.clear();
    questions_.clear();
}

void ConsoleDeviceUi::Changed() {
    if (onChange) onChange();
}

} // namespace talix
