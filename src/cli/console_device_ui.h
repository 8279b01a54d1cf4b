#pragma once
// The device layer's user interface without a display: messages and questions
// are kept, every Yes/No question is answered No at once (nobody is there to
// answer, so a connection that cannot be started ends instead of being retried).
#include "device/device_ui.h"

#include <QStringList>

#include <functional>

namespace talix {

class ConsoleDeviceUi : public DeviceUi {
public:
    void showMessage(const QString& text) override;
    void askYesNo(const QString& text, std::function<void(bool yes)> answer) override;
    // Called off at once: nothing is given up without somebody there.
    void askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) override;

    const QStringList& messages() const { return m_messages; }
    const QStringList& questions() const { return m_questions; }
    void clearMessages();

private:
    QStringList m_messages;
    QStringList m_questions;
};

} // namespace talix
