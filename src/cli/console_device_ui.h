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
    void showMessage(const QString& text) override;
    void askYesNo(const QString& text, std::function<void(bool yes)> answer) override;
    // Called off at once: nothing is given up without somebody there.
    void askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) override;
    void setOperationPanelEnabled(bool enabled) override;
    void progressStart(int kind) override;
    void progressEnd() override;
    // True only when the taker has the data set safe; without a taker, false.
    bool openDataWindow(std::unique_ptr<DataSet> data) override;

    const QStringList& messages() const { return m_messages; }
    const QStringList& questions() const { return m_questions; }
    bool panelEnabled() const { return m_panelEnabled; }
    bool progressRunning() const { return m_progressRunning; }
    void clearMessages();

    // Called after every message, question and change of the panel.
    std::function<void()> onChange;
    std::function<void(bool running)> onProgress;
    std::function<bool(std::unique_ptr<DataSet>)> takeData;

private:
    void changed();

    QStringList m_messages;
    QStringList m_questions;
    bool m_panelEnabled = true;
    bool m_progressRunning = false;
};

} // namespace talix
