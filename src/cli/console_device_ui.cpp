/*
 * The headless device UI: messages go to the error stream as single lines, questions get an
 * immediate fixed answer.
 */
#include "cli/console_device_ui.h"

namespace talix {

void ConsoleDeviceUi::showMessage(const QString& text) {
    // Carriage returns become spaces and simplified folds every whitespace run, newlines included,
    // so a message prints as one line.
    m_err << QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified() << '\n';
    m_err.flush();
}

void ConsoleDeviceUi::askYesNo(const QString&, std::function<void(bool yes)> answer) {
    if (answer) answer(false);
}

void ConsoleDeviceUi::askYesNoCancel(const QString&, std::function<void(QuestionAnswer)> answer) {
    if (answer) answer(QuestionAnswer::Cancel);
}

} // namespace talix
