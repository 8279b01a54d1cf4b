#include "cli/console_device_ui.h"

namespace talix {

void ConsoleDeviceUi::showMessage(const QString& text) {
    m_messages.push_back(text);
}

void ConsoleDeviceUi::askYesNo(const QString& text, std::function<void(bool yes)> answer) {
    m_questions.push_back(text);
    if (answer) answer(false);
}

void ConsoleDeviceUi::askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) {
    m_questions.push_back(text);
    if (answer) answer(QuestionAnswer::Cancel);
}

void ConsoleDeviceUi::clearMessages() {
    m_messages.clear();
    m_questions.clear();
}

} // namespace talix
