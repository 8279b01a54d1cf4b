#pragma once
// The device layer's user interface without a display: a message is a line on
// standard error; every Yes/No question is answered No at once (nobody is there
// to answer, so a connection that cannot be started ends instead of being
// retried) and a Yes/No/Cancel question is called off.
#include "device/device_ui.h"

#include <QTextStream>

#include <functional>

namespace talix {

class ConsoleDeviceUi : public DeviceUi {
public:
    explicit ConsoleDeviceUi(QTextStream& err) : m_err(err) {}

    void showMessage(const QString& text) override;
    void askYesNo(const QString& text, std::function<void(bool yes)> answer) override;
    void askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) override;

private:
    QTextStream& m_err;
};

} // namespace talix
