#include "cli/console_device_ui.h"

#include "data/data_set.h"

namespace talix {

void ConsoleDeviceUi::showMessage(const QString& text) {
    m_messages.push_back(text);
    changed();
}

void ConsoleDeviceUi::askYesNo(const QString& text, std::function<void(bool yes)> answer) {
    m_questions.push_back(text);
    if (answer) answer(false);
    changed();
}

void ConsoleDeviceUi::askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) {
    m_questions.push_back(text);
    if (answer) answer(QuestionAnswer::Cancel);
    changed();
}

void ConsoleDeviceUi::setOperationPanelEnabled(bool enabled) {
    m_panelEnabled = enabled;
    changed();
}

void ConsoleDeviceUi::progressStart(int) {
    m_progressRunning = true;
    if (onProgress) onProgress(true);
}

void ConsoleDeviceUi::progressEnd() {
    if (!m_progressRunning) return;
    m_progressRunning = false;
    if (onProgress) onProgress(false);
}

bool ConsoleDeviceUi::openDataWindow(std::unique_ptr<DataSet> data) {
    if (!data || !takeData) return false;
    return takeData(std::move(data));
}

void ConsoleDeviceUi::clearMessages() {
    m_messages.clear();
    m_questions.clear();
}

void ConsoleDeviceUi::changed() {
    if (onChange) onChange();
}

} // namespace talix
