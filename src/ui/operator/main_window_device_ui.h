#pragma once
// The device layer's user interface on the real windows: messages and Yes/No
// questions in message boxes titled with the application name and owned by the
// main window, the operation panel's enabling, the progress display and the
// data windows. Nothing here blocks: a message box is shown window-modal and a
// question is answered from the event loop, so device callbacks never run a
// nested event loop.
#include "device/device_ui.h"

#include <QPointer>

class QMessageBox;

namespace talix {

class MainForm;
class TALIXBaseForm;

class MainWindowDeviceUi : public DeviceUi {
public:
    // The windows exist after the application state that needs this object;
    // until they are attached messages have no owner and the rest does nothing.
    void Attach(MainForm* mainWindow, TALIXBaseForm* panel);

    void ShowMessage(const QString& text) override;
    void AskYesNo(const QString& text, std::function<void(bool yes)> answer) override;
    void SetOperationPanelEnabled(bool enabled) override;
    void ProgressStart(int kind) override;
    void ProgressEnd() override;
    bool OpenDataWindow(std::unique_ptr<Class_AllData> data) override;

    // A message's text as a message box shows it: CR LF line breaks as line breaks.
    static QString BoxText(const QString& text);

private:
    QMessageBox* NewBox(int icon, const QString& text);

    QPointer<MainForm> main_window_;
    QPointer<TALIXBaseForm> panel_;
};

} // namespace talix
