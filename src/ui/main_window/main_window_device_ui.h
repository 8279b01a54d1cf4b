#pragma once
// The device layer's user interface on the real windows: messages and Yes/No
// questions in message boxes titled with the application name and owned by the
// main window, the operation panel's enabling, the progress display and the
// data windows. Nothing here blocks: a message box is shown window-modal and a
// question is answered from the event loop, so device callbacks never run a
// nested event loop.
#include "app/device_windows.h"
#include "device/device_ui.h"

#include <QPointer>

class QMessageBox;
class QWidget;

namespace talix {

class MainWindow;
class OperationPanel;

class MainWindowDeviceUi : public DeviceUi, public DeviceWindows {
public:
    // The windows exist after the application state that needs this object;
    // until they are attached messages have no owner and the rest does nothing.
    void attach(MainWindow* mainWindow, OperationPanel* panel);

    void showMessage(const QString& text) override;
    // The same message over another window (a dialog that is still open).
    void showMessage(const QString& text, QWidget* owner);
    void askYesNo(const QString& text, std::function<void(bool yes)> answer) override;
    void askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) override;
    void setOperationPanelEnabled(bool enabled) override;
    void showDownloadProgress(bool running) override;
    bool openDataWindow(std::unique_ptr<DataSet> data) override;

    // A message's text as a message box shows it: CR LF and CR as line breaks.
    static QString boxText(const QString& text);
    // The failure words of the command channel with a sentence of what happened
    // and what to do; any other text as it is.
    static QString explained(const QString& text);

private:
    QMessageBox* newBox(int icon, const QString& text, QWidget* owner);

    QPointer<MainWindow> m_mainWindow;
    QPointer<OperationPanel> m_panel;
};

} // namespace talix
